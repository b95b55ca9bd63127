// Clips of the heads-up display.
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

// The fold-out list of the mission display: rests shut on frame 1 and open on frame 9; each
// play() of the display runs it to the other rest (frames 9 .. last and back to 1 close it).
const RegisterClipRows hudRows({
    {"pauseButtonsList_1150", {{1, ClipAction::stop()}, {9, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
