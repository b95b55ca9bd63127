// The drawn ropes of the quest levels end where they are tied: each tied end of a rope's segment
// art, taken on the stage as it is drawn, lies on its anchor (a joint's point on the part it
// keeps to, or a tied clip's origin) where the part is drawn in the same frame, on every frame of
// a recorded pull. The reach is below what an anchor moves in one frame of the pull, so a rope
// drawn one frame behind its anchors is seen.

#include <ostream>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/joint.h"
#include "levels/level18.h"
#include "levels/level7.h"
#include "levels/level8.h"
#include "levels/level9.h"
#include "platform/display/display_object_container.h"
#include "quest_level_fixture.h"

namespace {

using platform::DisplayObject;
using platform::Point;

// The first display object named `name` under `root`, depth first.
DisplayObject* findNamed(DisplayObject* root, const std::string& name) {
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(root);
    if (!container) return nullptr;
    for (int i = 0; i < container->numChildren(); ++i) {
        DisplayObject* child = container->getChildAt(i).get();
        if (child->name() == name) return child;
    }
    for (int i = 0; i < container->numChildren(); ++i)
        if (DisplayObject* found = findNamed(container->getChildAt(i).get(), name)) return found;
    return nullptr;
}

// A segment's art runs from its origin to the right; its tied end is its origin or its far end
// (the right edge of its drawing), on the stage.
Point segmentEnd(const DisplayObject& segment, bool farEnd) {
    const double x = farEnd ? segment.getBounds(&segment).right() : 0;
    return segment.localToGlobal(Point(x, 0));
}

// Where a tied end belongs on the stage now: a joint's anchor on the part it keeps to, drawn
// where that part is drawn (not where the joint clip was last put), else the clip's origin.
Point anchorOf(const DisplayObject& tie) {
    if (const auto* joint = dynamic_cast<const kit::Joint*>(&tie); joint && joint->target1Object)
        return joint->target1Object->localToGlobal(joint->anchorPoint);
    return tie.localToGlobal(Point());
}

struct TiedEnd {
    const char* segment;  // the segment art's instance name
    bool farEnd;
    const char* tie;  // the joint (or clip) it is tied to, by instance name
    // A link laid at its own length (a chain's, not stretched to its particles) ends short of or
    // past its anchor as the chain stretches: it must point at the anchor.
    bool ownLength = false;
};

struct RopeRun {
    int level;
    const char* input;  // a recorded pull
    int lastFrame;
    std::vector<TiedEnd> ends;
};

// How far `anchor` lies from the line through the segment's two ends on the stage.
double offAxis(const DisplayObject& segment, Point anchor) {
    const Point a = segmentEnd(segment, false), b = segmentEnd(segment, true);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!(length > 0)) return std::hypot(anchor.x - a.x, anchor.y - a.y);
    return std::abs((b.x - a.x) * (anchor.y - a.y) - (b.y - a.y) * (anchor.x - a.x)) / length;
}

// How far a drawn end may lie from its anchor: below an anchor's move in one frame of the pull.
constexpr double kReach = 0.5;
// A run shows each end on at least this many frames; on this many of them the anchor of one end
// at least (a part dragged or pulled; a tree's foot hardly moves) moves by more than the reach:
// there a rope drawn a frame late is off its anchor.
constexpr int kSeenFrames = 24;
constexpr int kMovingFrames = 8;

const RopeRun kRuns[] = {
    {7, "tests/levels/inputs/level7-pull-and-back.txt", 80,
     {{"ropeText1", false, "jropeCarBase"}, {"ropeText4", true, "jropeCar"}, {"ropeText7", true, "jRopeMan"}}},
    {8, "tests/levels/inputs/level8-crane-win.txt", 245,
     {{"chainText4", false, "ancJoint"}, {"chainText6", false, "ancJoint"},
      {"chainText1", true, "magnetExtraJoint1", true}, {"chainText7", true, "magnetExtraJoint2", true}}},
    {9, "tests/levels/inputs/level9-pair-b-cut.txt", 120,
     {{"ropeText1", false, "treeJointTop1"}, {"ropeText8", false, "treeJointTop2"},
      {"ropeText15", false, "tree1BlockTop"}, {"ropeText19", true, "jArmT1L9"},
      {"ropeText20", false, "tree1BlockBottom"}, {"ropeText23", true, "jFootB1L9"},
      {"ropeText24", false, "jArmT2L9"}, {"ropeText27", true, "tree2BlockTop"},
      {"ropeText28", false, "jFootB2L9"}, {"ropeText32", true, "tree2BlockBottom"}}},
    {18, "tests/levels/inputs/level18-win.txt", 400,
     {{"ropeText0", false, "jArmRope"}, {"ropeText1", false, "jArmRope"}, {"ropeText8", true, "jArmRopeOnCar"},
      {"ropeText9", false, "carBody"}}},
};

void PrintTo(const RopeRun& run, std::ostream* out) { *out << "Level" << run.level << " " << run.input; }

bool inView(Point p) { return p.x >= 0 && p.x <= 480 && p.y >= 0 && p.y <= 320; }

class DrawnRopeEndsTest : public levels::testing::QuestLevelTest, public ::testing::WithParamInterface<RopeRun> {};

}  // namespace

TEST_P(DrawnRopeEndsTest, EachTiedEndLiesOnItsAnchorThroughThePull) {
    const RopeRun& run = GetParam();
    state->physicsGame->loadLevel(run.level, false, false);
    frames(1);
    DisplayObject* level = state->physicsGame->levelArt.get();
    ASSERT_TRUE(level);
    struct Seen {
        double worst = 0;
        int worstFrame = 0, frames = 0, moving = 0;
        std::optional<Point> lastAnchor;
    };
    std::vector<Seen> seen(run.ends.size());
    for (int f = 2; f <= run.lastFrame; ++f) {
        playInput(run.input, f, f);
        for (std::size_t k = 0; k < run.ends.size(); ++k) {
            const TiedEnd& end = run.ends[k];
            DisplayObject* segment = findNamed(level, end.segment);
            DisplayObject* tie = findNamed(level, end.tie);
            ASSERT_TRUE(segment && tie) << end.segment << " / " << end.tie;
            Seen& s = seen[k];
            if (!segment->stage() || !segment->visible() || !tie->stage()) {
                s.lastAnchor.reset();
                continue;
            }
            const Point drawn = segmentEnd(*segment, end.farEnd);
            const Point anchor = anchorOf(*tie);
            const std::optional<Point> before = std::exchange(s.lastAnchor, anchor);
            if (!inView(drawn) && !inView(anchor)) continue;  // neither is seen
            ++s.frames;
            if (before && std::hypot(anchor.x - before->x, anchor.y - before->y) > kReach) ++s.moving;
            const double d = end.ownLength ? offAxis(*segment, anchor) : std::hypot(anchor.x - drawn.x, anchor.y - drawn.y);
            if (d > s.worst) {
                s.worst = d;
                s.worstFrame = frame;
            }
        }
    }
    int moving = 0;
    for (std::size_t k = 0; k < run.ends.size(); ++k) {
        const TiedEnd& end = run.ends[k];
        moving = std::max(moving, seen[k].moving);
        EXPECT_GE(seen[k].frames, kSeenFrames) << end.segment << ": seen on too few frames";
        EXPECT_LE(seen[k].worst, kReach) << end.segment << (end.farEnd ? " (far end)" : " (origin)") << " off "
                                         << end.tie << " by " << seen[k].worst << " px at frame " << seen[k].worstFrame;
    }
    EXPECT_GE(moving, kMovingFrames) << "no anchor moves on enough frames to show a rope drawn late";
}

INSTANTIATE_TEST_SUITE_P(QuestLevels, DrawnRopeEndsTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RopeRun>& info) { return "Level" + std::to_string(info.param.level); });
