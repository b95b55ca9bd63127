/*
 * Sets the resting frames of two talking clips: each constructor hands its list to stopOn, which
 * attaches a stop to every frame named. The first clip also sets up its view and buttons; the
 * second only gets its stops.
 */
#include "panels/tut_talking.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"

namespace panels {

namespace {

const platform::RegisterClass<tutTalking> registerRangeTalk(tutTalking::kSymbol);
const platform::RegisterClass<tutTalkingL17> registerLevel17Talk(tutTalkingL17::kSymbol);

// The minimum of 588 is the clip's last stop, as 197 is for the level 17 clip; a shorter timeline
// would never reach it.
const content::RegisterRequirement rangeTalkNeeds({.symbol = tutTalking::kSymbol,
                                                   .instances = {},
                                                   .labels = {"tut1", "tut2", "tut3", "tut4", "tut5"},
                                                   .minimumFrames = 588,
                                                   .declaredBy = "panels::tutTalking"});
const content::RegisterRequirement level17TalkNeeds({.symbol = tutTalkingL17::kSymbol,
                                                     .instances = {},
                                                     .labels = {"tut3"},
                                                     .minimumFrames = 197,
                                                     .declaredBy = "panels::tutTalkingL17"});

void stopOn(platform::MovieClip& clip, std::initializer_list<int> frames) {
    // Frames are given from 1 and registered from 0, so 18 becomes index 17. The closure refers to
    // the clip that holds it.
    for (int frame : frames) clip.addFrameScript(frame - 1, [&clip] { clip.stop(); });
}

}  // namespace

tutTalking::tutTalking() {
    stopOn(*this, {18, 34, 189, 245, 521, 588});
    addView();
    addButtonActions();
}

tutTalkingL17::tutTalkingL17() { stopOn(*this, {108, 164, 197}); }

}  // namespace panels
