#pragma once
// Level 34, the last extra mission: a container hangs from a hook over the road and a car
// drives off 10 s after the start. Shooting the hook drops the container: landing on the car
// before the ground crushes it ("cop3") and passes; touching the car after the ground, or the
// car a second time, fails; a head shot on the bystander fails; the car escaping to the end
// sensor fails (its own "endGame", held to the same first-result guard as the level's). A shot
// that hits neither area chooses nothing. The shot lands 15 px left of and 15 px below the
// scope centre and decides 0.5 s later.

#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "levels/extra_mission.h"
#include "objects/bmw_side_car.h"

namespace levels {

class Level34 : public ExtraMission {
public:
    static constexpr double kOutcomeDelay = 0.5;
    static constexpr double kCarStart = 10;  // from the start to the car driving off
    static constexpr double kWheel1ImpulseX = -0.1, kWheel1ImpulseY = -0.3;
    static constexpr double kWheel2ImpulseX = 0.04, kWheel2ImpulseY = -0.14;
    static constexpr double kCensorOffsetX = 1.2, kCensorOffsetY = -5.2;

    Level34();

    bool CAR_CONT = false;
    bool GROUND_CONT = false;
    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<platform::MovieClip> sparkL34MC;
    platform::Ref<platform::MovieClip> hookDestrL34MC;
    platform::Ref<objects::carBMWSideScrollChild> carBMWSideMC;
    platform::Ref<kit::BodyShape> contPortMC;
    platform::Ref<platform::Sprite> headAreaMC, headAreaMC2;

    void create() override;
    void stBMW();
    void handleContact(kit::ContactEvent& event);
    void handleShootMain();   // the hook
    void handleShootMain2();  // the bystander
    void handleShoot(platform::Event& e);
    std::string className() const override { return "Level34"; }

protected:
    void addMissionView() override;
    void onStart() override;
    std::vector<platform::Listener> shootHandlers() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;

private:
    void dropContainer();
    void crushCar();
    // The car's own "endGame" passes the mission's first-result guard like the level's.
    void guardCarEnding(platform::Event& e);

    platform::Ref<kit::BodyShape> carBody_;  // the car's body clip (the censor follows it)
};

}  // namespace levels
