#pragma once
// Level 31, the second extra mission: a man hangs from a hook. Shooting the hook (area 2, tested
// first) breaks it and passes; the man's head (area 1) or a miss fails, the head shot with the
// text panel. The shot lands 30 px right of and 3 px below the scope centre.

#include "levels/extra_mission.h"

namespace levels {

class Level31 : public ExtraMission {
public:
    static constexpr double kOutcomeDelay = 0.5;

    Level31();

    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<platform::Sprite> headAreaMC, headAreaMC2;
    platform::Ref<platform::MovieClip> hookDestr;
    platform::Ref<platform::Sprite> hookStatMC;
    platform::Ref<platform::MovieClip> sparkL31MC;

    void handleShootMain();   // the hook
    void handleShootMain2();  // the man's head
    void handleShootMain3();  // miss
    void handleShoot(platform::Event& e);
    void handleShoot2(platform::Event& e);
    void handleShoot3(platform::Event& e);
    std::string className() const override { return "Level31"; }

protected:
    void addMissionView() override;
    std::vector<platform::Listener> shootHandlers() override;
    void onShot(const platform::Point& p) override;
    void onFrame() override;

private:
    void breakHook();
};

}  // namespace levels
