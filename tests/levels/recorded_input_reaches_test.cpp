// Each recorded input reaches what its header says it does. The inputs below are replayed by the
// played layout check (tests/app/checks/layout_runs.txt: the same scene, frames and save), which
// looks at the frames they lead to and not at where they lead: an input whose taps miss the
// controls they were written for would be checked on frames that show nothing of what it names.
// Each row replays its input as the headless run does and asserts what the run must reach, on the
// frame given (0: the last frame).
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/hud.h"
#include "played_run.h"
#include "support/trace_capture.h"

namespace levels::testing {
namespace {

enum class Kind {
    Won,      // the mission sent its completion ("levelCompleteScreen")
    Lost,     // the mission sent its failure ("endGame")
    Shown,    // the piece at `path` is shown on the stage
    Hidden,   // the piece at `path` is not shown (or not there)
    Frame,    // the clip at `path` stands at frame `value`
    Label,    // the clip at `path` stands at the frame labelled `value`
    Text,     // the text field at `path` reads `value`
    Meets,    // the boxes of the pieces at `path` and `value` (a second path) meet on the stage
    Traced,   // a trace line holding `value` was written by then
    Counted,  // the achievement counter `path` stands at `value`
    Level,    // the level on the shell is the class `value`
    Paused,   // the pause strip is open (`value` "yes") or shut ("no")
};

struct Reach {
    int frame;
    Kind kind;
    const char* path;
    const char* value = nullptr;
};

struct Row {
    std::string script;  // from the source folder
    PlayedRun run;
    std::vector<Reach> reaches;
};

const char* const kStart = nullptr;  // a new game's save

std::string inputs(const char* name) { return std::string("tests/levels/inputs/") + name; }

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        {inputs("casino-menu-two-choices.txt"), {"CasinoSelectScreen", kStart, nullptr, 130},
         {{40, Kind::Shown, "casinoScr2"}, {40, Kind::Hidden, "casinoScr3"}, {40, Kind::Hidden, "casinoScr1"},
          {80, Kind::Shown, "casinoScr1"}, {80, Kind::Hidden, "casinoScr2"}, {0, Kind::Shown, "casinoScr3"},
          {0, Kind::Hidden, "casinoScr2"}, {0, Kind::Hidden, "casinoScr1"}}},
        {inputs("race-menu-two-choices.txt"), {"RaceSelectScreen", kStart, nullptr, 130},
         {{40, Kind::Shown, "raceScr2"}, {40, Kind::Hidden, "raceScr3"}, {40, Kind::Hidden, "raceScr1"},
          {80, Kind::Shown, "raceScr1"}, {80, Kind::Hidden, "raceScr2"}, {0, Kind::Shown, "raceScr3"}, {0, Kind::Hidden, "raceScr2"}, {0, Kind::Hidden, "raceScr1"}}},
        {inputs("casino-menu-choice-first.txt"), {"CasinoSelectScreen", kStart, nullptr, 130},
         {{80, Kind::Shown, "moneyWarning"}, {80, Kind::Frame, "moneyWarning", "2"}, {80, Kind::Shown, "casinoScr2"}}},
        {inputs("race-menu-bet-above-money.txt"), {"RaceSelectScreen", kStart, nullptr, 150},
         {{100, Kind::Shown, "moneyWarning"}, {100, Kind::Frame, "moneyWarning", "1"}, {100, Kind::Text, "raceScr3/betTxt", "500"}}},
        {inputs("race-menu-choice-first.txt"), {"RaceSelectScreen", kStart, nullptr, 130},
         {{80, Kind::Shown, "moneyWarning"}, {80, Kind::Frame, "moneyWarning", "2"}, {80, Kind::Shown, "raceScr3"}}},
        {inputs("level1-scope-on-fire.txt"), {"Level1", kStart, nullptr, 80},
         {{39, Kind::Meets, "aimL1", "killBut"}, {39, Kind::Frame, "ammIc", "1"}, {0, Kind::Frame, "ammIc", "2"}}},
        {inputs("level2-branch-arm.txt"), {"Level2", kStart, nullptr, 200}, {{0, Kind::Lost, nullptr}}},
        {inputs("level2-branch-head.txt"), {"Level2", kStart, nullptr, 200}, {{0, Kind::Won, nullptr}}},
        {inputs("level4-early-call.txt"), {"Level4", kStart, nullptr, 200},
         {{89, Kind::Text, "phoneL4/phoneString", "*375#"}, {0, Kind::Traced, nullptr, "Shoot"},
          {0, Kind::Counted, "killCitiz", "1"},
          {0, Kind::Hidden, "cellphoneAnimMC"}}},
        {inputs("level5-shot-pause-strip.txt"), {"Level5", kStart, nullptr, 80},
         {{0, Kind::Shown, "reloadBut"}, {0, Kind::Paused, nullptr, "yes"},
          {0, Kind::Frame, "pauseButtonListMC", "9"}}},
        {inputs("level6-worker1.txt"), {"Level6", kStart, nullptr, 200}, {{0, Kind::Won, nullptr}}},
        {inputs("level6-worker2.txt"), {"Level6", kStart, nullptr, 200},
         {{0, Kind::Lost, nullptr}, {0, Kind::Counted, "killCitiz", "1"}}},
        {inputs("level9-plain-cut.txt"), {"Level9", kStart, nullptr, 200},
         {{0, Kind::Lost, nullptr}, {0, Kind::Shown, "txtL9H1"}, {0, Kind::Hidden, "txtL9H2"}}},
        {inputs("level9-pair-b-cut.txt"), {"Level9", kStart, nullptr, 200},
         {{0, Kind::Lost, nullptr}, {0, Kind::Shown, "txtL9H2"}, {0, Kind::Hidden, "txtL9H1"}}},
        {inputs("level12-bystander.txt"), {"Level12", kStart, nullptr, 200},
         {{0, Kind::Lost, nullptr}, {0, Kind::Counted, "killCitiz", "1"}}},
        {inputs("level12-miss.txt"), {"Level12", kStart, nullptr, 200},
         {{0, Kind::Lost, nullptr}, {0, Kind::Counted, "killCitiz", "0"}}},
        {inputs("pause-strip-open.txt"), {"Level25", kStart, nullptr, 40},
         {{18, Kind::Paused, nullptr, "yes"}, {19, Kind::Frame, "pauseButtonListMC", "9"},
          {0, Kind::Frame, "pauseButtonListMC", "9"}}},
        {inputs("level12-phone.txt"), {"Level12", kStart, nullptr, 200},
         {{50, Kind::Shown, "cellphoneAnimMC"}, {0, Kind::Lost, nullptr}}},
        {inputs("level12-scope-on-phone.txt"), {"Level12", kStart, nullptr, 60}, {{0, Kind::Meets, "aimL12", "phoneBut"}}},
        {inputs("level15-escape.txt"), {"Level15", kStart, nullptr, 200}, {{0, Kind::Lost, nullptr}}},
        {inputs("level15-win.txt"), {"Level15", kStart, nullptr, 260}, {{0, Kind::Won, nullptr}}},
        {inputs("level20-wrong-number.txt"), {"Level20", kStart, nullptr, 1000},
         {{0, Kind::Label, "phoneTalkingMC", "quest2"}}},
        {inputs("level21-bet-pause.txt"), {"Level21", kStart, nullptr, 400}, {{0, Kind::Paused, nullptr, "no"}}},
        {inputs("level22-drive.txt"), {"Level22", kStart, nullptr, 520},
         {{120, Kind::Frame, "gasButImg", "2"}, {145, Kind::Frame, "leftButImg", "2"}, {145, Kind::Frame, "gasButImg", "2"},
          {205, Kind::Frame, "rightButImg", "2"}}},
        {inputs("level23-flick.txt"), {"Level23", kStart, nullptr, 300}, {{0, Kind::Shown, "restBut"}}},
        {inputs("level26-test-without-scope.txt"), {"Level26", kStart, nullptr, 120},
         {{0, Kind::Shown, "weaponWarning"}, {0, Kind::Hidden, "scope1"}}},
        {inputs("level26-two-kinds.txt"), {"Level26", kStart, nullptr, 170},
         {{20, Kind::Shown, "scopesPanel"}, {20, Kind::Hidden, "recoilPanel"}, {60, Kind::Hidden, "scopesPanel"},
          {60, Kind::Shown, "buttonsPanel"}, {100, Kind::Shown, "damagePanel"}, {0, Kind::Hidden, "damagePanel"},
          {0, Kind::Shown, "buttonsPanel"}}},
        {inputs("level27-range-skip.txt"), {"Level27", "5", nullptr, 200}, {{0, Kind::Level, nullptr, "Level26"}}},
        {inputs("level27-tutorial.txt"), {"Level27", kStart, nullptr, 420}, {{0, Kind::Level, nullptr, "Level28"}}},
        {inputs("level29-map.txt"), {"Level29", kStart, nullptr, 200},
         {{0, Kind::Level, nullptr, "Level31"}, {0, Kind::Paused, nullptr, "no"}}},
        {inputs("level30-gunman.txt"), {"Level30", kStart, nullptr, 200}, {{0, Kind::Won, nullptr}}},
        {inputs("level31-hook.txt"), {"Level31", kStart, nullptr, 160}, {{0, Kind::Won, nullptr}}},
        {inputs("level33-rifle.txt"), {"Level33", kStart, nullptr, 160}, {{0, Kind::Won, nullptr}}},
        {inputs("level34-hook-early.txt"), {"Level34", kStart, nullptr, 400}, {{0, Kind::Lost, nullptr}}},
        {"tests/data/level32-marker.txt", {"Level32", kStart, nullptr, 120},
         {{0, Kind::Frame, "ammIc", "2"}, {0, Kind::Shown, "aimL1"}}},
        {inputs("map-component-warning.txt"), {"LevelScreen", kStart, nullptr, 80}, {{0, Kind::Shown, "componentWarning"}}},
    };
    return table;
}

std::string rowName(const Row& row) { return row.script.substr(row.script.rfind('/') + 1); }

class RecordedInputReachesTest : public PlayedRunTest, public ::testing::WithParamInterface<Row> {
protected:
    // What the mission sent, counted on the stage (the level's commands bubble up to it).
    struct Sent : platform::Object {
        int won = 0, lost = 0;
        void onWon(platform::Event&) { ++won; }
        void onLost(platform::Event&) { ++lost; }
    };

    // Whether the reach holds now, and what stands there instead when it does not.
    bool holds(const Reach& reach, const Sent& sent, const test_support::TraceCapture& trace, std::string& seen) {
        const auto piece = reach.path ? findPiece(stage, reach.path) : nullptr;
        auto describe = [&](const platform::Ref<platform::DisplayObject>& p) {
            std::ostringstream out;
            if (!p) return std::string("not there");
            const auto box = p->getBounds(stage.get());
            out << (shown(*p) ? "shown" : "not shown") << " at " << box.x << "," << box.y << " " << box.width << "x"
                << box.height;
            return out.str();
        };
        switch (reach.kind) {
        case Kind::Won:
            seen = "won " + std::to_string(sent.won) + ", lost " + std::to_string(sent.lost);
            return sent.won > 0 && sent.lost == 0;
        case Kind::Lost:
            seen = "won " + std::to_string(sent.won) + ", lost " + std::to_string(sent.lost);
            return sent.lost > 0 && sent.won == 0;
        case Kind::Shown:
            seen = describe(piece);
            return piece && shown(*piece);
        case Kind::Hidden:
            seen = describe(piece);
            return !piece || !shown(*piece);
        case Kind::Frame:
        case Kind::Label: {
            auto clip = platform::as<platform::MovieClip>(piece);
            if (!clip) {
                seen = "no clip";
                return false;
            }
            seen = "frame " + std::to_string(clip->currentFrame()) + " \"" + clip->currentLabel() + "\"";
            return reach.kind == Kind::Frame ? clip->currentFrame() == std::stoi(reach.value)
                                             : clip->currentLabel() == reach.value;
        }
        case Kind::Text: {
            auto field = platform::as<platform::TextField>(piece);
            seen = field ? "\"" + field->text() + "\"" : "no text field";
            return field && field->text() == reach.value;
        }
        case Kind::Meets: {
            const auto other = findPiece(stage, reach.value);
            seen = std::string(reach.path) + " " + describe(piece) + ", " + reach.value + " " + describe(other);
            return piece && other && shown(*piece) && shown(*other) &&
                   piece->getBounds(stage.get()).intersects(other->getBounds(stage.get()));
        }
        case Kind::Traced:
            seen = trace.lines().empty() ? "no trace" : "last trace: " + trace.lines().back();
            return trace.contains(reach.value);
        case Kind::Counted: {
            const auto* counter = main::ach::find(reach.path);
            seen = counter ? "at " + std::to_string(counter->cntCur) : "no such counter";
            return counter && counter->cntCur == std::stoi(reach.value);
        }
        case Kind::Level: {
            const auto level = shell && shell->gameSprite ? shell->gameSprite->physicsGame->levelArt : nullptr;
            seen = level ? level->className() : "no level";
            return level && level->className() == reach.value;
        }
        case Kind::Paused: {
            seen = game::HUD::_paused ? "open" : "shut";
            return game::HUD::_paused == (std::string(reach.value) == "yes");
        }
        }
        return false;
    }
};

TEST_P(RecordedInputReachesTest, TheInputReachesWhatItsHeaderSays) {
    const Row& row = GetParam();
    PlayedRun run = row.run;
    run.script = row.script.c_str();
    game::HUD::_paused = false;  // shared by every display, and by the runs before
    test_support::TraceCapture trace;
    begin(run);
    auto sent = platform::make<Sent>();
    stage->addEventListener("levelCompleteScreen", platform::listener(sent.get(), &Sent::onWon));
    stage->addEventListener("endGame", platform::listener(sent.get(), &Sent::onLost));
    std::vector<bool> checked(row.reaches.size(), false);
    play(run, [&](int frame) {
        for (std::size_t k = 0; k < row.reaches.size(); ++k) {
            const Reach& reach = row.reaches[k];
            if ((reach.frame ? reach.frame : run.frames) != frame) continue;
            checked[k] = true;
            std::string seen;
            EXPECT_TRUE(holds(reach, *sent, trace, seen))
                << "frame " << frame << ": " << (reach.path ? reach.path : "") << (reach.value ? " " : "")
                << (reach.value ? reach.value : "") << " not reached (" << seen << ")";
        }
    });
    for (std::size_t k = 0; k < checked.size(); ++k) EXPECT_TRUE(checked[k]) << "reach " << k << " past the run's end";
}

INSTANTIATE_TEST_SUITE_P(RecordedInputs, RecordedInputReachesTest, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = rowName(info.param);
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace levels::testing
