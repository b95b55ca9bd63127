// Timeline clips of the quest missions of levels 7 to 9: blood, splash, falling cigarette and
// torch effects, the guard's drawn figure, the hero's death, the crane's magnet switch, the rope cut
// button and the rope images at the captive's hands.

#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterClipRows questClips({
    {"bloodLev7_105", {{17, ClipAction::stop()}}},
    {"bloodLev7Ground_106", {{17, ClipAction::stop()}}},
    {"bloodLev9_45", {{19, ClipAction::stop()}}},
    {"bloodLev9Ground_46", {{21, ClipAction::stop()}}},
    {"portHeroDieAnim_130", {{63, ClipAction::stop()}}},
    {"sigaFallLev8_135", {{19, ClipAction::stop()}}},
    {"torchFallLev8", {{14, ClipAction::stop()}}},
    {"splashAnim_131", {{22, ClipAction::stop()}}},
    // The guard: idle to 182 (the level restarts it there), then "Shoot" to 222 or "LookDown"
    // to 230.
    {"mainAnim1Lev8_132", {{222, ClipAction::stop()}, {230, ClipAction::stop()}}, {"siga"}},
    {"buttonMagnet_781", {{1, ClipAction::stop()}}},
    {"buttonCut_798", {{1, ClipAction::stop()}}},
    {"handRopeImg_47", {{8, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
