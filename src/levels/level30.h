#pragma once
// Level 30, the first extra mission: a gunman holds a hostage. Head area 1 alone (the gunman)
// passes; head area 2 (the hostage, whether or not the gunman's head is behind it) or a miss
// fails. The shot lands at the scope centre and decides at once.

#include "levels/extra_mission.h"

namespace levels {

class Level30 : public ExtraMission {
public:
    Level30();

    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<platform::Sprite> headAreaMC, headAreaMC2;

    void handleShootMain();   // head area 2: "both"
    void handleShootMain2();  // head area 1 alone: "killer"
    void handleShootMain3();  // miss
    void handleShoot(platform::Event& e);
    void handleShoot2(platform::Event& e);
    void handleShoot3(platform::Event& e);
    std::string className() const override { return "Level30"; }

protected:
    void addMissionView() override;
    std::vector<platform::Listener> shootHandlers() override;
    void onShot(const platform::Point& p) override;

private:
    void ending(const char* label, bool win, bool sound, bool censored);
};

}  // namespace levels
