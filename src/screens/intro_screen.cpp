/*
 * Plays one cutscene at a time from a table that gives its clip, overlay, end frame, music and
 * follow-up commands. showIntro puts the clip on the display list, onEnterFrame watches for the
 * end frame, and handleClose removes the clip and sends what follows. The methods share level,
 * which picks the table row, and introMC, which is null when nothing plays. A follow-up command
 * may start the next cutscene before handleClose returns, so the old clips are dropped before any
 * command goes out.
 */
#include "screens/intro_screen.h"

#include <array>
#include <string>

#include "content/requirement.h"
#include "events/game_event.h"
#include "main/ach.h"
#include "platform/core/class_registry.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "screens/game_state.h"
#include "screens/screen_support.h"

namespace screens {

using events::GameEvent;

namespace {

const platform::RegisterClass<IntroScreen> registerIntroScreen("IntroScreen");
const content::RegisterRequirement artNeeds({.symbol = "IntroContainerArt",
                                             .instances = {"skipButton"},
                                             .labels = {},
                                             .minimumFrames = 1,
                                             .declaredBy = "screens::IntroScreen"});

constexpr const char* kMainStore = "countForAch";
constexpr const char* kExtraStore = "countForDLC";

// Rows are found by their number and not by their index, since the credits are number 99 in the
// eleventh place. A row with neither commands nor closing music, such as 9, sends only
// CLOSE_SCREEN when it closes.
const std::array<CutsceneRow, 11>& cutscenes() {
    static const std::array<CutsceneRow, 11> rows = {{
        {0, "Intro0MC", "censIntro0", 934, kMainStore, nullptr, nullptr, 0, {GameEvent::SHOW_START_SCREEN}},
        {1, "Intro1MC", "censIntro1", 1818, kMainStore, "cinema", nullptr, 0,
         {GameEvent::START_GAME_AFTER_INTRO, GameEvent::SHOW_TUTOR_TITLE_SCREEN}},
        {2, "Intro2MC", nullptr, 1938, kMainStore, "cinema", nullptr, 0,
         {GameEvent::SHOW_TITLE_SCREEN, GameEvent::START_LEVEL_13}},
        {3, "Intro3MC", "censIntro3", 1256, kMainStore, "cinema", nullptr, 0,
         {GameEvent::SHOW_TITLE_SCREEN, GameEvent::START_LEVEL_18}},
        {4, "Intro4MC", "censIntro4", 1069, kMainStore, "cinema", nullptr, 0, {}, "map", 0.6},
        {5, "Intro5MC", "censIntro5", 1145, kMainStore, "cinema", nullptr, 0, {}, "map", 0.6},
        {6, "Intro6MC", "censIntro6", 1626, kMainStore, "cinema", "final", 1, {GameEvent::SHOW_INTRO_CREDITS}},
        {7, "Intro7MC", "censIntro7", 325, kExtraStore, "cop1", nullptr, 0,
         {GameEvent::START_DLC_AFTER_INTRO, GameEvent::SHOW_LEVEL_SCREEN_DLC}},
        {8, "Intro8MC", nullptr, 1166, kExtraStore, "cop1", "level34", 0.7, {}, "mapDLC", 0.7},
        {9, "Intro9MC", "censIntro9", 1098, kExtraStore, "cop1", "finalDLC", 0.8, {}},
        {IntroScreen::kCreditsNumber, "Intro99MC", nullptr, 650, nullptr, nullptr, nullptr, 0, {}},
    }};
    return rows;
}

int declareCutscenes() {
    for (const CutsceneRow& row : cutscenes()) {
        // The end is found by testing currentFrame for equality, so a clip shorter than its end
        // frame would never close by itself.
        content::require({.symbol = row.clip, .instances = {}, .labels = {}, .minimumFrames = row.endFrame,
                          .declaredBy = "screens::IntroScreen"});
        if (row.overlay)
            content::require({.symbol = row.overlay, .instances = {}, .labels = {}, .minimumFrames = row.endFrame,
                              .declaredBy = "screens::IntroScreen"});
    }
    return 0;
}
// The constant exists only so that the declarations run during static initialisation.
const int cutscenesDeclared = declareCutscenes();

std::string watchedKey(int n) { return "cutscene" + std::to_string(n); }

}  // namespace

const CutsceneRow* IntroScreen::row(int n) {
    for (const CutsceneRow& r : cutscenes())
        if (r.number == n) return &r;
    return nullptr;
}

IntroScreen::IntroScreen() { initWhenOnStage(this); }

void IntroScreen::init() {
    // Running this twice would add a second view, so the wait that the constructor began is ended
    // first.
    stopWaitingForStage(this);
    addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &IntroScreen::onEnterFrame));
    addView();
    addButtonActions();
}

void IntroScreen::addView() {
    myCookie = std::make_unique<main::Cookie>(kMainStore);
    myCookieDLC = std::make_unique<main::Cookie>(kExtraStore);
    view = platform::createSymbolAs<platform::Sprite>("IntroContainerArt");
    backButton = part<platform::MovieClip>(*view, "skipButton");
    // The offset is added to the position drawn in the art, so it must be applied just once to
    // each view.
    backButton->setX(backButton->x() + GameState::buttonOffsetX());
    addChild(view);
}

void IntroScreen::addButtonActions() { onClick(backButton, this, &IntroScreen::handleCloseButton); }

void IntroScreen::showIntro(std::int32_t n) {
    const CutsceneRow* cutscene = row(n);
    // A cutscene that has not ended yet gives way: its clip would otherwise play on above the
    // new one and never close, since closing only watches the current clip.
    if (cutscene) stopIntro();
    level = n;
    if (!cutscene) return;
    // Only cutscene 2 runs at 12 fps, where its 1938 frames take 161.5 s. Both ways out,
    // handleClose and stopIntro, put the rate back to 24.
    if (n == 2) stage()->setFrameRate(kSlowFrameRate);
    if (cutscene->musicBefore) changeMusic(cutscene->musicBefore, cutscene->volumeBefore);
    introMC = platform::createSymbolAs<platform::MovieClip>(cutscene->clip);
    // Index 0 puts the clip below view, which holds the skip button. The overlay goes one above
    // the clip and so stays below the button too.
    addChildAt(introMC, 0);
    backButton->setVisible(n != 0);
    if (n == 0) {
        myCookie = std::make_unique<main::Cookie>(kMainStore);
        // The opening is marked as it starts, not through recordWatched, so it advances no
        // achievement. A mark already there is left as it is.
        if (!myCookie->isKeyExist(watchedKey(0))) myCookie->put(watchedKey(0), platform::Value(1));
    }
    if (GameState::censor() && cutscene->overlay) {
        censorMC = platform::createSymbolAs<platform::MovieClip>(cutscene->overlay);
        addChildAt(censorMC, getChildIndex(introMC) + 1);
    }
}

void IntroScreen::recordWatched(const CutsceneRow& cutscene) {
    // The conversion to std::string makes this compare text, not pointers. The credits row has a
    // null store and must not come here; onEnterFrame calls this only for 1 to 9.
    auto& store = cutscene.store == std::string(kMainStore) ? myCookie : myCookieDLC;
    store = std::make_unique<main::Cookie>(cutscene.store);
    // A mark from an earlier viewing ends it here, so a repeat does not advance the achievement
    // again.
    if (store->isKeyExist(watchedKey(cutscene.number))) return;
    store->put(watchedKey(cutscene.number), platform::Value(1));
    main::ach::incAchCnt(cutscene.achievement);
}

void IntroScreen::onEnterFrame() {
    if (!visible()) return;
    // A close may start the next cutscene inside its commands (the credits after the ending),
    // so every test reads the current cutscene afresh.
    if (level == 0 && introMC) {
        if (introMC->currentFrame() == kOpeningSkipFrame && myCookie->isKeyExist(watchedKey(0)))
            backButton->setVisible(true);
        if (introMC && introMC->currentFrame() == row(0)->endFrame) handleClose();
    }
    if (level >= 1 && level <= 9 && introMC) {
        const CutsceneRow& cutscene = *row(level);
        if (introMC->currentFrame() == cutscene.endFrame) {
            recordWatched(cutscene);
            // Sent after recordWatched, so that the check comes when the count has already been
            // advanced.
            if (level >= 7) sendCommand(*this, GameEvent::CHECK_ACH_DLC);
            handleClose();
        }
    }
    if (level == kCreditsNumber && introMC && introMC->currentFrame() == row(kCreditsNumber)->endFrame) handleClose();
}

void IntroScreen::handleCloseButton(platform::Event&) {
    playButtonSound(kAccepted);
    // A skipped cutscene is closed without recordWatched. handleClose dereferences the row, so a
    // level that has none must not reach it.
    if (row(level) && introMC) handleClose();
}

bool IntroScreen::dropClips() {
    const bool hadClip = introMC != nullptr;
    // The references are cleared as well as the clips removed, because a null introMC tells the
    // other methods that nothing is playing.
    for (auto* clip : {&introMC, &censorMC}) {
        if (!*clip) continue;
        (*clip)->stop();
        removeChild(*clip);
        *clip = nullptr;
    }
    return hadClip;
}

void IntroScreen::stopIntro() {
    // Unlike handleClose, this sends no commands, so whatever the dropped cutscene would have led
    // to does not happen. showIntro calls it before changing level, which is why level still names
    // the old cutscene in the frame rate test below.
    if (!dropClips()) return;
    platform::trace("INTRO", "Cutscene " + std::to_string(level) + " dropped before its end");
    if (level == 2 && stage()) stage()->setFrameRate(kFrameRate);
}

void IntroScreen::handleClose() {
    platform::trace("INTRO", "Close Intro");
    dropClips();
    platform::trace("INTRO", "INTRO IS NULL NOW");
    // Taken before any command is sent, because a command may change level. The reference stays
    // valid, as the table is static.
    const CutsceneRow& closed = *row(level);
    sendCommand(*this, GameEvent::CLOSE_SCREEN);
    // Restored before the follow-ups, so that a cutscene started by one of them can still set its
    // own rate.
    if (closed.number == 2) stage()->setFrameRate(kFrameRate);
    for (const char* command : closed.commandsAfter) sendCommand(*this, command);
    // Closing music comes after the commands; rows 4, 5 and 8 have music here and no commands.
    if (closed.musicAfter) changeMusic(closed.musicAfter, closed.volumeAfter);
}

}  // namespace screens
