// A ragdoll that replaces a figure's drawing starts as the drawing showed the figure: at the kill,
// before any step, each body is centred and turned as the drawing's limb of its name, and the bodies
// stack as the drawing stacked its limbs (an arm drawn behind the body stays behind it).

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "levels/level3.h"
#include "levels/level5.h"
#include "mission_fixture.h"

namespace levels::testing {
namespace {

using Bodies = std::vector<platform::Ref<kit::BodyShape>>;

struct Swap {
    const Bodies* bodies;
    platform::Ref<platform::MovieClip> drawing;
    std::string suffix;  // of a pose set's bodies: "headBefKiss" is drawn as "head"
};

std::string limbOf(const kit::BodyShape& body, const std::string& suffix) {
    const std::string& name = body.name();
    return suffix.empty() || !name.ends_with(suffix) ? name : name.substr(0, name.size() - suffix.size());
}

// The direction of an object's own x axis on the stage, in degrees.
double heading(const platform::DisplayObject& o) {
    const platform::Point a = o.localToGlobal(platform::Point(0, 0)), b = o.localToGlobal(platform::Point(1, 0));
    return std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi;
}

// Compares each body with its drawn limb on the stage, and the stacking of every pair of them.
void expectInDrawnPose(const Swap& swap) {
    std::vector<std::pair<int, int>> depths;  // the limb's in the drawing, the body's in its rig
    for (const auto& body : *swap.bodies) {
        auto limb = swap.drawing->getChildByName(limbOf(*body, swap.suffix));
        if (!limb) continue;
        const platform::Rectangle drawn = limb->getBounds(body->stage().get());
        const platform::Rectangle shape = body->getBounds(body->stage().get());
        EXPECT_NEAR(drawn.x + drawn.width / 2, shape.x + shape.width / 2, 1.5) << body->name();
        EXPECT_NEAR(drawn.y + drawn.height / 2, shape.y + shape.height / 2, 1.5) << body->name();
        const double turn = std::remainder(heading(*limb) - heading(*body), 360.0);
        EXPECT_NEAR(turn, 0, 2) << body->name() << " turned as drawn";
        depths.emplace_back(swap.drawing->getChildIndex(limb), body->parent()->getChildIndex(body));
    }
    ASSERT_GT(depths.size(), 4u) << "the drawing names its limbs as the bodies";
    for (const auto& a : depths)
        for (const auto& b : depths)
            EXPECT_EQ(a.first < b.first, a.second < b.second) << "drawn at depths " << a.first << ", " << b.first;
}

class DrawnPoseTest : public MissionTest {};

TEST_F(DrawnPoseTest, EachRagdollStartsInItsFiguresDrawnPose) {
    struct Row {
        const char* name;
        int level;
        int framesBefore;
        // Kills and names the bodies that take over and the drawing they replace.
        std::function<std::vector<Swap>(platform::Ref<platform::DisplayObject>)> kill;
    };
    auto level3 = [](platform::Ref<platform::DisplayObject> art) { return platform::as<Level3>(art); };
    auto level5 = [](platform::Ref<platform::DisplayObject> art) { return platform::as<Level5>(art); };
    auto killTheTarget5 = [&](auto art) {
        auto l = level5(art);
        l->handleShootMain();
        return std::vector<Swap>{{&l->man1Bodies, l->animationManMain, ""}};
    };
    const Row rows[] = {
        {"level 3: the man alone", 3, 124, [&](auto art) {
             auto l = level3(art);
             l->afterShoot();
             return std::vector<Swap>{{&l->manAlone, l->animationManMain, ""}};
         }},
        {"level 3: the woman alone", 3, 124, [&](auto art) {
             auto l = level3(art);
             l->afterShoot2();
             return std::vector<Swap>{{&l->womanAlone, l->animationWomanMain, "BefKiss"}};
         }},
        {"level 3: the kiss", 3, 236, [&](auto art) {
             auto l = level3(art);
             l->afterShoot3();
             return std::vector<Swap>{{&l->manKiss, l->animationManMain, "BefKiss"},
                                      {&l->womanKiss, l->animationWomanMain, ""}};
         }},
        {"level 5: the man before his jump", 5, 27, killTheTarget5},
        {"level 5: the man in his jump", 5, 215, killTheTarget5},
        {"level 5: the bystander", 5, 40, [&](auto art) {
             auto l = level5(art);
             l->handleShootMain2();
             return std::vector<Swap>{{&l->man2Bodies, l->animationManMain2, ""}};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        row.level == 3 ? static_cast<void>(load<Level3>(3, false)) : static_cast<void>(load<Level5>(5, false));
        frames(row.framesBefore);
        for (const Swap& swap : row.kill(loader().levelArt)) expectInDrawnPose(swap);
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
