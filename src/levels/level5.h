#pragma once
// Level 5: the target stands on a roof-top and jumps to the next one 8 s after the start; a
// bystander watches from a tower balcony. A head hit on the target (0.3 s to judge) drops his
// puppet as a ragdoll and completes the mission 4 s later; a hit on the bystander counts an
// innocent, fails the mission 2.5 s later and keeps it from completing. Without a hit the
// mission fails 2.5 s after the jump has ended.

#include <vector>

#include "Tamsel2CS6_fla/jump_end.h"
#include "kit/body_shape.h"
#include "kit/joint.h"
#include "levels/sniper_level.h"

namespace levels {

class Level5 : public SniperLevel, public Tamsel2CS6_fla::JumpEndListener {
public:
    static constexpr double kJumpDelay = 8;
    static constexpr double kJudgeDelay = 0.3;
    static constexpr double kCompleteDelay = 4;
    static constexpr double kFailDelay = 2.5;

    Level5();

    bool RUN2 = false;
    bool KILL_2 = false;
    bool KILL_1_CENS = false;
    bool KILL_2_CENS = false;
    platform::Ref<platform::MovieClip> bloodLev5MC;
    platform::Ref<platform::Sprite> buttonForShoot;
    platform::Ref<platform::Sprite> buttonForShoot2;
    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<platform::MovieClip> animationMan2;
    platform::Ref<platform::MovieClip> animationManMain;
    platform::Ref<platform::MovieClip> animationManMain2;
    platform::Ref<platform::Sprite> headAreaMC;
    std::vector<platform::Ref<kit::Joint>> mouseJoints;   // in the order the kill removes them
    std::vector<platform::Ref<kit::BodyShape>> man1Bodies;  // in the order the kill shows them
    std::vector<platform::Ref<kit::BodyShape>> man2Bodies;
    platform::Ref<kit::BodyShape> head;
    platform::Ref<kit::BodyShape> headM2;

    void create() override;
    void manJump();
    void jumpEnd() override;
    void handleShootMain();
    void handleShootMain2();
    void handleShoot(platform::Event& e);
    void handleShoot2(platform::Event& e);
    std::string className() const override { return "Level5"; }

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
};

}  // namespace levels
