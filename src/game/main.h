#pragma once
// Main: the document class. Made once by the application (class name "Main") and added to the
// stage; it opens the saved progress, creates the cutscene screen, the border frame and the
// achievement pop-up, starts the services, and then only reacts to the command events that
// bubble up to it from screens, heads-up displays and levels (events/command_routes.h).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/result_gate.h"
#include "platform/core/value.h"
#include "platform/display/sprite.h"
#include "platform/events/event.h"
#include "platform/saves/shared_object.h"

namespace game {

class GameLogic;

class Main : public platform::Sprite {
public:
    static constexpr const char* kTag = "MAIN";
    // Map buttons: race, casino, then level 1 .. 28.
    static constexpr int kMapButtons = 30;
    // The extra campaign's map; its missions are the levels after it.
    static constexpr int kExtraMapLevel = 29;
    // Where the achievement pop-up (254 x 48) shows: along the top, left of the sniper levels'
    // wind read-out, which the tall phone moves to x 322; below a talk panel that the screen
    // shows there (a tutor's questions and captions), kAchievementPopupGap under it.
    static constexpr double kAchievementPopupX = 40;
    static constexpr double kAchievementPopupY = 7;
    static constexpr double kAchievementPopupGap = 4;

    Main();
    ~Main() override;

    platform::Ref<platform::DisplayObject> borderScreen;
    platform::Ref<platform::DisplayObject> introScreen;
    platform::Ref<platform::DisplayObject> achInfoClip;
    platform::Ref<platform::DisplayObject> startScreen, levelScreen, levelScreenDLC, raceScreen, casinoScreen,
        titleScreen, warningScreen, achScreenMC, levelCompleteScreen, gameOverScreen, dlcScreen1MC, dlcScreen2MC,
        dlcScreen3MC;
    platform::Ref<GameLogic> gameSprite;
    platform::Ref<platform::SharedObject> shared, sharedDLC, sharedOptions;

    bool INTRO_4_IS_SHOWN = false, INTRO_5_IS_SHOWN = false, INTRO_6_IS_SHOWN = false;
    bool INTRO_8_IS_SHOWN = false, INTRO_9_IS_SHOWN = false;
    bool IPAD_MODE = false;
    bool IPHONE5_MODE = false;
    bool IN_GAME = false;
    bool IN_DLC = false;
    // Stakes of the driving race, the betting race, the coin game and the dice game. Signed
    // 64-bit: all money arithmetic is done in 64 bits and clamped to the 32-bit money range.
    std::int64_t betRacOne = 0, betRacTwo = 0, betCasOne = 0, betCasTwo = 0;
    // Map button visibility, read for truth: [0] race, [1] casino, [1 + n] level n.
    std::array<platform::Value, kMapButtons> mapButtonVis{};

    void init();
    void createScreens();
    // Puts the pop-up at its place, or below the talk panels that would lie under it there.
    void placeAchievementPopup();
    void handleActivate();
    void handleDeactivate();

    // Tries one level alone: the continue's set-up from the save, in the campaign the level
    // belongs to, then level n loaded without its title card (as a restart loads it), the
    // cutscene screen hidden.
    void startAtLevel(int n);

    // The name of the handler that ran for the last command (diagnostics and tests).
    const std::string& lastHandler() const { return lastHandler_; }
    // Runs the handler named by the command table for an event that reached Main.
    void route(platform::Event& event);

    // --- screens ---
    void showAchScreen(platform::Event&);
    void closeAchScreen(platform::Event&);
    void showHUD(platform::Event&);
    void hideHUD(platform::Event&);
    void showRaceHUD(platform::Event&);
    void hideRaceHUD(platform::Event&);
    void showLevelCompleteScreen(platform::Event&);
    void closeLevelCompleteScreen(platform::Event&);
    void levelNext(platform::Event&);
    void showGameOverScreen(platform::Event&);
    void closeGameOverScreen(platform::Event&);
    void resumeGame(platform::Event&);
    void pauseGame(platform::Event&);
    void resetLevel(platform::Event&);
    void closeTargetScreen(platform::Event&);
    void hideStartScreen(platform::Event&);
    void showScreenDLC(int n);
    void closeScreenDLC(int n);
    void showStartScreen(platform::Event&);
    void showWarningScreen(platform::Event&);
    void closeWarningScreen(platform::Event&);
    void showTitleScreen(platform::Event&);
    void closeTitleScreen(platform::Event&);
    void showTutorTitleScreen(platform::Event&);
    void showIntroScreen(platform::Event&);
    // Cutscenes 2 .. 6, 8, 9 and 99 (the credits) on the cutscene screen.
    void showIntro(int n);
    void intro1Finished(platform::Event&);
    void titleFinished(platform::Event&);
    void showLevelScreen(platform::Event&);
    void closeLevelScreen(platform::Event&);
    void checkAchDLC(platform::Event&);
    void showLevelScreenDLC(platform::Event&);
    void closeLevelScreenDLC(platform::Event&);

    // --- bets ---
    void showRaceScreen(platform::Event&);
    void closeRaceScreen(platform::Event&);
    void showRaceScr();
    void showCasScr();
    void checkRace(platform::Event&);
    void checkRaceBet(platform::Event&);
    void checkCasino(platform::Event&);
    void checkCasinoBet(platform::Event&);
    void showCasinoScreen(platform::Event&);
    void closeCasinoScreen(platform::Event&);
    enum class BetGame { DrivingRace, BettingRace, CoinGame, DiceGame };
    void settleWin(BetGame game);
    void settleLoss(BetGame game);

    // --- campaign ---
    void startNewGame(platform::Event&);
    void startNewGameDLC(platform::Event&);
    void continueGame(platform::Event&);
    void continueGameDLC(platform::Event&);
    void startGameAfterIntro(platform::Event&);
    void startDLCAfterIntro(platform::Event&);
    void person1Buy(platform::Event&);
    void startLevel(int n);
    // step 1 .. 20 of the main campaign, or 1 .. 5 of the extra campaign.
    void levelPassed(int step, bool extra, platform::Event& event);
    void hideAllLevels(platform::Event&);
    // index 0 race, 1 casino, 1 + n level n.
    void showMapButton(int index);

    // The rule that a level's first result wins.
    ResultGate& resultGate() { return resultGate_; }

    std::string className() const override { return "Main"; }

private:
    using Handler = std::function<void(Main&, platform::Event&)>;
    static const std::unordered_map<std::string_view, Handler>& handlers();

    // Creates a screen by class name and inserts it directly below the cutscene screen.
    platform::Ref<platform::DisplayObject> insertScreen(std::string_view className);
    void insertBelowCutscene(const platform::Ref<platform::DisplayObject>& screen);
    void removeScreen(platform::Ref<platform::DisplayObject>& field);
    void ensureGameState();
    void setCampaign(bool mainCampaign);
    void playCutscene(int n);
    // Hides the cutscene screen and drops whatever cutscene it still plays, so that nothing
    // plays on hidden; a cutscene asked for afterwards shows it again.
    void putAwayCutscene();
    // One-time cutscene n: plays it once, remembers it in memory and in its store.
    void playOnce(int n, bool& shownFlag, const platform::Ref<platform::SharedObject>& store);
    void openExtraMap();
    void openBettingScreen(BetGame game, bool updateMoney);
    platform::Ref<platform::DisplayObject>& bettingField(BetGame game);
    std::int64_t stakeOf(BetGame game) const;
    void grantCredit(std::int32_t amount);
    void storeMoney();
    GameLogic& state();

    std::string lastHandler_;
    ResultGate resultGate_;
};

}  // namespace game
