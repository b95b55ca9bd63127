#pragma once
// Recording stand-ins for the screens and levels that the shell creates by class name.
// StandIns registers them under the real names; this test program links no real screen or
// level, and the game binary registers only real classes.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "events/game_event.h"
#include "game/level_interfaces.h"
#include "game/screen_interfaces.h"
#include "kit/world.h"
#include "platform/core/class_registry.h"
#include "platform/display/movie_clip.h"

namespace game::testing {

// Every call a stand-in receives, in order: "Level21.create", "TitleScreen.showTitle(7)".
inline std::vector<std::string>& callLog() {
    // A static inside an inline function is one object for the whole program, so every source file
    // that includes this header reads and clears the same log.
    static std::vector<std::string> log;
    return log;
}

// Implements all the level interfaces at once, so a cast to any of them succeeds whichever level
// number the name carries.
class StandInLevel : public kit::World,
                     public TitleHeldLevel,
                     public CarChoiceLevel,
                     public CoinChoiceLevel,
                     public PersonAwareLevel,
                     public ProgressAwareLevel,
                     public HubLevel {
public:
    explicit StandInLevel(std::string name) : name_(std::move(name)) {}
    void startLevel() override { callLog().push_back(name_ + ".startLevel"); }
    void checkPerson(std::int32_t v) override { callLog().push_back(name_ + ".checkPerson(" + std::to_string(v) + ")"); }
    void checkLevel(std::int32_t v) override { callLog().push_back(name_ + ".checkLevel(" + std::to_string(v) + ")"); }
    // The base version still runs because this is a working world as well as a recorder. The entry
    // is added only after it returns.
    void create() override {
        kit::World::create();
        callLog().push_back(name_ + ".create");
    }
    // Sends a command from inside the level, as a mission does.
    void send(const std::string& command) { dispatchEvent(platform::make<events::GameEvent>(command)); }
    // Returns the registered name, so code that compares class names sees "Level21" and not the
    // C++ type.
    std::string className() const override { return name_; }

private:
    std::string name_;
};

// One screen class for every screen name: it answers to every screen interface and logs.
class StandInScreen : public platform::MovieClip,
                      public IntroScreenApi,
                      public TitleScreenApi,
                      public BlackCoverScreen,
                      public StartScreenApi,
                      public LevelMapApi,
                      public ResultScreenApi,
                      public BettingScreenApi,
                      public ExtraLevelMapApi {
public:
    // Both clips exist before this body runs, made by their member initialisers. They begin
    // stopped and hidden so that a later play or show can be told from the starting state.
    explicit StandInScreen(std::string name) : name_(std::move(name)) {
        talking->stop();
        home->setVisible(false);
    }
    void showIntro(std::int32_t n) override { log("showIntro(" + std::to_string(n) + ")"); }
    void stopIntro() override { log("stopIntro"); }
    void showTitle(std::int32_t k) override { log("showTitle(" + std::to_string(k) + ")"); }
    void clearBlackScreen() override { log("clearBlackScreen"); }
    void checkButtons() override { log("checkButtons"); }
    void hideAllLevels() override { log("hideAllLevels"); }
    void showLevelRace() override { log("showLevelRace"); }
    void showLevelCasino() override { log("showLevelCasino"); }
    void showLevel(std::int32_t n) override { log("showLevel(" + std::to_string(n) + ")"); }
    void playAnim() override { log("playAnim"); }
    std::int64_t stakeOne() const override { return stakes[0]; }
    std::int64_t stakeTwo() const override { return stakes[1]; }
    // Choices are numbered from 1: choiceSelected(4) reads choices[3]. For 0 or 5 the range test
    // ends the expression with false before the array is touched.
    bool choiceSelected(std::int32_t n) const override { return n >= 1 && n <= 4 && choices[n - 1]; }
    void updateMoneyTxt() override { log("updateMoneyTxt"); }
    platform::Ref<platform::MovieClip> talkingClip() const override { return talking; }
    platform::Ref<platform::DisplayObject> homeButtonClip() const override { return home; }
    void checkAch() override { log("checkAch"); }
    platform::Ref<platform::MovieClip> talking = platform::make<platform::MovieClip>();
    platform::Ref<platform::MovieClip> home = platform::make<platform::MovieClip>();
    void send(const std::string& command) { dispatchEvent(platform::make<events::GameEvent>(command)); }
    std::string className() const override { return name_; }

    // What the next betting screen offers (set by a test before the screen is made).
    static inline std::int64_t stakes[2] = {0, 0};
    // Static because a test has no screen object yet when it sets them. The values last until they
    // are written again, even into the next test of the same process.
    static inline bool choices[4] = {false, false, false, false};

private:
    void log(const std::string& call) { callLog().push_back(name_ + "." + call); }
    std::string name_;
};

inline const std::vector<std::string>& screenNames() {
    static const std::vector<std::string> names = {
        "IntroScreen", "TitleScreen", "StartScreen", "NewGameWarningScreen", "LevelScreen", "LevelScreenDLC",
        "dlcScreen1", "dlcScreen2", "dlcScreen3", "LevelCompleteScreen", "GameOverScreen",
        "RaceSelectScreen", "CasinoSelectScreen", "paperBankCreditOnceMC"};
    return names;
}

class StandIns {
public:
    StandIns() {
        callLog().clear();
        auto& registry = platform::ClassRegistry::instance();
        // Gives "Level1" to "Level34", without zero padding. Each factory captures its own copy of
        // the name, since it is called long after the loop variable is gone.
        for (int n = 1; n <= 34; ++n) {
            const std::string name = "Level" + std::to_string(n);
            registry.add(name, [name] { return platform::Ref<platform::Object>(platform::make<StandInLevel>(name)); });
        }
        for (const auto& name : screenNames()) {
            registry.add(name, [name] { return platform::Ref<platform::Object>(platform::make<StandInScreen>(name)); });
        }
    }
    // Only the log is emptied. The factories stay registered and remain usable, as they hold
    // nothing that belongs to this object.
    ~StandIns() { callLog().clear(); }
};

}  // namespace game::testing
