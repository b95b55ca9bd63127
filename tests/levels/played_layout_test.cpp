// Pieces that the set-up layout check cannot see together, because one of them is hidden or not
// yet made when a screen opens, stand clear of each other in the played state that shows them both.
// Each state is reached as `marksman --headless --scene SCENE --input SCRIPT` reaches it (the same
// scripts, under the real shell), and the two pieces' boxes on the stage keep a small gap.
#include "played_run.h"
#include "support/stage_boxes.h"

namespace levels::testing {
namespace {

// Pieces closer than this read as touching.
constexpr double kGap = 2;

class PlayedLayoutTest : public PlayedRunTest {
protected:
    // One state to reach and the two pieces to compare in it. The pointers refer to string
    // literals in the table, so a row owns nothing.
    struct Row {
        const char* what;
        const char* scene;
        // A path from the source root, copied in as savegame.json before the scene is made. With
        // nullptr the save folder stays empty, and a text starting with a digit would be read as a
        // campaign step instead of a file.
        const char* save;
        const char* script;
        // The boxes are measured after the last of these frames, so the number picks the moment:
        // the dice throw script is judged at 45, while the cup throws, and again at 70, after the
        // throw.
        int frames;
        // Paths for findPiece: "pauseButtonListMC/resetButton/#0" finds pauseButtonListMC at any
        // depth, then resetButton at any depth below it, then that button's first direct child. A
        // step in quotes must equal a text field's whole text.
        const char* one;
        const char* other;
    };
    // Passes on four fields in the order PlayedRun declares them. The base class has to be named,
    // because this start hides the one it calls.
    void start(const Row& row) { PlayedRunTest::start({row.scene, row.save, row.script, row.frames}); }
};

TEST_F(PlayedLayoutTest, PiecesShownTogetherWhilePlayingStandClear) {
    // A scene goes through the real shell only when a digit follows "Level": "Level25" starts the
    // shell at level 25, while "LevelScreenDLC" and "StartScreen" are put on the stage alone.
    const Row rows[] = {
        {"the bought person's spoken description beside the photo, under the paper's title", "Level25",
         "tests/levels/inputs/shop-step2-save.json", "tests/levels/inputs/shop-dossier-speech.txt", 150,
         "pagePapMC/\"DOSSIER\"", "pagePapMC/persDescr1"},
        {"the paper page beside the person's card", "Level25", "tests/levels/inputs/shop-step2-save.json",
         "tests/levels/inputs/shop-dossier-speech.txt", 150, "pageInfMC", "pagePapMC"},
        {"the paper page under the shop's sign", "Level25", "tests/levels/inputs/shop-step2-save.json",
         "tests/levels/inputs/shop-dossier-speech.txt", 150, "\"INFORMATION\"", "pagePapMC"},
        {"the pause strip: RESTART under its own icon", "Level25", nullptr, "tests/levels/inputs/pause-strip-open.txt", 40,
         "pauseButtonListMC/resetButton/#0", "pauseButtonListMC/resetButton/#1"},
        {"the pause strip: RESTART over the HUB/MAP icon", "Level25", nullptr, "tests/levels/inputs/pause-strip-open.txt", 40,
         "pauseButtonListMC/resetButton/#1", "pauseButtonListMC/mainMenuButton/#0"},
        {"the pause strip: HUB/MAP under its own icon", "Level25", nullptr, "tests/levels/inputs/pause-strip-open.txt", 40,
         "pauseButtonListMC/mainMenuButton/#0", "pauseButtonListMC/mainMenuButton/#1"},
        {"the pause strip: HUB/MAP over the MENU icon", "Level25", nullptr, "tests/levels/inputs/pause-strip-open.txt", 40,
         "pauseButtonListMC/mainMenuButton/#1", "pauseButtonListMC/levelButton/#0"},
        {"the main menu's microblog disc beside MORE GAMES", "StartScreen", nullptr, nullptr, 40, "twitButton",
         "publisherButton"},
        {"the dice table's first-visit tutorial between the score plates", "Level24", nullptr, nullptr, 40, "tutorDiceMC",
         "\"YOU\""},
        {"the dice cup's arm and the player's score before the throw", "Level24", nullptr, nullptr, 40,
         "glBody/armCasino", "playerCasinoScore"},
        {"the dice cup's arm and the player's plate while it throws", "Level24", nullptr,
         "tools/snapshots/inputs/level24-throw.txt", 45, "glBody/armCasino", "\"YOU\""},
        {"the dice cup's arm and the player's score after the throw", "Level24", nullptr,
         "tools/snapshots/inputs/level24-throw.txt", 70, "glBody/armCasino", "playerCasinoScore"},
        {"the dice table's lamp and its tutorial", "Level24", nullptr, nullptr, 40, "lamp", "tutorDiceMC"},
        {"the dice table's lamp and the opponent's score", "Level24", nullptr, nullptr, 40, "lamp", "opponentScore"},
        {"the coin table's lamp and its tutorial", "Level23", nullptr, nullptr, 40, "lamp", "tutorCoinMC"},
        {"the coin table's lamp and its title", "Level23", nullptr, nullptr, 40, "lamp", "\"COIN TOSS\""},
        {"the birch quest's CUT button and the sun", "Level9", nullptr, nullptr, 60, "cutOn", "scenery/sun"},
        {"the officer's briefing bubble and the case file", "LevelScreenDLC", nullptr, nullptr, 60,
         "policeTaskTalkingMC/bubble", "caseFile"},
        {"the hub's way onward, back after the daughter's call, and the raised phone's hand", "Level27", nullptr,
         "tests/levels/inputs/hub-daughter-call.txt", 2960, "arrowBut1MC", "cellphoneAnimMC/hand"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Makes a new stage and replays the state from its beginning, even when the row before
        // used the same script. No row leans on another, and pieces have to be looked up after
        // this call.
        start(row);
        const auto one = findPiece(stage, row.one);
        const auto other = findPiece(stage, row.other);
        // A path that finds nothing fails its own row and lets the later rows run. If both pieces
        // are missing, only the first is named.
        if (!one || !other) {
            ADD_FAILURE() << "no " << (one ? row.other : row.one);
            continue;
        }
        // A hidden or off-stage piece could pass the gap check below without proving anything, so
        // both must be on view.
        EXPECT_TRUE(shown(*one)) << row.one << " is not shown";
        EXPECT_TRUE(shown(*other)) << row.other << " is not shown";
        // Both boxes are taken in the stage's coordinates, since the pieces can sit under
        // different parents.
        const platform::Rectangle oneBox = one->getBounds(stage.get());
        const platform::Rectangle otherBox = other->getBounds(stage.get());
        const std::string boxes = std::string(row.one) + " at " + test_support::boxText(oneBox) + ", " + row.other +
                                  " at " + test_support::boxText(otherBox);
        EXPECT_TRUE(test_support::standApart(oneBox, otherBox, kGap)) << "closer than " << kGap << " px: " << boxes;
    }
}

}  // namespace
}  // namespace levels::testing
