// The drawn ropes of the quest levels end on the body parts they tie: each tied end of a rope's
// segment art, taken on the stage as it is drawn, lies on that part's drawn box, on every frame
// of a recorded pull.

#include <algorithm>
#include <ostream>
#include <cmath>
#include <string>
#include <vector>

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

// The point of the part's drawn box nearest to `p`, on the stage, found in the part's own space
// so that a turned part counts by its own edges.
Point nearestOnPart(const DisplayObject& part, Point p) {
    const platform::Rectangle box = part.getBounds(&part);
    const Point local = part.globalToLocal(p);
    return part.localToGlobal(Point(std::clamp(local.x, box.x, box.right()), std::clamp(local.y, box.y, box.bottom())));
}

struct TiedEnd {
    const char* segment;  // the segment art's instance name
    bool farEnd;
    const char* part;  // the body (or scene piece) it ties, by instance name
};

struct RopeRun {
    int level;
    const char* input;  // a recorded pull
    int lastFrame;
    std::vector<TiedEnd> ends;
};

// A rope drawn with the anchors of the frame before may trail a moving part by its last move.
constexpr double kReach = 4;
// A run shows each end on at least this many frames.
constexpr int kSeenFrames = 24;

const RopeRun kRuns[] = {
    {7, "tests/levels/inputs/level7-pull-and-back.txt", 80,
     {{"ropeText1", false, "footT1"}, {"ropeText4", true, "carBody"}, {"ropeText5", false, "__id157_"},
      {"ropeText7", true, "armT1"}}},
    {8, "tests/levels/inputs/level8-crane-win.txt", 245,
     {{"chainText4", false, "scrapHand2"}, {"chainText1", true, "magnetMC"}, {"chainText7", true, "magnetMC"}}},
    {9, "tests/levels/inputs/level9-pair-b-cut.txt", 120,
     {{"ropeText1", false, "tree1BlockTop"}, {"ropeText8", false, "tree2BlockTop"},
      {"ropeText15", false, "tree1BlockTop"}, {"ropeText19", true, "armT1L9"},
      {"ropeText20", false, "tree1BlockBottom"}, {"ropeText23", true, "footB1L9"},
      {"ropeText24", false, "armT2"}, {"ropeText27", true, "tree2BlockTop"},
      {"ropeText28", false, "footB2"}, {"ropeText32", true, "tree2BlockBottom"}}},
    {18, "tests/levels/inputs/level18-win.txt", 400, {{"ropeText0", false, "armMan"}, {"ropeText9", false, "carBody"}}},
};

void PrintTo(const RopeRun& run, std::ostream* out) { *out << "Level" << run.level << " " << run.input; }

bool inView(Point p) { return p.x >= 0 && p.x <= 480 && p.y >= 0 && p.y <= 320; }

class DrawnRopeEndsTest : public levels::testing::QuestLevelTest, public ::testing::WithParamInterface<RopeRun> {};

}  // namespace

TEST_P(DrawnRopeEndsTest, EachTiedEndLiesOnItsPartThroughThePull) {
    const RopeRun& run = GetParam();
    state->physicsGame->loadLevel(run.level, false, false);
    frames(1);
    DisplayObject* level = state->physicsGame->levelArt.get();
    ASSERT_TRUE(level);
    std::vector<double> worst(run.ends.size(), 0);
    std::vector<int> worstFrame(run.ends.size(), 0), seen(run.ends.size(), 0);
    for (int f = 2; f <= run.lastFrame; ++f) {
        playInput(run.input, f, f);
        for (std::size_t k = 0; k < run.ends.size(); ++k) {
            const TiedEnd& end = run.ends[k];
            DisplayObject* segment = findNamed(level, end.segment);
            DisplayObject* part = findNamed(level, end.part);
            ASSERT_TRUE(segment && part) << end.segment << " / " << end.part;
            if (!segment->stage() || !segment->visible() || !part->stage()) continue;
            const Point drawn = segmentEnd(*segment, end.farEnd);
            const Point onPart = nearestOnPart(*part, drawn);
            if (!inView(drawn) && !inView(onPart)) continue;  // neither is seen
            const double d = std::hypot(onPart.x - drawn.x, onPart.y - drawn.y);
            ++seen[k];
            if (d > worst[k]) {
                worst[k] = d;
                worstFrame[k] = frame;
            }
        }
    }
    for (std::size_t k = 0; k < run.ends.size(); ++k) {
        EXPECT_GE(seen[k], kSeenFrames) << run.ends[k].segment << ": seen on too few frames";
        EXPECT_LE(worst[k], kReach) << run.ends[k].segment << (run.ends[k].farEnd ? " (far end)" : " (origin)") << " off "
                                    << run.ends[k].part << " by " << worst[k] << " px at frame " << worstFrame[k];
    }
}

INSTANTIATE_TEST_SUITE_P(QuestLevels, DrawnRopeEndsTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RopeRun>& info) { return "Level" + std::to_string(info.param.level); });
