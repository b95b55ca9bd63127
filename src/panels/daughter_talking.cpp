/*
 * Drives a talking panel from a list of frame scripts and reports to the level when the last frame
 * is reached. The constructor installs the scripts before it sets up the view and the buttons;
 * after that the playhead sets the pace.
 */
#include "panels/daughter_talking.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"
#include "platform/core/errors.h"

namespace panels {

namespace {

const platform::RegisterClass<daughterTalking> registerDaughterTalking(daughterTalking::kSymbol);

const content::RegisterRequirement daughterNeeds({.symbol = daughterTalking::kSymbol,
                                                  .instances = {"speech1", "speech2", "speech3"},
                                                  .labels = {"quest0", "quest1", "quest2", "answer1_1", "answer1_2",
                                                             "answer2_1"},
                                                  .minimumFrames = daughterTalking::kLastFrame,
                                                  .declaredBy = "panels::daughterTalking"});

}  // namespace

daughterTalking::daughterTalking() {
    using Bubbles = SpeechPanel::Bubbles;
    registerScripts({
        {kOpeningStop, true, Bubbles::Keep, &INTERROG_STEP_1, nullptr},
        {602, true, Bubbles::ShowTwo, nullptr, nullptr},
        {1053, false, Bubbles::Keep, nullptr, "quest2"},
        {1537, false, Bubbles::Keep, nullptr, "quest2"},
        {1608, true, Bubbles::ShowOne, nullptr, nullptr},
    });
    // The index counts from 0, so 2035 stands for frame 2036.
    addFrameScript(kLastFrame - 1, [this] { callEnded(); });
    addView();
    addButtonActions();
}

void daughterTalking::callEnded() {
    stop();
    const platform::Ref<platform::Object> level = levelParent.lock();
    auto* host = dynamic_cast<DaughterCallHost*>(level.get());
    // The cast gives null both for a level that is gone and for one that is not a
    // DaughterCallHost, so either ends here.
    if (!host) platform::throwNullReference();
    host->endTalking();
}

}  // namespace panels
