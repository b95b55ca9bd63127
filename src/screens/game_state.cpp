#include "screens/game_state.h"

namespace screens {

namespace {
std::int64_t money_ = 400;
bool inMainCampaign_ = true;
double buttonOffsetX_ = 0;
bool censor_ = false;
}  // namespace

std::int64_t GameState::money() { return money_; }
void GameState::setMoney(std::int64_t value) { money_ = value; }
bool GameState::inMainCampaign() { return inMainCampaign_; }
void GameState::setInMainCampaign(bool value) { inMainCampaign_ = value; }
double GameState::buttonOffsetX() { return buttonOffsetX_; }
void GameState::setButtonOffsetX(double value) { buttonOffsetX_ = value; }
bool GameState::censor() { return censor_; }
void GameState::setCensor(bool value) { censor_ = value; }

}  // namespace screens
