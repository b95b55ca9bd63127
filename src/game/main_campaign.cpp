// Main: the commands that start, continue and record the two campaigns and load levels.
#include <string>

#include "game/game_logic.h"
#include "game/main.h"
#include "game/screen_access.h"
#include "game/screen_interfaces.h"
#include "platform/core/trace.h"

namespace game {

void Main::ensureGameState() {
    if (gameSprite) {
        platform::trace(kTag, "gameSprite not null");
        return;
    }
    platform::trace(kTag, "gameSprite is null");
    gameSprite = platform::make<GameLogic>();
    insertBelowCutscene(gameSprite);
}

void Main::setCampaign(bool mainCampaign) {
    IN_GAME = mainCampaign;
    IN_DLC = !mainCampaign;
    GameLogic::IN_GAME = mainCampaign;
    GameLogic::IN_DLC = !mainCampaign;
}

void Main::startNewGame(platform::Event&) {
    setCampaign(true);
    ensureGameState();
    introScreen->setVisible(true);
    gameSprite->_levelPassed = 0;
    gameSprite->_personBuy = 0;
    GameLogic::setMoney(GameLogic::kStartMoney);
    shared->clear();
    shared->flush();
    if (gameSprite->_levelPassed == 0) screenApi<IntroScreenApi>(introScreen, "the cutscene screen").showIntro(1);
}

void Main::startNewGameDLC(platform::Event&) {
    setCampaign(false);
    ensureGameState();
    introScreen->setVisible(true);
    gameSprite->_levelPassedDLC = 0;
    sharedDLC->clear();
    sharedDLC->flush();
    screenApi<IntroScreenApi>(introScreen, "the cutscene screen").showIntro(7);
}

void Main::continueGame(platform::Event&) {
    setCampaign(true);
    ensureGameState();
    // The hub asks for its cutscene as it is built, so the cutscene screen is put away before
    // the load, never after: a cutscene that starts there plays to its end.
    putAwayCutscene();
    gameSprite->continueGame();
}

void Main::continueGameDLC(platform::Event& event) {
    setCampaign(false);
    ensureGameState();
    gameSprite->continueGameDLC();
    putAwayCutscene();
    showLevelScreenDLC(event);
}

void Main::startAtLevel(int n) {
    // From its map on, a level belongs to the extra campaign: its title cards and results are that
    // campaign's, as when the player comes to it from the menu.
    setCampaign(n < kExtraMapLevel);
    ensureGameState();
    gameSprite->restoreProgress();
    putAwayCutscene();  // the opening cutscene of start-up, and before the load as in continueGame
    gameSprite->_level = n;
    gameSprite->loadNewLevel(false, false);
}

void Main::startGameAfterIntro(platform::Event&) { state().startNewGame(); }
void Main::startDLCAfterIntro(platform::Event&) { state().startDLC(); }

void Main::person1Buy(platform::Event&) {
    platform::trace(kTag, "pers1Buy");
    state()._personBuy = 1;
}

void Main::startLevel(int n) {
    GameLogic& game = state();
    game._level = n;
    game.loadNewLevel(true, false);
}

void Main::levelPassed(int step, bool extra, platform::Event& event) {
    if (!resultGate_.admit(ResultGate::Result::Passed, dynamic_cast<platform::DisplayObject*>(event.target()), event.type())) return;
    if (extra) {
        state()._levelPassedDLC = step;
        sharedDLC->data().set("_levelPassedDLC", step);
        sharedDLC->flush();
    } else {
        state()._levelPassed = step;
        shared->data().set("_levelPassed", step);
        shared->flush();
    }
}

void Main::hideAllLevels(platform::Event&) {
    for (auto& flag : mapButtonVis) flag = std::int32_t{0};
}

void Main::showMapButton(int index) { mapButtonVis[index] = std::int32_t{1}; }

}  // namespace game
