// Clips of levels 2 and 6: effect clips and the figures' drawn animations, each resting on its
// last frame.
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterClipRows level2And6Clips({
    {"mainAnimLev2_25", {{138, ClipAction::stop()}}},
    {"bloodLev2_23", {{19, ClipAction::stop()}}},
    {"branchParticleAnim_24", {{18, ClipAction::stop()}}},
    {"deathAnimLev2_695", {{14, ClipAction::stop()}}},
    {"bloodLev6_27", {{17, ClipAction::stop()}}},
    {"level6Run1_28", {{44, ClipAction::stop()}}},
    {"level6Run2_29", {{14, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
