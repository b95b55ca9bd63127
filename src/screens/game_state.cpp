/*
 * Forwards each getter and setter to GameLogic or Utilities and keeps no copy, so a read gives the
 * current value.
 */
#include "screens/game_state.h"

#include "game/game_logic.h"
#include "game/utilities.h"

namespace screens {

std::int64_t GameState::money() { return game::GameLogic::_money; }
// Goes through GameLogic's own setter, while the other three setters assign the static field
// directly.
void GameState::setMoney(std::int64_t value) { game::GameLogic::setMoney(value); }
bool GameState::inMainCampaign() { return game::GameLogic::IN_GAME; }
void GameState::setInMainCampaign(bool value) { game::GameLogic::IN_GAME = value; }
double GameState::buttonOffsetX() { return game::Utilities::_buttOffsetX; }
void GameState::setButtonOffsetX(double value) { game::Utilities::_buttOffsetX = value; }
bool GameState::censor() { return game::Utilities::_CENSOR; }
void GameState::setCensor(bool value) { game::Utilities::_CENSOR = value; }

}  // namespace screens
