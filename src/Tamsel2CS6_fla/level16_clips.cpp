// Clips of level 16: the effects of the leg hit and the crash, the falling cigarette, the men's
// run-off animations (each resting on its last frame) and the second man's idle loop, whose
// death (frames 43 to 50) the level starts.
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterClipRows level16Clips({
    {"billboardParticleAnim_59", {{24, ClipAction::stop()}}},
    {"bloodLev16_60", {{17, ClipAction::stop()}}},
    {"glassBrokenL16_61", {{15, ClipAction::stop()}}},
    {"sigaFallLev16_62", {{22, ClipAction::stop()}}},
    {"level16Run1_70", {{28, ClipAction::stop()}}},
    {"level16Run2_67", {{26, ClipAction::stop()}}},
    {"mainAnim2Lev16_64", {{42, ClipAction::playFrom(1)}, {50, ClipAction::stop()}}, {"headArea"}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
