// Clips of the mountain road (Level 14): the car's drive in its back and front layers, the
// plank breaking, the broken glass and the dust of a landing rock; each rests on its last frame.
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterClipRows level14Clips({
    {"carSubaruImprezaAnim_114", {{209, ClipAction::stop()}}},
    {"carSubaruImprezaAnimFront_868", {{209, ClipAction::stop()}}},
    {"plankBrokeAnim_126", {{50, ClipAction::stop()}}},
    {"glassBrokenL14_127", {{15, ClipAction::stop()}}},
    {"smokeStone_113", {{13, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
