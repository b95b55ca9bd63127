/*
 * Drives the fold-out pause list drawn over a level: it builds the art, wires the buttons and
 * turns clicks into events for other objects to act on. Once the display is on the stage, init
 * calls addView before addButtonActions, because the second attaches listeners to the clips the
 * first has found. The static _paused and the list's timeline describe the same open or closed
 * state, so the handlers change them together. HUDRace goes through the same start-up with nothing
 * to show.
 */
#include "game/hud.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "game/game_logic.h"
#include "main/music_env.h"
#include "main/sounds.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"
#include "platform/services/capabilities.h"

namespace game {

bool HUD::_paused = false;

namespace {
const platform::RegisterClass<HUD> registerHud("HUD");
const platform::RegisterClass<HUDRace> registerHudRace("HUDRace");
constexpr double kPhone5Shift = 44;
const content::RegisterRequirement hudArt({.symbol = HUD::kArtSymbol, .instances = {"pauseButtonListMC"}, .labels = {}, .minimumFrames = 0, .declaredBy = "HUD"});
// These are the child names addView looks up, so a rename has to be made in both places. Ten
// frames keep kOpenFrame, 9, inside the timeline.
const content::RegisterRequirement pauseList({.symbol = "Tamsel2CS6_fla::pauseButtonsList_1150",
                                              .instances = {"pauseButton", "resetButton", "mainMenuButton", "levelButton"},
                                              .labels = {},
                                              .minimumFrames = 10,
                                              .declaredBy = "HUD"});
const content::RegisterRequirement hudRaceArt({.symbol = "HUDRaceArt", .instances = {}, .labels = {}, .minimumFrames = 0, .declaredBy = "HUDRace"});
}  // namespace

HUD::HUD() {
    if (isOnStage()) {
        init();
    } else {
        addEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &HUD::init));
    }
    setMouseEnabled(false);
}

void HUD::init() {
    IPHONE5_MODE = platform::Capabilities::screenResolutionY() == 1136;
    // Must name the same object and method as the constructor's call. Left in place, the listener
    // would run init again on a later return to the stage and build a second view.
    removeEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &HUD::init));
    addView();
    addButtonActions();
}

void HUD::addView() {
    view = platform::createSymbolAs<platform::MovieClip>(kArtSymbol, this);
    addChild(view);
    pauseButtonListMC = view->child<platform::MovieClip>("pauseButtonListMC");
    pauseButton = pauseButtonListMC->child<platform::MovieClip>("pauseButton");
    resetButton = pauseButtonListMC->child<platform::MovieClip>("resetButton");
    // The two names are crossed: the art's "mainMenuButton" leads to the hub or map, its
    // "levelButton" to the main menu.
    levelButton = pauseButtonListMC->child<platform::MovieClip>("mainMenuButton");
    mainMenuButton = pauseButtonListMC->child<platform::MovieClip>("levelButton");
    if (IPHONE5_MODE) pauseButtonListMC->setX(pauseButtonListMC->x() + kPhone5Shift);
}

void HUD::addButtonActions() {
    using platform::MouseEvent;
    pauseButton->addEventListener(MouseEvent::CLICK, platform::listener(this, &HUD::onPauseToggleClick));
    levelButton->addEventListener(MouseEvent::CLICK, platform::listener(this, &HUD::onLevelClick));
    resetButton->addEventListener(MouseEvent::CLICK, platform::listener(this, &HUD::onResetClick));
    mainMenuButton->addEventListener(MouseEvent::CLICK, platform::listener(this, &HUD::onMenuClick));
    pauseButtonListMC->addEventListener(MouseEvent::CLICK, platform::listener(this, &HUD::onShadeClick));
}

// Sets the flag instead of toggling it, since the buttons that call this lie on the open list;
// playing on from there folds it away.
void HUD::closeList() {
    _paused = false;
    pauseButtonListMC->play();
}

void HUD::send(const char* command) { dispatchEvent(platform::make<events::GameEvent>(command)); }

void HUD::onPauseToggleClick(platform::Event&) {
    main::sounds::PlaySnd("click2");
    _paused = !_paused;
    pauseButtonListMC->play();
}

// Clicks on the buttons bubble up to the list as well, so the target test keeps one tap from being
// handled twice. Requiring both _paused and frame 9 rules out a list that is still unfolding,
// whose flag is already true.
void HUD::onShadeClick(platform::Event& event) {
    // The list's buttons and its own plate keep their taps; a list still moving is left to finish.
    if (event.target() != pauseButtonListMC.get() || !_paused || pauseButtonListMC->currentFrame() != kOpenFrame) return;
    const auto* tap = dynamic_cast<const platform::MouseEvent*>(&event);
    const auto plate = pauseButtonListMC->getChildByName("listPanel");
    // The last argument asks for a test against the drawn shape, not just its bounding box.
    // Without a plate in the art, the tap counts as one on the shade.
    if (tap && plate && plate->hitTestPoint(tap->stageX, tap->stageY, true)) return;
    onPauseToggleClick(event);
}

void HUD::onResetClick(platform::Event&) {
    main::sounds::PlaySnd("click2");
    // A plain Event, unlike the GameEvent commands that send builds.
    dispatchEvent(platform::make<platform::Event>(RESET_LEVEL, true, false));
    closeList();
}

void HUD::onLevelClick(platform::Event&) {
    main::sounds::PlaySnd("click2");
    // Leaving during training ends it: the flag is cleared first, so listeners to the command
    // already see training as over.
    if (GameLogic::ON_TRAINING) {
        GameLogic::ON_TRAINING = false;
        send(events::GameEvent::INTRO_1_FINISHED);
    }
    // IN_GAME picks the destination: level 28 when true, the extra map's screen when false.
    send(GameLogic::IN_GAME ? events::GameEvent::START_LEVEL_28 : events::GameEvent::SHOW_LEVEL_SCREEN_DLC);
    send(events::GameEvent::CLOSE_SCREEN);
    closeList();
}

void HUD::onMenuClick(platform::Event&) {
    main::sounds::PlaySnd("click2");
    main::musicEnv::fadeTo("level20");
    main::musicEnv::vol = 0.7;
    send(events::GameEvent::SHOW_START_SCREEN);
    closeList();
}

HUDRace::HUDRace() {
    if (isOnStage()) {
        init();
    } else {
        addEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &HUDRace::init));
    }
}

void HUDRace::init() {
    removeEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &HUDRace::init));
    addView();
    addButtonActions();
}

}  // namespace game
