// Clips of levels 17 and 19: the man's kneel-and-run and the rider's crossing, the minivan's
// door (open on frame 32, shut again by frame 43), the transporter's chock (tips over in 12
// frames and rests; the chips it holds burst once and rest on frame 38), the bird's flight and fall, the smoke, and the effects of the
// shots, each resting on its stop frame. Level 17's sparks are the shared `sparksAnMC_31`.
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterClipRows level17And19Clips({
    {"mainAnimLev17_32", {{124, ClipAction::playFrom(54)}, {132, ClipAction::stop()}}},
    {"chryslerDoorAnimMC_33", {{32, ClipAction::stop()}, {43, ClipAction::stop()}}},
    {"autovosWallLev17", {{12, ClipAction::stop()}}},
    {"autovosParticleAnim_35", {{38, ClipAction::stop()}}},
    {"mainAnimLev19_138", {{111, ClipAction::stop()}}, {"mainAnim"}},
    {"smokeLev19_137", {{25, ClipAction::stop()}}},
    {"birdAnimation2_140", {{172, ClipAction::stop()}}},
    {"birdDieAnimation_141", {{16, ClipAction::stop()}}},
    {"bloodLev19_139", {{20, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
