// The achievement pop-up's picture ("achPic" on the shell's pop-up): rests on frame 1, hidden,
// until the pop-up shows an achievement and stops it on that achievement's frame.
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterClipRows achPopupRows({
    {"achPic_3", {{1, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
