// Clips of the sniper missions: effect clips, the ammunition icon and the level 1 flight
// animation, each resting on its last frame.
#include "Tamsel2CS6_fla/timeline_clip.h"
#include "content/requirement.h"
#include "platform/core/class_registry.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterClipRows sniperClips({
    {"ammIcon_687", {{1, ClipAction::stop()}}},
    {"bloodLev1_19", {{45, ClipAction::stop()}}},
    {"sigaFallLev1_683", {{21, ClipAction::stop()}}},
    // Played once where the layout places them; no code looks them up.
    {"smokeAnimLev1_21", {{17, ClipAction::stop()}}},
    {"Symbol5_816", {{22, ClipAction::stop()}}},
});

// The man of level 1 running off: plays once and rests on frame 18.
class level1Run : public platform::MovieClip {
public:
    level1Run() {
        addFrameScript(17, [this] { stop(); });
    }
    std::string className() const override { return "level1Run"; }
};
const platform::RegisterClass<level1Run> registerLevel1Run("level1Run");
const content::RegisterRequirement level1RunNeeds(
    {.symbol = "level1Run", .instances = {}, .labels = {}, .minimumFrames = 18, .declaredBy = "level1Run"});

}  // namespace
}  // namespace Tamsel2CS6_fla
