/*
 * Runs app::checkOverlaps on small packages written as JSON text and compares the problems it
 * reports with the expected ones. A test joins the shared symbols of kParts, or a fresh copy of
 * that text, with the screens of its own case; records() closes the braces and the fixture parses
 * the result. The first test declares no overlaps and so sees geometry alone, while the next two
 * pass declared rows to see what a row excuses and when the row is itself a problem. The last
 * reads the program's own declared list instead of a fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/checks/overlap_check.h"
#include "package_fixture.h"

namespace {

// Adds the outer braces, so callers pass bare "name": {...} members; a comma after the last member
// would break the JSON.
content::PackageRecords records(const std::string& symbols) { return fixture::records("{" + symbols + "}"); }

// A 40 x 40 button, a 100 x 30 sign with its word, and the HUD: a pause button at the top right.
const char* const kParts = R"(
    "Pin": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [-20, -20, 40, 40], "fill": "#444444"}]}]}},
    "Sign": {"elements": [{"art": [{"rect": [0, 0, 100, 30], "fill": "#222222"}]}, {"text": "INFO", "x": 0, "y": 6, "width": 100}]},
    "Pause": {"base": "SimpleButton", "states": {"up": [{"art": [{"circle": [0, 0, 16], "fill": "#2c3e50"}]}]}},
    "HUDArt": {"elements": [{"symbol": "Pause", "name": "pauseButton", "x": 452, "y": 22}]},
    "coinBetButton": {"elements": [{"art": [{"rect": [-30, -20, 60, 40], "fill": "#8a8f99"}]}]},
    "Talk": {"layers": [{"name": "bubble", "keyframes": [
        {"frame": 1, "elements": [{"symbol": "Sign", "name": "first", "x": 100, "y": 100}]},
        {"frame": 20, "elements": [{"symbol": "Sign", "name": "second", "x": 120, "y": 100}]}]}]},
)";

// Several rows that expect no problem do overlap on paper and pass only through the exemption they
// name. The hidden Sign at 370, 10 spans x 370..470 and would meet the pause button at 436..468;
// the two Signs at y 560 and 570 share space, but below the stage. Moving such pieces apart would
// leave the exemption untested.
TEST(Overlaps, PiecesOfAScreenLeaveEachOtherFree) {
    struct Row {
        const char* why;
        // Appended to kParts, which ends in a comma, so it must hold at least one symbol and no
        // trailing comma.
        const char* screen;
        const char* expected;  // fragment of the one problem, or "" for none
    };
    // A Pin reaches 20 to each side of its place: at x 40 it spans 20..60, so one at 90 (70..110)
    // leaves 10 free, while one at 70 (50..90) shares 50..60. In the moved TAILS row the cards
    // span 50..110 and 70..130 inside the panel and share 70..110. The message gives 168..208,
    // which is 98 further on and not the placed 100, because the panel is measured where it comes
    // to rest.
    const Row rows[] = {
        {"two buttons apart", R"("Level7": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
                                                          {"symbol": "Pin", "name": "leftBut", "x": 90, "y": 280}]})", ""},
        {"a button on another", R"("Level7": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
                                                            {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}]})",
         "Level7: button Pin (Level7 > onBut) and button Pin (Level7 > leftBut) lie on each other at x 50..60, y 260..300"},
        {"a text over a sign", R"("Level25": {"elements": [{"symbol": "Sign", "name": "sign", "x": 10, "y": 10},
                                                             {"text": "DOSSIER", "x": 50, "y": 20, "width": 80}]})",
         "text panel Sign (Level25 > sign) and text \"DOSSIER\" (Level25)"},
        {"the HUD's pause button over a level's sign", R"("Level23": {"elements": [{"symbol": "Sign", "name": "coin", "x": 370, "y": 10}]})",
         "Level23: text panel Sign (Level23 > coin) and button Pause (HUDArt > pauseButton)"},
        {"the HUD stays off a screen that is no level", R"("LevelScreenArt": {"elements": [{"symbol": "Sign", "x": 370, "y": 10}]})", ""},
        {"one bubble's frames take turns", R"("Level18": {"elements": [{"symbol": "Talk", "name": "talkMC"}]})", ""},
        {"a bubble hidden at set-up", R"("Level18": {"elements": [{"symbol": "Sign", "visible": false, "x": 370, "y": 10}]})", ""},
        {"a failure text (checked against the result screen instead)",
         R"("Level4": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 240, "y": 180}, {"symbol": "Sign", "name": "txtL4", "x": 200, "y": 170}]})", ""},
        // A panel is walked into: its own cards are pieces, each against the others.
        {"a stake panel's two cards apart", R"("StakePanel": {"elements": [{"art": [{"rect": [0, 0, 262, 200], "fill": "#1f2833"}]},
             {"text": "COIN TOSS: STAKE", "x": 0, "y": 6, "width": 262, "align": "center"},
             {"symbol": "coinBetButton", "name": "coin1Bet", "x": 80, "y": 120}, {"text": "HEADS", "x": 50, "y": 146, "width": 60, "align": "center"},
             {"symbol": "coinBetButton", "name": "coin2Bet", "x": 180, "y": 120}, {"text": "TAILS", "x": 150, "y": 146, "width": 60, "align": "center"}]},
             "CasinoSelectScreenArt": {"elements": [{"symbol": "StakePanel", "name": "casinoScr2", "x": 100, "y": 60}]})", ""},
        {"the TAILS card moved onto HEADS", R"("StakePanel": {"elements": [{"art": [{"rect": [0, 0, 262, 200], "fill": "#1f2833"}]},
             {"text": "COIN TOSS: STAKE", "x": 0, "y": 6, "width": 262, "align": "center"},
             {"symbol": "coinBetButton", "name": "coin1Bet", "x": 80, "y": 120}, {"symbol": "coinBetButton", "name": "coin2Bet", "x": 100, "y": 120}]},
             "CasinoSelectScreenArt": {"elements": [{"symbol": "StakePanel", "name": "casinoScr2", "x": 100, "y": 60}]})",
         "CasinoSelectScreenArt: button coinBetButton (CasinoSelectScreenArt > casinoScr2 > coin1Bet) and button coinBetButton "
         "(CasinoSelectScreenArt > casinoScr2 > coin2Bet) lie on each other at x 168..208, y 160..200 where casinoScr2 comes "
         "to rest"},
        {"a sign waiting below the stage", R"("Level26": {"elements": [{"symbol": "Sign", "x": 10, "y": 560},
                                                                       {"symbol": "Sign", "x": 20, "y": 570}]})", ""},
    };
    for (const Row& row : rows) {
        // The empty list declares no overlap, so nothing found here can be excused.
        const auto problems = app::checkOverlaps(records(kParts + std::string(row.screen)), {});
        // A failed ASSERT inside the helper leaves only the helper, so the remaining rows still
        // run.
        fixture::expectOneOrNone(row.why, row.expected, problems);
    }
}

// Both levels hold the same overlapping Pins, so the screen name is the only thing that can tell
// them apart.
TEST(Overlaps, OnlyADeclaredOverlapOfThatScreenIsLetThrough) {
    const auto package = records(kParts + std::string(R"("Level7": {"elements": [
        {"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}, {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}]},
        "Level8": {"elements": [
        {"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}, {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}]})"));
    // The pair is given in the opposite order to the placing (onBut comes first on the screen), so
    // this also shows that a row matches either way round.
    const std::vector<app::DeclaredOverlap> declared = {{"Level7", "leftBut", "onBut", "a reason"}};
    const auto problems = app::checkOverlaps(package, declared);
    // Two problems would mean the row excused nothing, none that it excused Level8 too. ASSERT
    // stops here because the next line reads problems[0].
    ASSERT_EQ(problems.size(), 1u) << fixture::joined(problems);
    EXPECT_NE(problems[0].text().find("Level8:"), std::string::npos) << fixture::joined(problems);
}

// A row names its screen and both pieces: "*" lets nothing through and is itself a problem, and so
// is a row whose screen does not place both of its pieces (a stale or misspelt name).
TEST(Overlaps, ADeclaredRowNamesPiecesItsScreenPlaces) {
    // The Pins span 20..60 and 150..190, well apart, so a problem reported below comes from the
    // declared row and not from the geometry.
    const auto package = records(kParts + std::string(R"("Level7": {"elements": [
        {"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}, {"symbol": "Pin", "name": "leftBut", "x": 170, "y": 280}]})"));
    struct Row {
        app::DeclaredOverlap row;
        const char* expected;
    };
    // The package has no Level8, so that row fails although both names exist on Level7.
    const Row rows[] = {
        {{"Level7", "leftBut", "onBut", "apart, but both placed"}, ""},
        {{"Level7", "leftBut", "pauseButton", "the HUD's button counts as placed over a level"}, ""},
        {{"Level7", "leftBut", "rightBut", "a stale name"}, "Level7: leftBut and rightBut (a stale name): the screen does not place both"},
        {{"Level8", "leftBut", "onBut", "another screen"}, "Level8: leftBut and onBut"},
        {{"Level7", "onBut", "*", "a wildcard"}, "never \"*\""},
    };
    for (const Row& row : rows) {
        // One row per call, so that a problem can be laid to that row alone.
        const auto problems = app::checkOverlaps(package, {row.row});
        if (*row.expected == 0) {
            EXPECT_TRUE(problems.empty()) << row.row.reason << ":\n" << fixture::joined(problems);
            continue;
        }
        // A wildcard row is also one whose screen does not place a piece named "*".
        ASSERT_FALSE(problems.empty()) << row.row.reason;
        // Only the first problem is read, so for the wildcard row the message about "*" has to
        // come before the one about unplaced pieces.
        EXPECT_NE(problems[0].text().find(row.expected), std::string::npos) << fixture::joined(problems);
    }
}

// Every declared overlap gives its reason.
TEST(Overlaps, EachDeclaredOverlapSaysWhy) {
    // EXPECT rather than ASSERT, so one run lists every entry without a reason.
    for (const auto& entry : app::declaredOverlaps()) EXPECT_FALSE(entry.reason.empty()) << entry.screen << " " << entry.one;
}

}  // namespace
