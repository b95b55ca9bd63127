#pragma once
// Level 32, the third extra mission: a gunman is about to fire at the hero. A head shot passes;
// a miss lets him fire (his clip plays on to frame 58), which lays the hero's blood over the
// scene and the scope. The shot lands 90 px left of and 45.3 px below the scope centre.

#include "levels/extra_mission.h"

namespace levels {

class Level32 : public ExtraMission {
public:
    static constexpr double kOutcomeDelay = 1;
    static constexpr int kFireFrame = 58;  // the man has fired at the hero

    Level32();

    bool TRIG_ANIM = false;
    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<platform::Sprite> headAreaMC;
    platform::Ref<platform::MovieClip> heroBlood, heroBloodGlass;

    void create() override;
    void handleShootMain();   // hit
    void handleShootMain2();  // miss
    void handleShoot(platform::Event& e);
    void handleShoot2(platform::Event& e);
    std::string className() const override { return "Level32"; }

protected:
    void addMissionView() override;
    std::vector<platform::Listener> shootHandlers() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
};

}  // namespace levels
