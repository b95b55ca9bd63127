// The sniper frame's aim read-out on a small level of its own: two areas side by side, the
// holder, the scope and the controls, driven frame by frame on a headless stage.
#include <gtest/gtest.h>

#include "levels/sniper_level.h"
#include "mission_fixture.h"
#include "platform/display/symbol.h"
#include "platform/services/capabilities.h"

namespace levels::testing {
namespace {

// Two head-sized areas 60 px apart; the level chooses how its read-out behaves.
class ReadOutLevel : public SniperLevel {
public:
    // Places by hand the clips that are looked up by instance name. readOutRecord() names aimL1 as
    // the scope and aimInfoAnimT as the holder, and its area paths begin at figures, so a clip
    // renamed here must be renamed there too.
    explicit ReadOutLevel(SniperRecord record) : SniperLevel(std::move(record)) {
        add("censMC", "censMC", 0, 0);
        add("shootButton", "killBut", 440, 280);
        add("ReloadButton", "reloadBut", 440, 222);
        add("Tamsel2CS6_fla::ammIcon_687", "ammIc", 392, 284);
        add("aimInfoAnimMC", "aimInfoAnimT", 0, 0);
        auto figures = platform::make<platform::MovieClip>();
        figures->setName("figures");
        figures->setX(100);
        figures->setY(100);
        addChild(figures);
        for (const char* name : {"areaA", "areaB"}) {
            auto area = platform::createSymbol("miss02HeadArea");
            area->setName(name);
            // With figures at (100, 100), the areas lie at (100, 100) and (160, 100) on the level,
            // the two points aim() uses.
            area->setX(std::string(name) == "areaA" ? 0 : 60);
            figures->addChild(area);
        }
        add("aimMCAnim", "aimL1", 300, 250);
    }
    // Read by area B's enabled function, so a test can switch the area on or off while the level
    // runs.
    bool areaBEnabled = true;
    std::string className() const override { return "ReadOutLevel"; }

private:
    void add(const char* symbol, const char* name, double x, double y) {
        auto clip = platform::createSymbol(symbol);
        clip->setName(name);
        clip->setX(x);
        clip->setY(y);
        addChild(clip);
    }
};

// The two areas differ in their mirror value and in that B can be switched off. Both place the
// holder just while it is rewound, so tests of other placements change the record before they
// start the level.
SniperRecord readOutRecord(bool setsOnAim, bool mirrorByFirstArea) {
    SniperRecord r;
    r.scope = "aimL1";
    r.readOutHolder = "aimInfoAnimT";
    r.distanceOff = 1526;
    r.readOutSetsOnAim = setsOnAim;
    r.readOutMirrorByFirstArea = mirrorByFirstArea;
    r.aimAreas = {
        {.path = "figures.areaA",
         .enabled = {},
         .mirror = true,
         .placement = ReadOutPlacement::AtAreaWhileRewound,
         .durability = std::nullopt},
        {.path = "figures.areaB",
         .enabled = [](const SniperLevel& level) { return static_cast<const ReadOutLevel&>(level).areaBEnabled; },
         .mirror = false,
         .placement = ReadOutPlacement::AtAreaWhileRewound,
         .durability = std::nullopt},
    };
    return r;
}

class AimReadOutTest : public MissionTest {
protected:
    // The level is built and put on the stage here, so the record, the device and any listener for
    // events sent during the build must be ready before this call.
    platform::Ref<ReadOutLevel> start(SniperRecord record) {
        auto level = platform::make<ReadOutLevel>(std::move(record));
        stage->addChild(level);
        return level;
    }
    // Where the cross-hair rests: on area A, on area B, or on neither.
    void aim(ReadOutLevel& level, char where) {
        // The scope's own starting place, clear of both areas; any letter but A or B, such as the
        // dash in the paths, rests there.
        platform::Point target(300, 250);
        if (where == 'A') target = platform::Point(100, 100);
        if (where == 'B') target = platform::Point(160, 100);
        aimAt(*level.scope, *level.aimAnimMC, target);
    }
};

TEST_F(AimReadOutTest, ShowsOnAnAreaAndHidesOneSecondAfterLeavingUnlessBack) {
    // 24 frames are one second.
    const std::string off24(24, '-'), off23(23, '-'), off12(12, '-'), idle(60, '-');
    struct Case {
        // One character for each frame: A or B aims at that area, a dash at neither.
        std::string path;
        bool visibleAtEnd;
        const char* reason;
    };
    // The cases close in on the 24-frame delay from both sides: 23 frames off an area keep the
    // read-out, 25 hide it. In the path through B, 25 frames have passed since A at the end, so a
    // hide left over from A would show up as a failure.
    const Case cases[] = {
        {"A", true, "a frame on an area shows the read-out"},
        {"---", false, "nothing shows off the areas"},
        {"A" + off23, true, "still shown just before the hide delay ends"},
        {"A" + off24 + "-", false, "hidden once the delay has passed"},
        {"A" + off12 + "B" + off12, true, "back on an area in time: the pending hide is cancelled"},
        {"A" + off12 + "A" + off24 + "-", false, "leaving again schedules a new hide"},
        {idle + "A" + off23, true, "after a long rest off the areas: still shown just before the delay ends"},
        {idle + "A" + off24 + "-", false, "after a long rest off the areas: hidden once the delay has passed"},
    };
    // Whether the level sets ON_AIM must make no difference to what is shown, so both settings run
    // the same cases.
    for (bool setsOnAim : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.reason) + (setsOnAim ? " (ON_AIM set)" : " (ON_AIM never set)"));
            // Gives each case a stage of its own. gtest has already called SetUp() once and calls
            // TearDown() once more at the end, so both must bear two calls in a row.
            SetUp();
            auto level = start(readOutRecord(setsOnAim, true));
            EXPECT_FALSE(level->readOut->visible());
            for (char where : c.path) {
                // Aims first and then runs the frame, so that this frame's update already sees the
                // new position.
                aim(*level, where);
                frames(1);
            }
            EXPECT_EQ(level->readOut->visible(), c.visibleAtEnd);
            EXPECT_EQ(level->SHOW_AIM_INFO, c.visibleAtEnd);
            if (!c.visibleAtEnd) {
                // Hiding must also rewind the holder: with AtAreaWhileRewound it can move to the
                // next area just while it stands on frame 1.
                EXPECT_EQ(level->readOut->currentFrame(), 1);
            }
            TearDown();
        }
    }
}

TEST_F(AimReadOutTest, MirrorFollowsTheFirstAreaAimedSinceTheLastHide) {
    // Two frames more than the 24-frame delay, so the hide has surely happened before the path
    // goes on.
    const std::string away(26, '-');
    struct Case {
        bool byFirstArea;
        std::string path;
        bool mirror;
        const char* reason;
    };
    // In the row with the pause, A was aimed first and mirrors. If the hide did not forget it, the
    // later B would still be mirrored, and the row expects false.
    const Case cases[] = {
        {true, "A", true, "area A mirrors"},
        {true, "B", false, "area B does not"},
        {true, "AB", true, "the first area aimed decides"},
        {true, "BA", false, "the first area aimed decides, the other way"},
        {true, "AB" + away + "B", false, "a hide forgets the first area"},
        {false, "AB", false, "without the rule each area sets its own value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        SetUp();
        auto level = start(readOutRecord(true, c.byFirstArea));
        for (char where : c.path) {
            aim(*level, where);
            frames(1);
        }
        EXPECT_EQ(level->readOut->MIRROR, c.mirror);
        TearDown();
    }
}

TEST_F(AimReadOutTest, AHeldHolderGoesToTheAreaAndADisabledAreaShowsNothing) {
    auto level = start(readOutRecord(true, true));
    // The distance comes from the record's distanceOff and is already written before an area is
    // aimed at.
    EXPECT_EQ(level->readOut->aimInfo()->distanceNumber->text(), "1526");
    level->areaBEnabled = false;
    aim(*level, 'B');
    frames(3);
    EXPECT_FALSE(level->readOut->visible());
    // A disabled area counts as no area at all: the index is -1, not B's 1.
    EXPECT_EQ(level->aimedArea(), -1);
    aim(*level, 'A');
    frames(1);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_EQ(level->aimedArea(), 0);
    EXPECT_EQ(level->readOut->x(), 100);
    EXPECT_EQ(level->readOut->y(), 100);
    level->areaBEnabled = true;
    aim(*level, 'B');
    frames(1);
    EXPECT_EQ(level->readOut->x(), 100) << "the holder has opened: it stays where it started";
    // No hide has come between the two aims, so both areas are still remembered.
    EXPECT_TRUE(level->aimedSinceHide(0));
    EXPECT_TRUE(level->aimedSinceHide(1));
}

TEST_F(AimReadOutTest, TheHolderGoesToItsAnchorOrPointAlongTheAxesTheAreaNames) {
    // The holder starts at (0, 0); area A is at (100, 100), area B at (160, 100).
    struct Row {
        const char* reason;
        std::string anchor;
        std::optional<platform::Point> at;
        double xOffset;
        HolderAxis y;
        ReadOutPlacement placement;
        // builtY is the holder's y before any aiming, which tells a placement at build from one
        // that happens on aiming.
        double builtY, aimedX, aimedY;
    };
    // The second row takes x from area B, 160 - 5 = 155, and keeps the holder's y of 0. In the
    // last row the placement None leaves x at 0, yet y is 100 because AtBuild works apart from the
    // placement.
    const Row rows[] = {
        {"the area itself", "", std::nullopt, 0, HolderAxis::WithX, ReadOutPlacement::EveryUpdate, 0, 100, 100},
        {"another clip, x shifted, y kept", "figures.areaB", std::nullopt, -5, HolderAxis::Kept,
         ReadOutPlacement::EveryUpdate, 0, 155, 0},
        {"y placed once at build", "", std::nullopt, 0, HolderAxis::AtBuild, ReadOutPlacement::EveryUpdate, 100, 100,
         100},
        {"a fixed point", "", platform::Point(168, 210), 0, HolderAxis::WithX, ReadOutPlacement::AtAreaWhileRewound, 0,
         168, 210},
        {"never placed", "figures.areaB", std::nullopt, 0, HolderAxis::AtBuild, ReadOutPlacement::None, 100, 0, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        SniperRecord record = readOutRecord(true, false);
        // A reference into the record, so the changes below reach the level that is started from
        // it.
        AimArea& area = record.aimAreas[0];
        area.anchor = row.anchor;
        area.at = row.at;
        area.xOffset = row.xOffset;
        area.y = row.y;
        area.placement = row.placement;
        auto level = start(record);
        EXPECT_EQ(level->readOut->y(), row.builtY);
        aim(*level, 'A');
        frames(1);
        EXPECT_EQ(level->readOut->x(), row.aimedX);
        EXPECT_EQ(level->readOut->y(), row.aimedY);
        TearDown();
    }
}

TEST_F(AimReadOutTest, EachHudMomentSendsShowHudOnce) {
    struct Row {
        HudMoments hud;
        int atBuild, afterStart;
    };
    // The count at build is one for each of worldCreated and endOfView that is set; startLevel
    // adds one more when the level starts. With all three that makes 2, then 3.
    const Row rows[] = {
        {{.worldCreated = false, .endOfView = false, .startLevel = true}, 0, 1},
        {{.worldCreated = true, .endOfView = false, .startLevel = false}, 1, 1},
        {{.worldCreated = false, .endOfView = true, .startLevel = true}, 1, 2},
        {{.worldCreated = true, .endOfView = true, .startLevel = true}, 2, 3},
    };
    for (const Row& row : rows) {
        SetUp();
        SniperRecord record = readOutRecord(true, false);
        record.hud = row.hud;
        // Must be in place before start(), because the first two moments come while the level is
        // being built.
        stage->addEventListener("showHUD", platform::listener(log.get(), &CommandRecorder::record));
        auto level = start(record);
        EXPECT_EQ(log->commands.size(), static_cast<std::size_t>(row.atBuild));
        level->startLevel();
        EXPECT_EQ(log->commands.size(), static_cast<std::size_t>(row.afterStart));
        TearDown();
    }
}

TEST_F(AimReadOutTest, TheTallScreenMovesTheNamedControlsBothWays) {
    for (const char* device : {"iphone", "iphone5"}) {
        SCOPED_TRACE(device);
        SetUp();
        const double shift = std::string(device) == "iphone5" ? 44 : 0;
        // The device has to be chosen before the level is built, since the controls are expected
        // in their moved places right after start().
        ASSERT_TRUE(platform::Capabilities::selectDevice(device));
        SniperRecord record = readOutRecord(true, false);
        record.movedLeftOn1136 = {"figures.areaA"};
        // A name that matches no clip must be passed over without an error.
        record.movedRightOn1136 = {"censMC", "noSuchControl"};
        auto level = start(record);
        // The kill button is in neither list of this record and still moves left, from 440 to 396
        // on the iphone5.
        EXPECT_EQ(level->buttonForKill->x(), 440 - shift);
        // The area's x is relative to figures, where it was placed at 0.
        EXPECT_EQ(level->aimAreaClip(0)->x(), 0 - shift);
        EXPECT_EQ(level->cens->x(), 0 + shift);
        // The chosen device is shared by the whole process, so it is put back for the tests that
        // follow.
        platform::Capabilities::selectDevice("iphone");
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
