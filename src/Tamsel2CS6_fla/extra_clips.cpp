// Clips of the extra campaign's missions: the targets' animations (an idle loop, then endings
// that rest on their last frame), the breaking hooks, the sparks and the blood splashes.
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterClipRows extraClips({
    {"mainAnim1Lev30_1084",
     {{161, ClipAction::playFrom(1)}, {205, ClipAction::stop()}, {233, ClipAction::stop()}, {262, ClipAction::stop()}},
     {"headArea1", "headArea2", "holeHB"}},
    {"mainAnimLev31_1088",
     {{35, ClipAction::playFrom(1)}, {110, ClipAction::stop()}, {145, ClipAction::stop()}, {164, ClipAction::stop()}},
     {"holeHB"}},
    {"mainAnimHookHoldLev31_1093", {{6, ClipAction::stop()}}},
    {"mainAnimLev32_1098", {{58, ClipAction::stop()}, {115, ClipAction::stop()}}, {"holeHB"}},
    {"mainAnim1Lev33_1104",
     {{56, ClipAction::playFrom(1)}, {73, ClipAction::stop()}, {103, ClipAction::stop()}, {129, ClipAction::stop()}},
     {"holeHB"}},
    {"mainAnim2Lev33_1105",
     {{37, ClipAction::playFrom(1)}, {60, ClipAction::playFrom(std::string("panic"))}, {72, ClipAction::stop()}},
     {"holeHB"}},
    {"mainAnim3Lev33_1106", {{23, ClipAction::playFrom(1)}, {36, ClipAction::stop()}, {51, ClipAction::stop()}}, {"holeHB"}},
    {"mainAnimLev35_1110", {{74, ClipAction::playFrom(1)}, {86, ClipAction::stop()}}},
    {"mainAnimHookLev35_1111", {{22, ClipAction::stop()}}},
    {"sparksAnMC_31", {{17, ClipAction::stop()}}},
    {"bloodExtraSplash_1086", {{20, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
