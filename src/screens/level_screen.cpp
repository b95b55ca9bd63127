/*
 * Builds the campaign map and turns taps on it into music changes and game commands. addView fills
 * levelButtons from the art, and hideAllLevels, showLevel and the tap handling rely on it being
 * filled. A tapped level is matched to its MapTarget and, for some missions, must pass a check of
 * the rifle parts in the saved game. If it may start, accept lays the cover and load sends the
 * target's commands after a delay; otherwise refuse slides in a warning.
 */
#include "screens/level_screen.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"
#include "screens/game_state.h"
#include "screens/screen_support.h"
#include "tween/callback.h"
#include "tween/easing/expo.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace screens {

using events::GameEvent;

namespace {

const platform::RegisterClass<LevelScreen> registerLevelScreen("LevelScreen");

// Each number here needs a "level_N" instance in the art and an entry in missionTargets, where a
// missing one makes the tap throw.
const std::vector<int>& buttonNumbers() {
    static const std::vector<int> numbers = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                             12, 13, 14, 15, 16, 17, 18, 19, 20, 25, 26};
    return numbers;
}

std::string buttonName(int n) { return "level_" + std::to_string(n); }

content::Requirement artRequirement() {
    content::Requirement r{.symbol = "LevelScreenArt",
                           .instances = {"MenuBut", "backButton", "casinoButton", "componentWarning", "dossierHint",
                                         "gunsHint", "moneyTxt", "raceButton"},
                           .labels = {},
                           .minimumFrames = 1,
                           .declaredBy = "screens::LevelScreen"};
    for (int n : buttonNumbers()) r.instances.push_back(buttonName(n));
    return r;
}
const content::RegisterRequirement artNeeds(artRequirement());
const content::RegisterRequirement warningNeeds({.symbol = "Tamsel2CS6_fla::componentWarningWindow_1238",
                                                 .instances = {},
                                                 .labels = {},
                                                 .minimumFrames = LevelScreen::kNoPartsWarningFrame,
                                                 .declaredBy = "screens::LevelScreen"});

// The usual target: music stops at the tap, the loader starts none, and the start command is built
// from the number, so mission 3 sends "startLevel3". strictFrame is the warning frame of a mission
// with a further demand on the rifle; 0 means there is none.
MapTarget mission(int n, bool check, int strictFrame = 0) {
    std::string start = "startLevel" + std::to_string(n);
    return {n, check, strictFrame, true, nullptr, 0,
            {GameEvent::SHOW_TITLE_SCREEN, GameEvent::HIDE_START_SCREEN, start, GameEvent::CLOSE_LEVEL_SCREEN}};
}

const std::map<int, MapTarget>& missionTargets() {
    static const std::map<int, MapTarget> targets = [] {
        std::map<int, MapTarget> t;
        for (int n : {1, 2, 4, 6, 7, 8, 9, 10, 17}) t.emplace(n, mission(n, false));
        for (int n : {3, 5, 12, 19, 20}) t.emplace(n, mission(n, true));
        t.emplace(15, mission(15, true, 1));
        t.emplace(16, mission(16, true, 2));
        t.emplace(11, mission(11, true, 3));
        t.emplace(14, mission(14, true, 4));
        // 13 and 18 send a SHOW_INTRO command in place of a start command. START_LEVEL_13 and
        // START_LEVEL_18 stand in IntroScreen's table as follow-ups of cutscenes 2 and 3.
        t.emplace(13, MapTarget{13, false, 0, false, "level6", 0.7,
                                {GameEvent::SHOW_INTRO_2, GameEvent::HIDE_START_SCREEN, GameEvent::CLOSE_LEVEL_SCREEN}});
        t.emplace(18, MapTarget{18, false, 0, true, "level10", 0.7,
                                {GameEvent::SHOW_INTRO_3, GameEvent::HIDE_START_SCREEN, GameEvent::CLOSE_LEVEL_SCREEN}});
        t.emplace(25, MapTarget{25, false, 0, true, "information", 1.3,
                                {GameEvent::HIDE_START_SCREEN, GameEvent::START_LEVEL_25, GameEvent::CLOSE_LEVEL_SCREEN}});
        t.emplace(26, MapTarget{26, false, 0, true, "weapon", 0.7,
                                {GameEvent::HIDE_START_SCREEN, GameEvent::START_LEVEL_26, GameEvent::CLOSE_LEVEL_SCREEN}});
        return t;
    }();
    return targets;
}

// These three are handed straight to accept, so their number 0 is not looked up and no rifle check
// applies. The music is not paused at the tap; for race and casino the loader replaces it.
const MapTarget kRace{0, false, 0, false, "race", 1, {GameEvent::SHOW_RACE_SCREEN, GameEvent::CLOSE_LEVEL_SCREEN}};
const MapTarget kCasino{0, false, 0, false, "casino", 0.5,
                        {GameEvent::SHOW_CASINO_SCREEN, GameEvent::CLOSE_LEVEL_SCREEN}};
const MapTarget kHome{0, false, 0, false, nullptr, 0, {GameEvent::START_LEVEL_28, GameEvent::CLOSE_LEVEL_SCREEN}};

}  // namespace

// Throws std::out_of_range for a number without an entry. The returned reference points into a
// static map, so it can be kept across the delay in accept.
const MapTarget& LevelScreen::missionTarget(int n) { return missionTargets().at(n); }

LevelScreen::LevelScreen() {
    shared = platform::SharedObject::getLocal("savegame");
    initWhenOnStage(this);
}

void LevelScreen::init() {
    stopWaitingForStage(this);
    addView();
    addButtonActions();
}

void LevelScreen::clearBlackScreen() { clearBlackCover(*this, blackScreen); }

void LevelScreen::addView() {
    view = platform::createSymbolAs<platform::Sprite>("LevelScreenArt");
    componentWarningMC = part<platform::MovieClip>(*view, "componentWarning");
    // Each frame of this clip is a different warning, so it must stand still until refuse picks
    // one.
    componentWarningMC->stop();
    moneyTxt = part<platform::TextField>(*view, "moneyTxt");
    updateMoneyTxt();
    levelButtonHomeMC = part<platform::Sprite>(*view, "MenuBut");
    raceButton = part<platform::MovieClip>(*view, "raceButton");
    casinoButton = part<platform::MovieClip>(*view, "casinoButton");
    backButton = part<platform::MovieClip>(*view, "backButton");
    dossierHint = part<platform::Sprite>(*view, "dossierHint");
    gunsHint = part<platform::Sprite>(*view, "gunsHint");
    // The hints and their children take no mouse input, so they cannot catch a tap meant for a
    // button under them.
    for (const auto& hint : {dossierHint, gunsHint}) {
        hint->setMouseEnabled(false);
        hint->setMouseChildren(false);
    }
    for (int n : buttonNumbers()) {
        auto button = part<platform::MovieClip>(*view, buttonName(n));
        levelButtons[n] = button;
        button->setMouseChildren(false);
        button->setButtonMode(true);
    }
    // Has to follow the loop above, since it reads the two shop buttons with at(), which throws
    // while they are absent.
    updateLeadHints();
    addChild(view);
}

// Shows at most one hint. A visible mission button hides both; without one, the information shop
// goes before the weapon shop, so with both shops visible only dossierHint shows. It must run
// again whenever a numbered button is shown or hidden.
void LevelScreen::updateLeadHints() {
    bool missionShown = false;
    for (const auto& [n, button] : levelButtons)
        if (n <= kLastMissionButton && button->visible()) missionShown = true;
    const bool informationShop = levelButtons.at(kInformationShopButton)->visible();
    dossierHint->setVisible(!missionShown && informationShop);
    gunsHint->setVisible(!missionShown && !informationShop && levelButtons.at(kWeaponShopButton)->visible());
}

void LevelScreen::updateMoneyTxt() { moneyTxt->setText(decimal(GameState::money()) + "$"); }

void LevelScreen::addButtonActions() {
    onClick(raceButton, this, &LevelScreen::handleRace);
    onClick(casinoButton, this, &LevelScreen::handleCasino);
    onClick(backButton, this, &LevelScreen::handleClose);
    for (int n : buttonNumbers()) onClick(levelButtons.at(n), this, &LevelScreen::handleLevel);
    onClick(levelButtonHomeMC, this, &LevelScreen::handleHomeButton);
}

// Acts at once, with neither cover nor delay, unlike the buttons that go through accept.
void LevelScreen::handleHomeButton(platform::Event&) {
    playButtonSound(kSecondary);
    changeMusic("level20", 0.7);
    sendCommands(*this, {GameEvent::SHOW_START_SCREEN, GameEvent::CLOSE_LEVEL_SCREEN});
}

// Empties the map so that the show methods can bring buttons back one by one. With both shops
// hidden, neither hint is left.
void LevelScreen::hideAllLevels() {
    raceButton->setVisible(false);
    casinoButton->setVisible(false);
    for (int n : buttonNumbers()) levelButtons.at(n)->setVisible(false);
    updateLeadHints();
}

void LevelScreen::showLevelCasino() { casinoButton->setVisible(true); }
void LevelScreen::showLevelRace() { raceButton->setVisible(true); }

void LevelScreen::showLevel(std::int32_t n) {
    // Levels 21-24, 27 and 28 have no button on this map.
    auto button = levelButtons.find(n);
    if (button != levelButtons.end()) button->second->setVisible(true);
    updateLeadHints();
}

void LevelScreen::accept(const platform::Ref<platform::MovieClip>& button, const MapTarget& target) {
    playButtonSound(kAccepted);
    if (target.musicStopsAtTap) pauseMusic();
    button->play();
    blackScreen = layBlackCover(*this);
    // The callback holds its own reference, so the screen still exists when the delay ends, even
    // if it has left the stage by then.
    platform::Ref<LevelScreen> self(this);
    // A plain pointer is enough, as the targets passed in are static constants or entries of the
    // static map.
    const MapTarget* chosen = &target;
    tween::TweenPlus::delayedCall(kLoadDelay, tween::callback([self, chosen](const tween::Arguments&) { self->load(*chosen); }));
}

void LevelScreen::load(const MapTarget& target) {
    // Music changes before the commands go out, the last of which asks for this screen to be
    // closed.
    if (target.loaderMusic) changeMusic(target.loaderMusic, target.loaderVolume);
    for (const std::string& command : target.commands) sendCommand(*this, command.c_str());
}

void LevelScreen::handleRace(platform::Event&) { accept(raceButton, kRace); }
void LevelScreen::handleCasino(platform::Event&) { accept(casinoButton, kCasino); }
void LevelScreen::handleClose(platform::Event&) { accept(backButton, kHome); }

void LevelScreen::handleLevel(platform::Event& event) {
    // One handler serves all the numbered buttons, so the level number is found by comparing the
    // event's current target with each of them.
    for (const auto& [n, button] : levelButtons) {
        if (event.currentTarget() != button.get()) continue;
        const MapTarget& target = missionTarget(n);
        if (!target.rifleCheck) {
            accept(button, target);
            return;
        }
        // Played before the check, so the button reacts to a refused tap as well.
        button->play();
        int warning = rifleWarningFrame(n);
        if (warning == 0)
            accept(button, target);
        else
            refuse(warning);
        return;
    }
}

// A part counts only when both of its flags are set: scope 3 needs "_scope3Buy" and
// "_scope3Equip".
bool LevelScreen::fitted(const char* kind, int k) const {
    std::string prefix = std::string("_") + kind + std::to_string(k);
    const platform::Value& data = shared->data();
    return data.get(prefix + "Buy").toBoolean() && data.get(prefix + "Equip").toBoolean();
}

int LevelScreen::rifleWarningFrame(int n) const {
    auto anyFitted = [this](const char* kind, int from) {
        for (int k = from; k <= 4; ++k)
            if (fitted(kind, k)) return true;
        return false;
    };
    // Any checked mission needs at least one scope and one damage part, of whatever number from 1
    // to 4. This comes before the strict demands, so its warning wins when both would fail.
    if (!anyFitted("scope", 1) || !anyFitted("damage", 1)) return kNoPartsWarningFrame;
    // Strict missions ask for a minimum part number: scope 3 for 15, damage 2 for 16, damage 3 for
    // 11 and damage 4 for 14. With scope 1 and damage 2 fitted, mission 16 returns 0 and may
    // start, while mission 11 returns its warning frame 3.
    switch (n) {
        case 15: return anyFitted("scope", 3) ? 0 : missionTarget(15).strictWarningFrame;
        case 16: return anyFitted("damage", 2) ? 0 : missionTarget(16).strictWarningFrame;
        case 11: return anyFitted("damage", 3) ? 0 : missionTarget(11).strictWarningFrame;
        case 14: return anyFitted("damage", 4) ? 0 : missionTarget(14).strictWarningFrame;
        default: return 0;
    }
}

void LevelScreen::refuse(int warningFrame) {
    playButtonSound(kRefused);
    platform::trace("LEVELSCREEN", "No component");
    // The message is chosen before the slide begins, so the warning moves in already showing the
    // right frame.
    componentWarningMC->gotoAndStop(warningFrame);
    tween::TweenPlus::to(componentWarningMC, 0.6,
                         tween::vars({{"y", kWarningShownY},
                                      {"ease", tween::easing::ease(tween::easing::Expo::easeOut)},
                                      {"onComplete", tween::callback(this, &LevelScreen::onFinishTween)}}));
}

// Second half of the movement begun in refuse: after a delay of 3 the warning slides back by
// itself, without a tap. It has no onComplete, so the sequence ends here.
void LevelScreen::onFinishTween() {
    tween::TweenPlus::to(componentWarningMC, 0.6,
                         tween::vars({{"y", kWarningHiddenY},
                                      {"ease", tween::easing::ease(tween::easing::Expo::easeIn)},
                                      {"delay", 3}}));
}

}  // namespace screens
