/*
 * Starts the program's display tree and services, then turns command events into calls on Main's
 * handlers. Once on the stage, init opens the save stores and calls createScreens, which stacks
 * the cutscene screen, border and achievement pop-up and finally subscribes route to each command.
 * From then on an event's type is mapped to a handler name, and that name is looked up in a table
 * built on first use. Screens added later go below the cutscene screen, which relies on the border
 * staying directly above it. The pop-up is placed afresh through a callback, clear of visible talk
 * panels.
 */
#include "game/main.h"

#include <deque>
#include <string>
#include <vector>

#include "content/requirement.h"
#include "events/command_routes.h"
#include "events/game_event.h"
#include "game/game_logic.h"
#include "game/screen_access.h"
#include "game/screen_interfaces.h"
#include "game/utilities.h"
#include "main/ach.h"
#include "main/ach_info.h"
#include "main/music_env.h"
#include "main/sounds.h"
#include "panels/speech_panel.h"
#include "platform/core/assert.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/services/capabilities.h"
#include "platform/services/native_application.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_transform.h"

namespace game {

namespace {
const platform::RegisterClass<Main> registerMain("Main");
const content::RegisterRequirement borderArt({.symbol = "BorderScreenArt", .instances = {}, .labels = {}, .minimumFrames = 0, .declaredBy = "Main"});
const content::RegisterRequirement borderPhone5Art({.symbol = "BorderScreenPhone5Art", .instances = {}, .labels = {}, .minimumFrames = 0, .declaredBy = "Main"});

// The HUD's menu button sets the same 0.7 as a literal of its own, so change both to keep the
// start screen equally loud from either path.
constexpr double kMenuVolume = 0.7;
}  // namespace

Main::Main() {
    // Stores an explicit integer 0 in each slot, which reads as false: no map button is shown
    // until its flag is set.
    for (auto& flag : mapButtonVis) flag = std::int32_t{0};
    if (isOnStage()) {
        init();
    } else {
        addEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &Main::init));
    }
}

// Defined here because the header only forward-declares GameLogic; destroying the gameSprite
// reference takes place where the type is complete.
Main::~Main() = default;

// The stores are opened before anything else, and the cutscene flags are read from them only after
// createScreens. While the screens are being built, the flags are therefore false whatever the
// save holds.
void Main::init() {
    shared = platform::SharedObject::getLocal("savegame");
    sharedDLC = platform::SharedObject::getLocal("savegameDLC");
    sharedOptions = platform::SharedObject::getLocal("options");
    removeEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &Main::init));
    stage()->setQuality("medium");
    IN_DLC = false;
    IN_GAME = true;
    INTRO_4_IS_SHOWN = INTRO_5_IS_SHOWN = INTRO_6_IS_SHOWN = INTRO_8_IS_SHOWN = INTRO_9_IS_SHOWN = false;
    createScreens();
    const auto shown = [](const platform::Ref<platform::SharedObject>& store, const char* key) {
        return store->data().get(key).looseEquals(true);
    };
    INTRO_4_IS_SHOWN = shown(shared, "intro4_isShown");
    INTRO_5_IS_SHOWN = shown(shared, "intro5_isShown");
    INTRO_6_IS_SHOWN = shown(shared, "intro6_isShown");
    // Cutscenes 8 and 9 are remembered in the extra campaign's store, apart from 4, 5 and 6, so
    // each campaign's save carries its own flags.
    INTRO_8_IS_SHOWN = shown(sharedDLC, "intro8_isShown");
    INTRO_9_IS_SHOWN = shown(sharedDLC, "intro9_isShown");
}

namespace {
// A fixed screen: a missing class leaves an empty sprite in its place (with a trace line), so
// the rest of start-up still runs.
platform::Ref<platform::DisplayObject> fixedScreen(const char* className, platform::DisplayObjectContainer* parent) {
    // Only platform::Error is turned into a placeholder; other exceptions still leave the
    // function. Callers can use the result without a null test, but must check its type before
    // calling anything specific to the screen.
    try {
        return platform::createSymbol(className, parent);
    } catch (const platform::Error& error) {
        platform::trace(Main::kTag, std::string(className) + " is missing: " + error.what());
        return platform::make<platform::Sprite>();
    }
}
}  // namespace

void Main::createScreens() {
    const int resolutionX = platform::Capabilities::screenResolutionX();
    IPAD_MODE = resolutionX == 768 || resolutionX == 1536;
    IPHONE5_MODE = platform::Capabilities::screenResolutionY() == 1136;
    Utilities::_dpiFinal = IPAD_MODE ? 0.6 : 1;
    // The same 44 by which the HUD shifts its button list on a screen 1136 high; the two have to
    // agree.
    Utilities::_buttOffsetX = IPHONE5_MODE ? 44 : 0;

    introScreen = fixedScreen("IntroScreen", this);
    introScreen->setVisible(false);
    borderScreen = fixedScreen("BorderScreenArt", this);
    // The border must come right after the cutscene screen, because insertBelowCutscene finds its
    // slot by counting back one from the border.
    addChild(introScreen);
    addChild(borderScreen);
    introScreen->setVisible(true);
    // The cast fails for the empty sprite fixedScreen puts in place of a missing class, and
    // start-up then goes on without a cutscene.
    if (auto* intro = dynamic_cast<IntroScreenApi*>(introScreen.get())) {
        intro->showIntro(0);
    } else {
        platform::trace(kTag, "no cutscene screen: the opening cutscene is skipped");
    }

    // The cast gives null when the symbol is missing or is not an achInfo. A bare achInfo then
    // takes its place, so the callback and ach::init below have an object to work with.
    auto popup = platform::as<main::achInfo>(fixedScreen(main::achInfo::kSymbol, this));
    if (!popup) popup = platform::make<main::achInfo>();
    achInfoClip = popup;
    achInfoClip->setX(kAchievementPopupX);
    achInfoClip->setY(kAchievementPopupY);
    // Holds a bare pointer to Main, so the pop-up must not be shown after Main is gone.
    popup->placeBeforeShowing = [this] { placeAchievementPopup(); };
    // Added last, so it lies above the border and also above screens that insertBelowCutscene puts
    // in later.
    addChild(achInfoClip);

    main::sounds::init(480, 320);
    main::musicEnv::init();
    main::musicEnv::volFadeSpeed = 0.05;
    // The achievement service gets its name and pop-up before the saved achievements are loaded
    // into it.
    main::ach::init("myAch", popup);
    main::ach::loadAchFromCookie();
    main::musicEnv::fadeTo("level20");
    main::musicEnv::vol = kMenuVolume;

    auto application = platform::NativeApplication::nativeApplication();
    application->addEventListener(platform::Event::ACTIVATE, platform::listener(this, &Main::handleActivate), false, 0, true);
    application->addEventListener(platform::Event::DEACTIVATE, platform::listener(this, &Main::handleDeactivate), false, 0, true);

    // Listening starts last, so a command can reach a handler only once the fixed screens and
    // services exist.
    for (const auto& route : events::commandRoutes()) {
        addEventListener(route.command, platform::listener(this, &Main::route));
    }
}

namespace {

// An object can be visible itself and still not be seen, so each ancestor up to the root must be
// visible with an alpha above 0.
bool shownUpTheChain(const platform::DisplayObject& object) {
    for (const platform::DisplayObject* o = &object; o; o = o->parentPointer())
        if (!o->visible() || o->alpha() <= 0) return false;
    return true;
}

// The box of what a panel shows: its shown children (a hidden bubble takes no room).
platform::Rectangle shownBox(const platform::DisplayObjectContainer& panel, const platform::DisplayObject& space) {
    // Stays empty when no child is shown; placeAchievementPopup then ignores the panel because its
    // width is 0.
    platform::Rectangle box;
    for (int i = 0; i < panel.numChildren(); ++i) {
        auto child = panel.getChildAt(i);
        if (!child->visible()) continue;
        const platform::Rectangle part = child->getBounds(&space);
        // An empty part is left out so that its position alone cannot stretch the box.
        if (part.width <= 0 || part.height <= 0) continue;
        box = box.unionWith(part);
    }
    return box;
}

// Walks the display tree depth first and adds one box for each shown talk panel, measured in the
// space given. A hidden container ends its branch, and so does a panel, whose children are already
// covered by its box.
void collectTalkPanels(const platform::DisplayObject& from, const platform::DisplayObject& space,
                       std::vector<platform::Rectangle>& boxes) {
    auto container = dynamic_cast<const platform::DisplayObjectContainer*>(&from);
    if (!container || !from.visible()) return;
    if (auto panel = dynamic_cast<const panels::SpeechPanel*>(&from)) {
        if (shownUpTheChain(*panel)) boxes.push_back(shownBox(*panel, space));
        return;
    }
    for (int i = 0; i < container->numChildren(); ++i) collectTalkPanels(*container->getChildAt(i), space, boxes);
}

}  // namespace

void Main::placeAchievementPopup() {
    if (!achInfoClip) return;
    // Measured in the pop-up's own space, so drawn.x and drawn.y tell how far its art lies from
    // its origin.
    const platform::Rectangle drawn = achInfoClip->getBounds(achInfoClip.get());
    // Starts from the home position, not the current one, so an earlier push does not carry over
    // to the next showing.
    platform::Rectangle box(kAchievementPopupX + drawn.x, kAchievementPopupY + drawn.y, drawn.width, drawn.height);
    std::vector<platform::Rectangle> panels;
    for (int i = 0; i < numChildren(); ++i)
        if (getChildAt(i) != achInfoClip) collectTalkPanels(*getChildAt(i), *this, panels);
    // Each panel the pop-up would meet pushes it down below that panel (so each pushes once).
    for (bool moved = true; moved;) {
        // A push can land the box on a panel already passed over, so the list is scanned until a
        // whole round moves nothing. With a box from y 7 to 55, a panel from 10 to 60 sends it to
        // 64; one from 70 to 120 then meets it and sends it to 124. The box only moves down, so
        // the loop ends.
        moved = false;
        for (const platform::Rectangle& panel : panels)
            if (panel.width > 0 && panel.intersects(box)) {
                box.y = panel.bottom() + kAchievementPopupGap;
                moved = true;
            }
    }
    // Pushed out of the view, it keeps its place along the top.
    const double viewBottom = stage() ? stage()->stageHeight() : 320;
    if (box.bottom() > viewBottom) box.y = kAchievementPopupY + drawn.y;
    // Takes the art's offset off again, since setX and setY place the origin and not the drawn
    // corner.
    achInfoClip->setX(box.x - drawn.x);
    achInfoClip->setY(box.y - drawn.y);
}

void Main::handleActivate() {
    platform::trace(kTag, "SOUND_ON");
    platform::SoundMixer::setSoundTransform(platform::make<platform::SoundTransform>(1, 0));
}

// Mutes through the mixer's global transform and leaves musicEnv::vol alone, so handleActivate
// restores the sound just by setting the mixer back to 1.
void Main::handleDeactivate() {
    platform::trace(kTag, "SOUND_OFF");
    platform::SoundMixer::setSoundTransform(platform::make<platform::SoundTransform>(0, 0));
}

void Main::route(platform::Event& event) {
    const std::string_view name = events::handlerForCommand(event.type());
    const auto& table = handlers();
    auto it = table.find(name);
    // A command without a table entry is dropped silently, and lastHandler_ keeps the name of the
    // previous one.
    if (it == table.end()) return;
    // Recorded before the call, so the name is there even if the handler throws. If the handler
    // sends another command that is routed at once, the inner name is the one that remains.
    lastHandler_ = std::string(name);
    it->second(*this, event);
}

// The table is built once, on the first call, and shared from then on. Its keys are string_views
// that own no text, so each must refer to a literal or to a string that lives as long as the
// table.
const std::unordered_map<std::string_view, Main::Handler>& Main::handlers() {
    static const std::unordered_map<std::string_view, Handler> table = [] {
        std::unordered_map<std::string_view, Handler> t;
        auto add = [&t](std::string_view name, void (Main::*method)(platform::Event&)) {
            // On a duplicate name emplace keeps the first entry and reports false, which the
            // assertion catches.
            [[maybe_unused]] const bool added = t.emplace(name, [method](Main& m, platform::Event& e) { (m.*method)(e); }).second;
            MARKSMAN_ASSERT(added && "a command has one handler");
        };
        add("showAchScreen", &Main::showAchScreen);
        add("closeAchScreen", &Main::closeAchScreen);
        add("showHUD", &Main::showHUD);
        add("hideHUD", &Main::hideHUD);
        add("showRaceHUD", &Main::showRaceHUD);
        add("hideRaceHUD", &Main::hideRaceHUD);
        add("showLevelCompleteScreen", &Main::showLevelCompleteScreen);
        add("closeLevelCompleteScreen", &Main::closeLevelCompleteScreen);
        add("levelNext", &Main::levelNext);
        add("showGameOverScreen", &Main::showGameOverScreen);
        add("closeGameOverScreen", &Main::closeGameOverScreen);
        add("resumeGame", &Main::resumeGame);
        add("pauseGame", &Main::pauseGame);
        add("resetLevel", &Main::resetLevel);
        add("closeTargetScreen", &Main::closeTargetScreen);
        add("hideStartScreen", &Main::hideStartScreen);
        add("showStartScreen", &Main::showStartScreen);
        add("showWarningScreen", &Main::showWarningScreen);
        add("closeWarningScreen", &Main::closeWarningScreen);
        add("showTitleScreen", &Main::showTitleScreen);
        add("closeTitleScreen", &Main::closeTitleScreen);
        add("showTutorTitleScreen", &Main::showTutorTitleScreen);
        add("showIntroScreen", &Main::showIntroScreen);
        add("intro1Finished", &Main::intro1Finished);
        add("titleFinished", &Main::titleFinished);
        add("showLevelScreen", &Main::showLevelScreen);
        add("closeLevelScreen", &Main::closeLevelScreen);
        add("checkAchDLC", &Main::checkAchDLC);
        add("showLevelScreenDLC", &Main::showLevelScreenDLC);
        add("closeLevelScreenDLC", &Main::closeLevelScreenDLC);
        add("showRaceScreen", &Main::showRaceScreen);
        add("closeRaceScreen", &Main::closeRaceScreen);
        add("checkRace", &Main::checkRace);
        add("checkRaceBet", &Main::checkRaceBet);
        add("checkCasino", &Main::checkCasino);
        add("checkCasinoBet", &Main::checkCasinoBet);
        add("showCasinoScreen", &Main::showCasinoScreen);
        add("closeCasinoScreen", &Main::closeCasinoScreen);
        add("startNewGame", &Main::startNewGame);
        add("startNewGameDLC", &Main::startNewGameDLC);
        add("continueGame", &Main::continueGame);
        add("continueGameDLC", &Main::continueGameDLC);
        add("startGameAfterIntro", &Main::startGameAfterIntro);
        add("startDLCAfterIntro", &Main::startDLCAfterIntro);
        add("person1Buy", &Main::person1Buy);
        add("hideAllLevels", &Main::hideAllLevels);
        // Advertising hooks: nothing to do.
        for (const char* hook : {"showChartAds", "showChartMore", "cacheChartAds", "cacheChartMore"}) {
            // With an empty entry the hook still counts as handled, so route records its name in
            // lastHandler_.
            t.emplace(hook, [](Main&, platform::Event&) {});
        }
        // Handlers that differ only by a number keep their names in static storage (a deque
        // never moves its elements, so the keys stay valid).
        static std::deque<std::string> names;
        auto numbered = [&t](std::string name, Handler handler) {
            // Stored before the key is made: the view must refer to the deque's copy, because the
            // parameter dies when this lambda returns. Short strings may keep their characters
            // inside the string object, so even moving an element would break its key.
            names.push_back(std::move(name));
            [[maybe_unused]] const bool added = t.emplace(names.back(), std::move(handler)).second;
            MARKSMAN_ASSERT(added && "a command has one handler");
        };
        for (int n = 1; n <= 3; ++n) {
            numbered("showScreenDLC" + std::to_string(n), [n](Main& m, platform::Event&) { m.showScreenDLC(n); });
            numbered("closeScreenDLC" + std::to_string(n), [n](Main& m, platform::Event&) { m.closeScreenDLC(n); });
        }
        for (int n : {2, 3, 4, 5, 6, 8, 9}) {
            numbered("showIntro" + std::to_string(n), [n](Main& m, platform::Event&) { m.showIntro(n); });
        }
        // 99 is the number showIntro takes for the credits, outside the run of story cutscenes.
        numbered("showIntroCredits", [](Main& m, platform::Event&) { m.showIntro(99); });
        for (int n = 1; n <= 34; ++n) {
            // Level 29 is the extra campaign's map, kExtraMapLevel, and gets no start handler; a
            // route to "startLevel29" would find nothing here.
            if (n == 29) continue;
            numbered("startLevel" + std::to_string(n), [n](Main& m, platform::Event&) { m.startLevel(n); });
        }
        numbered("showLevelRace", [](Main& m, platform::Event&) { m.showMapButton(0); });
        numbered("showLevelCasino", [](Main& m, platform::Event&) { m.showMapButton(1); });
        for (int n = 1; n <= 28; ++n) {
            // The race and the casino take indexes 0 and 1, so level n sits at 1 + n: level 1 at 2
            // and level 28 at 29, the last of the kMapButtons slots.
            numbered("showLevel" + std::to_string(n), [n](Main& m, platform::Event&) { m.showMapButton(1 + n); });
        }
        for (int k = 1; k <= 20; ++k) {
            // The flag tells the campaigns apart, as their step numbers overlap: "level3Passed" is
            // step 3 of the main campaign, "level3PassedDLC" step 3 of the extra one.
            numbered("level" + std::to_string(k) + "Passed", [k](Main& m, platform::Event& e) { m.levelPassed(k, false, e); });
        }
        for (int k = 1; k <= 5; ++k) {
            numbered("level" + std::to_string(k) + "PassedDLC", [k](Main& m, platform::Event& e) { m.levelPassed(k, true, e); });
        }
        // The 2 in a name does not follow one pattern: it marks the betting race, the second race
        // stake, but the coin game, whose stake is the first casino one, betCasOne. Losses below
        // must pair up in the same way.
        const std::pair<const char*, BetGame> wins[] = {
            {"showRaceScreenWin", BetGame::DrivingRace}, {"showRace2ScreenWin", BetGame::BettingRace},
            {"showCasinoScreen2Win", BetGame::CoinGame}, {"showCasinoScreenWin", BetGame::DiceGame}};
        for (const auto& win : wins) {
            const BetGame game = win.second;
            numbered(win.first, [game](Main& m, platform::Event&) { m.settleWin(game); });
        }
        const std::pair<const char*, BetGame> losses[] = {
            {"showRaceScreenLose", BetGame::DrivingRace}, {"showRace2ScreenLose", BetGame::BettingRace},
            {"showCasinoScreen2Lose", BetGame::CoinGame}, {"showCasinoScreenLose", BetGame::DiceGame}};
        for (const auto& loss : losses) {
            const BetGame game = loss.second;
            numbered(loss.first, [game](Main& m, platform::Event&) { m.settleLoss(game); });
        }
        return t;
    }();
    return table;
}

// --- helpers shared by the handlers ---

void Main::insertBelowCutscene(const platform::Ref<platform::DisplayObject>& screen) {
    // Takes the cutscene screen's own index, which moves that screen and the border up by one.
    // With the cutscene at 0 and the border at 1, the new screen gets 0; the next one gets 1,
    // above the first and still below the cutscene.
    addChildAt(screen, getChildIndex(borderScreen) - 1);
}

platform::Ref<platform::DisplayObject> Main::insertScreen(std::string_view className) {
    // Unlike fixedScreen, this lets a creation error pass to the caller, and nothing has been
    // added to the display list by then.
    auto screen = platform::createSymbol(className, this);
    insertBelowCutscene(screen);
    return screen;
}

// Clears the caller's field as well as the display, so a second call does nothing. A screen that
// already has another parent, or none, is not removed from anywhere; only the reference is
// dropped.
void Main::removeScreen(platform::Ref<platform::DisplayObject>& field) {
    if (!field) return;
    if (field->parentPointer() == this) removeChild(field);
    field = nullptr;
}

// Start-up does not create the game state, so handlers that need it come through here and get an
// exception in place of a null dereference. The reference holds only while gameSprite keeps the
// same object.
GameLogic& Main::state() {
    if (!gameSprite) throw platform::NullReferenceError("the game state does not exist yet");
    return *gameSprite;
}

}  // namespace game
