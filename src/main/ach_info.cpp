/*
 * Fills, shows and hides the achievement pop-up, and declares what its symbols must contain. The
 * constructor finds the panel, prepares the timer and leaves the pop-up hidden. showAch then fills
 * the panel, starts the timer and fades in, and the timer's event fades it out again.
 */
#include "main/ach_info.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"
#include "platform/display/text_field.h"

namespace main {

namespace {

const platform::RegisterClass<achInfo> registerAchInfo(achInfo::kSymbol);

// The instance names here and in panelNeeds are the ones the constructor and showAch look up, so
// they have to change together.
const content::RegisterRequirement popupNeeds({
    .symbol = achInfo::kSymbol,
    .instances = {"achObj"},
    .labels = {},
    .minimumFrames = 0,
    .declaredBy = "main::achInfo",
});
const content::RegisterRequirement panelNeeds({
    .symbol = "achInfoPanel",
    .instances = {"achPic", "titleTxt", "descTxt"},
    .labels = {},
    .minimumFrames = 0,
    .declaredBy = "main::achInfo",
});
// The picture is the timeline clip that rests on frame 1 until showAch picks its frame: hidden,
// it builds its art once instead of playing through every achievement's picture each frame.
const content::RegisterRequirement pictureNeeds({
    .symbol = achInfo::kPictureSymbol,
    .instances = {},
    .labels = {"lev1", "killCitiz", "bankrupt", "drive", "hunt", "sim", "oneArmBand", "misog", "testar", "xgames",
               "cinema", "mistake", "sniper", "interrog", "cop1", "cop2", "cop3"},
    .minimumFrames = 17,
    .declaredBy = "main::achInfo",
});

}  // namespace

achInfo::achInfo() {
    achObj = child<platform::MovieClip>("achObj");
    removeTimer = platform::make<platform::Timer>(TIME_TO_SHOW, 1);
    removeTimer->addEventListener(platform::TimerEvent::TIMER, platform::listener(this, &achInfo::removeTimer_Timer));
    setVisible(false);
}

void achInfo::showAch(const achItem& item) {
    // The hook is optional, and calling an empty std::function would throw.
    if (placeBeforeShowing) placeBeforeShowing();
    // The name doubles as the frame label, so a new achievement needs a frame of that name and an
    // entry in pictureNeeds.
    achObj->child<platform::MovieClip>("achPic")->gotoAndStop(std::string_view(item.name));
    achObj->child<platform::TextField>("titleTxt")->setText(item.title);
    achObj->child<platform::TextField>("descTxt")->setText(item.desc);
    // A second achievement 3000 ms after the first replaces its text but gets just the remaining
    // 1000 ms before the fade-out.
    removeTimer->start();
    startFadeIn();
}

void achInfo::removeTimer_Timer(platform::Event&) { startFadeOut(); }

}  // namespace main
