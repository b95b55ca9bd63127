#pragma once
// Level 33, the fourth extra mission: three persons; 13 s after the start person 1 shoots
// person 3 and the mission fails. Hitting person 1's rifle first passes; a head shot fails
// (person 3's unlocks "cop2", person 1's shows the text panel); a miss lets person 1 fire. The
// shot lands 45 px right of and 30 px below the scope centre and decides 1 s later.

#include "levels/extra_mission.h"

namespace levels {

class Level33 : public ExtraMission {
public:
    static constexpr double kOutcomeDelay = 1;
    static constexpr double kTimedShot = 13;  // from the start to person 1's shot

    Level33();

    platform::Ref<platform::MovieClip> animationMan1, animationMan2, animationMan3;
    platform::Ref<platform::Sprite> headAreaMC, headAreaMC2, headAreaMC3, rifleAreaMC;
    platform::Ref<platform::MovieClip> sparkL31MC;

    void destroy() override;
    void startL();
    void handleShootMain();   // person 1
    void handleShootMain2();  // person 2
    void handleShootMain3();  // person 3
    void handleShootMain4();  // the rifle
    void handleShootMain5();  // nothing hit
    void handleShoot(platform::Event& e);
    void handleShoot2(platform::Event& e);
    void handleShoot3(platform::Event& e);
    void handleShoot4(platform::Event& e);
    void handleShoot5(platform::Event& e);
    std::string className() const override { return "Level33"; }

protected:
    void addMissionView() override;
    void onStart() override;
    std::vector<platform::Listener> shootHandlers() override;
    void onShot(const platform::Point& p) override;

private:
    // Person 1, 2, 3 play their labels (nullptr: unchanged).
    void play(const char* one, const char* two, const char* three);
    void headShot(const platform::Ref<platform::Sprite>& area);
    void decide(bool win);
};

}  // namespace levels
