#pragma once
// Level 19: the last mission. The target leaves a gate on his motorbike and rides across the
// street; the ride is a drawing whose speed the level measures every frame. A shot on his head
// replaces the drawing, half a second later, by a physical rider pushed by the measured speed,
// in slow motion, and the mission completes 4 s after that. If the ride reaches its frame 111
// alive, the mission fails 3 s later. A bird crosses the sky and can be shot for "hunt".

#include <cstdint>
#include <limits>

#include "facts/level19.h"
#include "levels/effect_on_body_part.h"
#include "levels/sniper_level.h"
#include "objects/moto_final_body.h"

namespace levels {

// The ride's speed factor: every third frame is a reference (factor 0); in the two frames after
// it the factor is 3 over the change of |x| since the reference, limited to +-0.3. Before the
// first reference there is no factor (NaN).
struct RideSpeed {
    double speedM = std::numeric_limits<double>::quiet_NaN();
    double prevPos = std::numeric_limits<double>::quiet_NaN();
    double curPos = std::numeric_limits<double>::quiet_NaN();
    std::uint32_t speedStep = 0;

    double update(double x);
    // The factor a push uses: an unmeasured one counts 0.
    double measured() const;
};

class Level19 : public SniperLevel {
public:
    static constexpr double kBirdDelay = 3;
    static constexpr double kRideDelay = 13;
    static constexpr double kRideDelayUntitled = 11;
    static constexpr double kShotDelay = 0.5;      // from a hit to its handler
    static constexpr double kCompleteDelay = 4;    // from the kill to the completion
    static constexpr double kEscapeDelay = 3;      // from the ride's end to the failure
    static constexpr int kRideEnd = facts::level19::rideEnd;
    static constexpr int kBirdFirst = 14, kBirdLast = 157;  // the bird's frames in which a shot kills it
    static constexpr double kSlowStep = 0.025;
    static constexpr double kRideX = facts::level19::ride[0];  // where "animMan" stands on the level
    static constexpr double kRideY = facts::level19::ride[1];

    Level19();

    bool KILL_MAN = false;
    bool MOTO_END = false;
    RideSpeed speed;
    platform::Ref<platform::DisplayObject> txtL13MC;
    platform::Ref<platform::MovieClip> bloodLev19MC;
    platform::Ref<EffectOnBodyPart> bloodOnHead_ = platform::make<EffectOnBodyPart>();  // the splash follows the head
    platform::Ref<platform::Sprite> buttonForShoot;
    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<platform::MovieClip> smokeAnimMC;
    platform::Ref<platform::MovieClip> birdAnimMC;
    platform::Ref<platform::MovieClip> birdDieAnimMC;
    platform::Ref<platform::DisplayObject> backHouseFrontRMC;
    platform::Ref<platform::MovieClip> animationManMain;
    platform::Ref<platform::Sprite> headAreaMC;
    platform::Ref<objects::motoFinalBody> manB;

    void create() override;
    void carOneStart();
    void carTwoStart();
    void handleShoot(platform::Event& e);
    void handleShootMain();
    void handleShootBird();
    // The failure when the ride got away: nothing once a head hit or the kill has come.
    void gameOverScreen();
    std::string className() const override { return "Level19"; }

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;

private:
    // The physical rider in the drawing's place, pushed by the measured speed; the drawing goes.
    void replaceRide();
};

}  // namespace levels
