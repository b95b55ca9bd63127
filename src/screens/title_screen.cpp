/*
 * Shows a level's title while a clip plays through behind it, with the load bar following that
 * clip. showTitle picks the text frame and the clip; onEnterFrame then moves the bar each frame
 * and, when the clip reaches its last frame, drops it and calls handleClose, which switches the
 * music and tells the shell. cacheMC is the state that links them: while it is null, the frame
 * handler does nothing.
 */
#include "screens/title_screen.h"

#include <array>

#include "content/requirement.h"
#include "events/game_event.h"
#include "platform/core/class_registry.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "screens/screen_support.h"

namespace screens {

using events::GameEvent;

namespace {

const platform::RegisterClass<TitleScreen> registerTitleScreen("TitleScreen");
const content::RegisterRequirement artNeeds({.symbol = "TitleScreenArt",
                                             .instances = {"tText", "loadBar"},
                                             .labels = {},
                                             .minimumFrames = 1,
                                             .declaredBy = "screens::TitleScreen"});
const content::RegisterRequirement titleTextNeeds({.symbol = "Tamsel2CS6_fla::titleText_1273",
                                                   .instances = {},
                                                   .labels = {},
                                                   .minimumFrames = TitleScreen::kTitles,
                                                   .declaredBy = "screens::TitleScreen"});
const content::RegisterRequirement loadBarNeeds({.symbol = "titleLoadBar",
                                                 .instances = {},
                                                 .labels = {},
                                                 .minimumFrames = 100,
                                                 .declaredBy = "screens::TitleScreen"});

// Indexed by the number given to showTitle: clip, trace text, track and volume. Index 0 takes
// cacheContainer2MC and fades to level1 at 0.7. A null track, as at indexes 5 and 9, leaves the
// playing music alone.
const std::array<TitleRow, TitleScreen::kTitles> kRows = {{
    {"cacheContainer2MC", "cache1", "level1", 0.7},    {"cacheContainer3MC", "cache1", "level2", 0.7},
    {"cacheContainer4MC", "cache1", "level3", 0.7},    {"cacheContainer5MC", "cache1", "level4", 0.7},
    {"cacheContainer6MC", "cache1", "level5", 0.7},    {"cacheContainer7MC", "cache1", nullptr, 0},
    {"cacheContainer8MC", "cache6", "level7", 0.7},    {"cacheContainer9MC", "cache7", "level3", 0.7},
    {"cacheContainer10MC", "cache8", "level9", 0.7},   {"cacheContainer11MC", "cache9", nullptr, 0},
    {"cacheContainer12MC", "cache10", "level11", 0.7}, {"cacheContainer13MC", "cache11", "level12", 0.7},
    {"cacheContainer14MC", "cache12", "level13", 0.7}, {"cacheContainer15MC", "cache13", "level14", 0.7},
    {"cacheContainer16MC", "cache14", "level15", 0.7}, {"cacheContainer17MC", "cache15", "level16", 0.5},
    {"cacheContainer18MC", "cache15", "level17", 0.7}, {"cacheContainer19MC", "cache15", "level18", 0.7},
    {"cacheContainer20MC", "cache15", "level19", 1},   {"cacheContainer21MC", "cache15", "level20", 0.7},
    {"cacheContainer1MC", "cache0", "training", 0.5},  {"cacheContainer11MC", "cache0", "level4", 0.7},
    {"cacheContainer11MC", "cache0", "level17", 0.7},  {"cacheContainer11MC", "cache0", "level7", 0.7},
    {"cacheContainer11MC", "cache0", "level34", 0.7},  {"cacheContainer11MC", "cache0", "level19", 0.7},
}};

// A pre-render clip longer than 100 frames would start the bar below its first frame.
int declareCacheClips() {
    for (int k = 1; k <= 21; ++k)
        content::require({.symbol = "cacheContainer" + std::to_string(k) + "MC", .instances = {}, .labels = {},
                          .minimumFrames = 1, .declaredBy = "screens::TitleScreen"});
    return 0;
}
// Initializing this constant is what runs the declarations at startup.
const int cacheClipsDeclared = declareCacheClips();

}  // namespace

// at() throws on an index outside the table; showTitle tests the range before it calls this.
const TitleRow& TitleScreen::row(int index) { return kRows.at(static_cast<std::size_t>(index)); }

// Scales a clip position to a percentage, rounding down: frame 7 of 40 gives 17, and the last
// frame gives 100. A clip without frames gives 0. The long long keeps the product from
// overflowing.
int TitleScreen::barFrame(int current, int total) {
    if (total <= 0) return 0;
    return static_cast<int>(static_cast<long long>(current) * 100 / total);
}

TitleScreen::TitleScreen() { initWhenOnStage(this); }

void TitleScreen::init() {
    stopWaitingForStage(this);
    addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &TitleScreen::onEnterFrame));
    addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::listener(this, &TitleScreen::leaveStage));
    addView();
    addButtonActions();
}

void TitleScreen::leaveStage() {
    removeEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &TitleScreen::onEnterFrame));
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, platform::listener(this, &TitleScreen::leaveStage));
}

void TitleScreen::addView() {
    view = platform::createSymbolAs<platform::Sprite>("TitleScreenArt");
    titleTextMC = part<platform::MovieClip>(*view, "tText");
    loadBarMC = part<platform::MovieClip>(*view, "loadBar");
    loadBarMC->stop();
    addChild(view);
}

void TitleScreen::addButtonActions() {}

void TitleScreen::showTitle(std::int32_t index) {
    // Timeline frames count from 1 and titles from 0, so index 4 shows frame 5.
    titleTextMC->gotoAndStop(index + 1);
    loadBarMC->gotoAndStop(1);
    level = index;
    // The unsigned cast turns a negative index into a huge one, so one comparison rejects both
    // ends before the table is read.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(kTitles)) return;
    // The training title keeps the current frame rate; the others run at kPrepareFrameRate until
    // handleClose sets kFrameRate.
    if (index != kTrainingIndex) stage()->setFrameRate(kPrepareFrameRate);
    const TitleRow& title = row(index);
    platform::trace("TITLE", title.trace);
    cacheMC = platform::createSymbolAs<platform::MovieClip>(title.cacheClip);
    // Position 0 puts the clip behind the title art.
    addChildAt(cacheMC, 0);
}

void TitleScreen::onEnterFrame() {
    if (!visible() || !cacheMC) return;
    curFrame = barFrame(cacheMC->currentFrame(), cacheMC->totalFrames());
    loadBarMC->gotoAndStop(curFrame);
    if (cacheMC->currentFrame() != cacheMC->totalFrames()) return;
    cacheMC->stop();
    removeChild(cacheMC);
    // Cleared before handleClose, so that later frames stop at the first test and a title shown in
    // answer to the commands keeps its own clip.
    cacheMC = nullptr;
    platform::trace("TITLE", "CACHE IS NULL NOW");
    handleClose();
}

void TitleScreen::handleClose() {
    const TitleRow& title = row(level);
    if (title.music) changeMusic(title.music, title.volume);
    // The rate is restored before the commands, since stage() needs a screen that is still on the
    // stage and they may remove it.
    stage()->setFrameRate(kFrameRate);
    sendCommands(*this, {GameEvent::TITLE_FINISHED, GameEvent::CLOSE_SCREEN});
}

}  // namespace screens
