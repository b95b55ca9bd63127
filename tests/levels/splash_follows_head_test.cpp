// A head shot's blood splash, played through each level's recorded hit: while it shows it keeps
// its place on the head it came from, and once the body has fallen it is gone, so nothing hangs
// in the air where the head was.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "levels/level11.h"
#include "levels/level12.h"
#include "levels/level13.h"
#include "levels/level19.h"
#include "levels/level9.h"
#include "misc/input.h"
#include "mission_fixture.h"
#include "objects/moto_final_body.h"
#include "script_replay.h"

namespace levels::testing {
namespace {

using platform::DisplayObject;
using platform::Point;

using Heads = std::vector<platform::Ref<DisplayObject>>;

// One recorded hit. The two functions take the plain display object so that rows for different
// level classes fit one table, and each casts to its own level.
struct SplashRun {
    int level;
    const char* script;
    int lastFrame;  // the body has fallen well before it
    std::function<platform::Ref<platform::MovieClip>(DisplayObject&)> splash;
    // The heads the shot may have hit; the one nearest the splash as it appears is followed.
    std::function<Heads(DisplayObject&)> heads;
};

// The cast is to a reference, so a row paired with the wrong level throws std::bad_cast instead of
// yielding null.
template <class L>
L& as(DisplayObject& level) {
    return dynamic_cast<L&>(level);
}

const SplashRun kRuns[] = {
    {9, "tests/levels/inputs/level9-pair-b-cut.txt", 150, [](DisplayObject& l) { return as<Level9>(l).bloodLev9MC; },
     [](DisplayObject& l) { return Heads{as<Level9>(l).head}; }},
    {11, "tests/levels/inputs/level11-target.txt", 200, [](DisplayObject& l) { return as<Level11>(l).bloodLev11MC; },
     [](DisplayObject& l) { return Heads{as<Level11>(l).moto1Body->headBody, as<Level11>(l).moto2Body->headBody}; }},
    {12, "tests/levels/inputs/level12-target.txt", 90, [](DisplayObject& l) { return as<Level12>(l).bloodLev12MC; },
     [](DisplayObject& l) {
         Heads heads;
         for (const auto& biker : as<Level12>(l).bikers) heads.push_back(biker.head());
         return heads;
     }},
    {13, "tests/levels/inputs/level13-target.txt", 90, [](DisplayObject& l) { return as<Level13>(l).bloodLev13MC; },
     [](DisplayObject& l) {
         Heads heads;
         // The last piece of a man's figure is taken as his head, so the figure must not be empty.
         for (const auto& man : as<Level13>(l).men) heads.push_back(man.figure.back());
         return heads;
     }},
    {19, "tests/data/level19-win.txt", 390, [](DisplayObject& l) { return as<Level19>(l).bloodLev19MC; },
     [](DisplayObject& l) {
         // Without a rider the list is empty, which the test reports as no head on the stage.
         const auto& rider = as<Level19>(l).manB;
         return rider ? Heads{rider->headB} : Heads{};
     }},
};

// GoogleTest finds this by its name and the type's namespace, and prints the row readably instead
// of as raw bytes.
void PrintTo(const SplashRun& run, std::ostream* out) { *out << "Level" << run.level << " " << run.script; }

Point onStage(const DisplayObject& clip) { return clip.localToGlobal(Point()); }
double apart(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

class SplashFollowsHeadTest : public MissionTest, public ::testing::WithParamInterface<SplashRun> {
protected:
    void SetUp() override {
        // Input state is shared by the whole process, so it is cleared before the base fixture
        // sets up.
        misc::Input::reset();
        MissionTest::SetUp();
    }
};

TEST_P(SplashFollowsHeadTest, WhileItShowsItStaysOnTheHeadAndOnceTheBodyHasFallenItIsGone) {
    const SplashRun& run = GetParam();
    shell->startAtLevel(run.level);
    DisplayObject* level = loader().levelArt.get();
    ASSERT_TRUE(level);
    const auto splash = run.splash(*level);
    ASSERT_TRUE(splash);

    platform::Ref<DisplayObject> head;
    Point onHead, headAtHit;  // the splash's place in the head's space; the head when hit
    int shownFrames = 0, frame = 0;
    double worst = 0;
    // The frame runs first and is measured afterwards, so `frame` is the script frame just shown.
    replayInput(*stage, checkoutInputScript(run.script), run.lastFrame, [&] {
        frames(1);
        ++frame;
        // A splash taken off the stage may still have its visible flag set, so both are asked.
        if (!splash->visible() || !splash->stage()) return;
        ++shownFrames;
        // The head is chosen once, on the first frame with a splash, and kept from then on.
        // Choosing again each frame could hide a splash that drifts from one head to another.
        if (!head) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const auto& candidate : run.heads(*level)) {
                if (!candidate || !candidate->stage()) continue;
                const double d = apart(onStage(*candidate), onStage(*splash));
                if (d < nearest) {
                    nearest = d;
                    head = candidate;
                }
            }
            // This leaves only the callback, not the test: the replay goes on, and the next frame
            // with a splash tries again.
            ASSERT_TRUE(head) << "no head on the stage at frame " << frame;
            // Kept in the head's own space, the point moves and turns with it. A splash 5 to the
            // right of an unscaled head belongs 5 below it once the head has turned by 90 degrees.
            onHead = head->globalToLocal(onStage(*splash));
            headAtHit = onStage(*head);
            return;
        }
        // Where the splash would be if fixed to the head, against where it is. The largest gap in
        // stage pixels is kept, so one bad frame is enough to fail.
        worst = std::max(worst, apart(head->localToGlobal(onHead), onStage(*splash)));
    });
    ASSERT_TRUE(head) << "the recorded hit shows no splash";
    EXPECT_GT(shownFrames, 4) << "the splash plays";
    EXPECT_LE(worst, 1.5) << "the splash left the head it came from";
    // Guards the check above: on a head that never moved, a splash left hanging in place would
    // pass as well.
    EXPECT_GT(apart(onStage(*head), headAtHit), 10) << "the head has moved on by frame " << run.lastFrame;
    // Hidden or off the stage both count as gone.
    EXPECT_FALSE(splash->visible() && splash->stage()) << "the splash still shows at frame " << frame << " on its frame "
                                                       << splash->currentFrame() << " of " << splash->totalFrames();
}

// The level number alone names each case, and names must be unique, so a second row for the same
// level needs a different naming.
INSTANTIATE_TEST_SUITE_P(HeadShots, SplashFollowsHeadTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<SplashRun>& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace levels::testing
