/*
 * Gives names to the command strings and defines the event that carries one of them from sender to
 * listener. A command is nothing but its string: the class declares no data members of its own, so
 * a number such as the level's is part of the text and not a parameter. Sender and listener
 * therefore have to agree on the exact text, while the constant's identifier is seen only by C++
 * code. The table returned by commands() joins the two spellings for code that needs to walk the
 * list at run time.
 */
#pragma once
// GameEvent: the command event. Screens, heads-up displays, levels and level objects send a
// command up the display list by dispatching a bubbling GameEvent whose type is the command
// string; the shell has one listener per command (see command_routes.h).

#include <string>
#include <vector>

#include "platform/events/event.h"

namespace events {

class GameEvent : public platform::Event {
public:
    // Static constexpr members are implicitly inline, so many source files can include this header
    // without a separate definition. They are plain char pointers: == between two of them compares
    // addresses, so go through std::string or std::string_view to compare the text.
    static constexpr const char* UPDATE = "update";
    static constexpr const char* START_GAME = "startGame";
    // The string cannot be worked out from the identifier: this one gains "New", while
    // CONTINUE_GAME_DLC below does not. Use the constant instead of spelling the command by hand.
    static constexpr const char* START_GAME_DLC = "startNewGameDLC";
    static constexpr const char* START_GAME_AFTER_INTRO = "startGameAfterIntro";
    static constexpr const char* START_DLC_AFTER_INTRO = "startDLCAfterIntro";
    static constexpr const char* CONTINUE_GAME = "continueGame";
    static constexpr const char* CONTINUE_GAME_DLC = "continueGameDLC";
    // GAME_OVER carries "endGame", so searching command text for "GameOver" finds only the closing
    // command on the next line.
    static constexpr const char* GAME_OVER = "endGame";
    static constexpr const char* GAME_OVER_CLOSE = "closeGameOverScreen";
    // "levelComplete" is also the beginning of "levelCompleteScreen", and the two are separate
    // commands. Match the whole string; a prefix test would take one for the other.
    static constexpr const char* LEVEL_COMPLETE = "levelComplete";
    static constexpr const char* GAME_COMPLETE = "gameComplete";
    static constexpr const char* LEVEL_COMPLETE_SCREEN = "levelCompleteScreen";
    static constexpr const char* LEVEL_COMPLETE_SCREEN_CLOSE = "closeLevelCompleteScreen";
    static constexpr const char* PAUSE_GAME = "pauseGame";
    // GameEvent adds no field that names a screen, so the string alone does not tell a listener
    // which one is meant.
    static constexpr const char* DESTROY_SCREEN = "destroyTargetScreen";
    static constexpr const char* LEVEL_NEXT = "levelNext";
    static constexpr const char* SHOW_ACH_SCREEN = "showAchScreen";
    static constexpr const char* CLOSE_ACH_SCREEN = "closeAchScreen";
    static constexpr const char* SHOW_BONUS_CONTENT = "showBonusContent";
    static constexpr const char* RESUME_GAME = "resumeGame";
    static constexpr const char* SHOW_HELP_SCREEN = "showHelpScreen";
    // The start screen pairs "show" with "hide", whereas the title, warning and ach screens pair
    // "show" with "close". A closing command cannot be formed by swapping one fixed word.
    static constexpr const char* HIDE_START_SCREEN = "hideStartScreen";
    static constexpr const char* SHOW_WARNING_SCREEN = "showWarningScreen";
    static constexpr const char* CLOSE_WARNING_SCREEN = "closeWarningScreen";
    // Identifier and string order their words differently: SHOW_DLC_SCREEN_1 is "showScreenDLC1",
    // with the number directly after DLC. The closing commands below follow the same pattern.
    static constexpr const char* SHOW_DLC_SCREEN_1 = "showScreenDLC1";
    static constexpr const char* SHOW_DLC_SCREEN_2 = "showScreenDLC2";
    static constexpr const char* SHOW_DLC_SCREEN_3 = "showScreenDLC3";
    static constexpr const char* CLOSE_DLC_SCREEN_1 = "closeScreenDLC1";
    static constexpr const char* CLOSE_DLC_SCREEN_2 = "closeScreenDLC2";
    static constexpr const char* CLOSE_DLC_SCREEN_3 = "closeScreenDLC3";
    // "checkCasino" and "checkRace" are prefixes of the separate commands "checkCasinoBet" and
    // "checkRaceBet" further down.
    static constexpr const char* CHECK_CASINO = "checkCasino";
    static constexpr const char* CHECK_RACE = "checkRace";
    static constexpr const char* SHOW_START_SCREEN = "showStartScreen";
    static constexpr const char* SHOW_COMICS_SCREEN = "showComicsScreen";
    static constexpr const char* SHOW_TITLE_SCREEN = "showTitleScreen";
    static constexpr const char* CLOSE_TITLE_SCREEN = "closeTitleScreen";
    static constexpr const char* SHOW_TUTOR_TITLE_SCREEN = "showTutorTitleScreen";
    static constexpr const char* SHOW_INTRO_SCREEN = "showIntroScreen";
    // The numbers run 2 to 6, then 8 and 9. Code that builds "showIntro" plus a number would
    // produce strings for 1 and 7 that have no constant here.
    static constexpr const char* SHOW_INTRO_2 = "showIntro2";
    static constexpr const char* SHOW_INTRO_3 = "showIntro3";
    static constexpr const char* SHOW_INTRO_4 = "showIntro4";
    static constexpr const char* SHOW_INTRO_5 = "showIntro5";
    static constexpr const char* SHOW_INTRO_6 = "showIntro6";
    static constexpr const char* SHOW_INTRO_8 = "showIntro8";
    static constexpr const char* SHOW_INTRO_9 = "showIntro9";
    // In these four the string is shorter than the identifier, so compare with the constant's
    // value and not with its name.
    static constexpr const char* SHOW_CHARTBOOST_ADS = "showChartAds";
    static constexpr const char* SHOW_CHARTBOOST_MORE = "showChartMore";
    static constexpr const char* CACHE_CHARTBOOST_ADS = "cacheChartAds";
    static constexpr const char* CACHE_CHARTBOOST_MORE = "cacheChartMore";
    static constexpr const char* SHOW_INTRO_CREDITS = "showIntroCredits";
    static constexpr const char* INTRO_1_FINISHED = "intro1Finished";
    static constexpr const char* TITLE_FINISHED = "titleFinished";
    // The numbers run from 1 to 28 and from 30 to 34. "startLevel1" is a prefix of "startLevel10"
    // to "startLevel19", so only a comparison of the whole string tells them apart.
    static constexpr const char* START_LEVEL_1 = "startLevel1";
    static constexpr const char* START_LEVEL_2 = "startLevel2";
    static constexpr const char* START_LEVEL_3 = "startLevel3";
    static constexpr const char* START_LEVEL_4 = "startLevel4";
    static constexpr const char* START_LEVEL_5 = "startLevel5";
    static constexpr const char* START_LEVEL_6 = "startLevel6";
    static constexpr const char* START_LEVEL_7 = "startLevel7";
    static constexpr const char* START_LEVEL_8 = "startLevel8";
    static constexpr const char* START_LEVEL_9 = "startLevel9";
    static constexpr const char* START_LEVEL_10 = "startLevel10";
    static constexpr const char* START_LEVEL_11 = "startLevel11";
    static constexpr const char* START_LEVEL_12 = "startLevel12";
    static constexpr const char* START_LEVEL_13 = "startLevel13";
    static constexpr const char* START_LEVEL_14 = "startLevel14";
    static constexpr const char* START_LEVEL_15 = "startLevel15";
    static constexpr const char* START_LEVEL_16 = "startLevel16";
    static constexpr const char* START_LEVEL_17 = "startLevel17";
    static constexpr const char* START_LEVEL_18 = "startLevel18";
    static constexpr const char* START_LEVEL_19 = "startLevel19";
    static constexpr const char* START_LEVEL_20 = "startLevel20";
    static constexpr const char* START_LEVEL_21 = "startLevel21";
    static constexpr const char* START_LEVEL_22 = "startLevel22";
    static constexpr const char* START_LEVEL_23 = "startLevel23";
    static constexpr const char* START_LEVEL_24 = "startLevel24";
    static constexpr const char* START_LEVEL_25 = "startLevel25";
    static constexpr const char* START_LEVEL_26 = "startLevel26";
    static constexpr const char* START_LEVEL_27 = "startLevel27";
    static constexpr const char* START_LEVEL_28 = "startLevel28";
    // There is no constant for 29: a loop over the level numbers has to skip it, or it sends
    // "startLevel29", which is not in this list.
    static constexpr const char* START_LEVEL_30 = "startLevel30";
    static constexpr const char* START_LEVEL_31 = "startLevel31";
    static constexpr const char* START_LEVEL_32 = "startLevel32";
    static constexpr const char* START_LEVEL_33 = "startLevel33";
    static constexpr const char* START_LEVEL_34 = "startLevel34";
    static constexpr const char* HIDE_ALL_LEVELS = "hideAllLevels";
    // Shares the start "showLevel" with the numbered commands, as "showLevelCasino" and
    // "showLevelScreen" do. Code that cuts off that start and reads a number must expect text
    // there too.
    static constexpr const char* SHOW_LEVEL_RACE = "showLevelRace";
    // The 2 stands before "Screen" in the string but after SCREEN in the identifier. The casino
    // counterparts further down keep it after "Screen", as in "showCasinoScreen2Win", so the two
    // families cannot share one text pattern.
    static constexpr const char* SHOW_RACE_SCREEN2_WIN = "showRace2ScreenWin";
    static constexpr const char* SHOW_RACE_SCREEN2_LOSE = "showRace2ScreenLose";
    static constexpr const char* SHOW_RACE_SCREEN_WIN = "showRaceScreenWin";
    static constexpr const char* SHOW_RACE_SCREEN_LOSE = "showRaceScreenLose";
    static constexpr const char* CHECK_RACE_BET = "checkRaceBet";
    static constexpr const char* CHECK_CASINO_BET = "checkCasinoBet";
    static constexpr const char* SHOW_LEVEL_CASINO = "showLevelCasino";
    // This series ends at 28, so START_LEVEL_30 to START_LEVEL_34 have no numbered show command to
    // match.
    static constexpr const char* SHOW_LEVEL_1 = "showLevel1";
    static constexpr const char* SHOW_LEVEL_2 = "showLevel2";
    static constexpr const char* SHOW_LEVEL_3 = "showLevel3";
    static constexpr const char* SHOW_LEVEL_4 = "showLevel4";
    static constexpr const char* SHOW_LEVEL_5 = "showLevel5";
    static constexpr const char* SHOW_LEVEL_6 = "showLevel6";
    static constexpr const char* SHOW_LEVEL_7 = "showLevel7";
    static constexpr const char* SHOW_LEVEL_8 = "showLevel8";
    static constexpr const char* SHOW_LEVEL_9 = "showLevel9";
    static constexpr const char* SHOW_LEVEL_10 = "showLevel10";
    static constexpr const char* SHOW_LEVEL_11 = "showLevel11";
    static constexpr const char* SHOW_LEVEL_12 = "showLevel12";
    static constexpr const char* SHOW_LEVEL_13 = "showLevel13";
    static constexpr const char* SHOW_LEVEL_14 = "showLevel14";
    static constexpr const char* SHOW_LEVEL_15 = "showLevel15";
    static constexpr const char* SHOW_LEVEL_16 = "showLevel16";
    static constexpr const char* SHOW_LEVEL_17 = "showLevel17";
    static constexpr const char* SHOW_LEVEL_18 = "showLevel18";
    static constexpr const char* SHOW_LEVEL_19 = "showLevel19";
    static constexpr const char* SHOW_LEVEL_20 = "showLevel20";
    static constexpr const char* SHOW_LEVEL_21 = "showLevel21";
    static constexpr const char* SHOW_LEVEL_22 = "showLevel22";
    static constexpr const char* SHOW_LEVEL_23 = "showLevel23";
    static constexpr const char* SHOW_LEVEL_24 = "showLevel24";
    static constexpr const char* SHOW_LEVEL_25 = "showLevel25";
    static constexpr const char* SHOW_LEVEL_26 = "showLevel26";
    static constexpr const char* SHOW_LEVEL_27 = "showLevel27";
    static constexpr const char* SHOW_LEVEL_28 = "showLevel28";
    // Here the number stands inside the string, as in "level10Passed", and not at its end as in
    // the start and show series.
    static constexpr const char* LEVEL_1_PASSED = "level1Passed";
    static constexpr const char* LEVEL_2_PASSED = "level2Passed";
    static constexpr const char* LEVEL_3_PASSED = "level3Passed";
    static constexpr const char* LEVEL_4_PASSED = "level4Passed";
    static constexpr const char* LEVEL_5_PASSED = "level5Passed";
    // These exist for levels 1 to 5 only. Each begins with the full text of its plain counterpart,
    // so testing whether a command starts with "level1Passed" would also accept "level1PassedDLC".
    static constexpr const char* LEVEL_1_PASSED_DLC = "level1PassedDLC";
    static constexpr const char* LEVEL_2_PASSED_DLC = "level2PassedDLC";
    static constexpr const char* LEVEL_3_PASSED_DLC = "level3PassedDLC";
    static constexpr const char* LEVEL_4_PASSED_DLC = "level4PassedDLC";
    static constexpr const char* LEVEL_5_PASSED_DLC = "level5PassedDLC";
    // Continues the plain series after the DLC group and ends at 20, while the start and show
    // series go further.
    static constexpr const char* LEVEL_6_PASSED = "level6Passed";
    static constexpr const char* LEVEL_7_PASSED = "level7Passed";
    static constexpr const char* LEVEL_8_PASSED = "level8Passed";
    static constexpr const char* LEVEL_9_PASSED = "level9Passed";
    static constexpr const char* LEVEL_10_PASSED = "level10Passed";
    static constexpr const char* LEVEL_11_PASSED = "level11Passed";
    static constexpr const char* LEVEL_12_PASSED = "level12Passed";
    static constexpr const char* LEVEL_13_PASSED = "level13Passed";
    static constexpr const char* LEVEL_14_PASSED = "level14Passed";
    static constexpr const char* LEVEL_15_PASSED = "level15Passed";
    static constexpr const char* LEVEL_16_PASSED = "level16Passed";
    static constexpr const char* LEVEL_17_PASSED = "level17Passed";
    static constexpr const char* LEVEL_18_PASSED = "level18Passed";
    static constexpr const char* LEVEL_19_PASSED = "level19Passed";
    static constexpr const char* LEVEL_20_PASSED = "level20Passed";
    static constexpr const char* PERSON_1_BUY = "person1Buy";
    static constexpr const char* RESET_LEVEL = "resetLevel";
    static constexpr const char* SHOW_RACE_SCREEN = "showRaceScreen";
    static constexpr const char* CLOSE_RACE_SCREEN = "closeRaceScreen";
    static constexpr const char* SHOW_CASINO_SCREEN = "showCasinoScreen";
    static constexpr const char* CLOSE_CASINO_SCREEN = "closeCasinoScreen";
    static constexpr const char* SHOW_CASINO_SCREEN_WIN = "showCasinoScreenWin";
    static constexpr const char* SHOW_CASINO_SCREEN_LOSE = "showCasinoScreenLose";
    static constexpr const char* SHOW_CASINO_SCREEN2_WIN = "showCasinoScreen2Win";
    static constexpr const char* SHOW_CASINO_SCREEN2_LOSE = "showCasinoScreen2Lose";
    static constexpr const char* SHOW_LEVEL_SCREEN = "showLevelScreen";
    static constexpr const char* CLOSE_LEVEL_SCREEN = "closeLevelScreen";
    // The suffix DLC is the only difference from "showLevelScreen", and likewise for the closing
    // pair, so a prefix match would mix up the two screens.
    static constexpr const char* SHOW_LEVEL_SCREEN_DLC = "showLevelScreenDLC";
    static constexpr const char* CLOSE_LEVEL_SCREEN_DLC = "closeLevelScreenDLC";
    static constexpr const char* CHECK_ACH_DLC = "checkAchDLC";
    // A command in its own right, and also the beginning of "closeScreenDLC1" to
    // "closeScreenDLC3".
    static constexpr const char* CLOSE_SCREEN = "closeScreen";
    static constexpr const char* BILLBOARD_COMPLETE = "billboardComplete";
    // HUD stays in capitals inside these strings, unlike the usual camel case, and std::string
    // comparison is case-sensitive.
    static constexpr const char* SHOW_RACE_HUD = "showRaceHUD";
    static constexpr const char* HIDE_RACE_HUD = "hideRaceHUD";
    static constexpr const char* SHOW_HUD = "showHUD";
    static constexpr const char* HIDE_HUD = "hideHUD";

    // The third argument is accepted for the runtime's signature and ignored: a command is
    // never cancelable.
    explicit GameEvent(std::string type, bool bubbles = true, bool cancelable = false);

    // Overridden so that copying through a base reference can produce a GameEvent. The return type
    // is still the base one, so a caller that needs the derived type has to cast.
    platform::Ref<platform::Event> clone() const override;
    std::string className() const override { return "GameEvent"; }

    // One row pairs an identifier with its string, such as "GAME_OVER" with "endGame". Both
    // pointers are borrowed, so they must refer to text that outlives the table, as string
    // literals do. C++ cannot list a class's constants by itself, so a constant added above also
    // needs a row in commands().
    struct Command {
        const char* constantName;
        const char* command;
    };
    // Every command constant, in the order the class defines them.
    static const std::vector<Command>& commands();
};

}  // namespace events
