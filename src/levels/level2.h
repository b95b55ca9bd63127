#pragma once
// Level 2: a man idles behind a hedge under a tree. A shot on the branch cuts it along a steep
// random line through the shot point; the piece that holds the branch's weld stays, the other
// falls. A falling piece that strikes the head before the man's first arm kills him and
// completes the mission 3 s later; one that strikes the arm first makes him run (failure). A
// bullet in the head kills him but fails the mission; any other shot makes him run.

#include <vector>

#include "extras/sliced_bodies.h"
#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "levels/body_cutter.h"
#include "levels/sniper_level.h"

namespace levels {

class Level2 : public SniperLevel, public BodyCutter {
public:
    static constexpr int kLoopStart = 33;
    static constexpr int kLoopEnd = 114;
    static constexpr int kRunStart = 115;
    static constexpr double kEndDelay = 3;

    Level2();

    bool BOOL_ANIM = false;
    bool IS_KILLED = false;
    bool CONTACT_ARM = false;
    bool CONTACT_ARM_T1 = false;
    bool CONTACT_ARM_B1 = false;
    bool CONTACT_HEAD = false;

    platform::Ref<kit::BodyShape> treeBranchBody;  // null once the branch is cut
    platform::Ref<platform::DisplayObject> treeBranchBodyImg;
    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<platform::MovieClip> animationManMain;
    platform::Ref<platform::MovieClip> bloodLev2MC;
    platform::Ref<platform::MovieClip> branchParticleMC;
    platform::Ref<platform::MovieClip> deathAnim;
    platform::Ref<platform::Sprite> headAreaMC;
    platform::Ref<kit::BodyShape> headL2, tail, armTop2, armBottom2, armTop1, armBottom1, bodyMedium, bodyBottom,
        bodyTop;
    platform::Ref<platform::DisplayObject> holeHMC;

    void create() override;
    std::string className() const override { return "Level2"; }

    void afterShoot(bool headShot);
    void afterRun();
    void handleBranchCollide() { afterShoot(false); }
    void handleShoot() { afterShoot(true); }
    void handleRun() { afterRun(); }
    void handleContactHead(kit::ContactEvent& e);
    void handleContactArmT1(kit::ContactEvent& e);
    void handleContactArmB1(kit::ContactEvent& e);

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
    void onFrame() override;

private:
    std::vector<platform::Ref<kit::BodyShape>> ragdoll() const;
};

}  // namespace levels
