#pragma once
// Level 2: a man idles behind a hedge under a tree. A shot on the branch cuts it along a steep
// random line through the shot point; the piece that holds the branch's weld stays, the other
// falls. A falling piece that strikes the head before the man's first arm kills him and
// completes the mission 3 s later; one that strikes the arm first makes him run (failure). A
// bullet in the head kills him but fails the mission; any other shot makes him run.

#include <limits>
#include <optional>
#include <vector>

#include "extras/sliced_bodies.h"
#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "kit/joint.h"
#include "kit/v2.h"
#include "levels/sniper_level.h"

namespace levels {

class Level2 : public SniperLevel {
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

    // The cut of the current shot.
    std::vector<b2Body*> explodingBodies;
    std::vector<b2Body*> affectedByLaser;
    std::vector<kit::V2> entryPoint;
    struct Segment {
        kit::V2 p1, p2;
    };
    std::optional<Segment> laserSegment;
    double explosionCenterX = std::numeric_limits<double>::quiet_NaN();
    double explosionCenterY = std::numeric_limits<double>::quiet_NaN();
    int number_of_laser_lines = 1;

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

    // Makes a piece of the body being cut from its outline (world points, metres); null when
    // the outline is smaller than the smallest piece.
    platform::Ref<extras::TreeSlicedBodyShape> createSlice(const std::vector<kit::V2>& vertices, b2Body* body);

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
    void onFrame() override;

private:
    struct PendingCut {
        b2Body* body;
        b2Fixture* fixture;
        kit::V2 entry, exit;
    };
    void cutLine(int k);
    void cutBody(const PendingCut& cut);
    // Removes the joints of a cut body and returns a weld to its piece for each (not yet added).
    std::vector<platform::Ref<kit::Joint>> moveJoints(b2Body* body, const platform::Ref<extras::TreeSlicedBodyShape>& piece1,
                    const platform::Ref<extras::TreeSlicedBodyShape>& piece2);
    std::vector<platform::Ref<kit::BodyShape>> ragdoll() const;
    platform::Ref<kit::BodyShape> bodyUnder(const kit::V2& point, std::vector<b2Body*> leftOut) const;
};

}  // namespace levels
