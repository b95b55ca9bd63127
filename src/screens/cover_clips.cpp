/*
 * Registers three clips under their symbol names and gives each one frame script that ends its
 * playback. The cover just stops; the two notes share a base class that is told the last frame,
 * then stops the clip and detaches it from its parent.
 */
#include "screens/cover_clips.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"
#include "platform/display/display_object_container.h"

namespace screens {

namespace {
const platform::RegisterClass<introBlackScreenIn> registerCover("introBlackScreenIn");
const platform::RegisterClass<paperBankCreditOnceMC> registerBankNote("paperBankCreditOnceMC");
const platform::RegisterClass<paperRateGiftMC> registerGiftNote("paperRateGiftMC");

// The minimum is the scripted frame itself, since a shorter timeline would never reach the script.
const content::RegisterRequirement coverNeeds(
    {.symbol = "introBlackScreenIn", .instances = {}, .labels = {}, .minimumFrames = introBlackScreenIn::kStopFrame,
     .declaredBy = "screens::introBlackScreenIn"});
const content::RegisterRequirement bankNoteNeeds(
    {.symbol = "paperBankCreditOnceMC", .instances = {}, .labels = {},
     .minimumFrames = paperBankCreditOnceMC::kLastFrame, .declaredBy = "screens::paperBankCreditOnceMC"});
const content::RegisterRequirement giftNoteNeeds(
    {.symbol = "paperRateGiftMC", .instances = {}, .labels = {}, .minimumFrames = paperRateGiftMC::kLastFrame,
     .declaredBy = "screens::paperRateGiftMC"});
}  // namespace

// Frame scripts count from 0, so frame 10 is registered as index 9.
introBlackScreenIn::introBlackScreenIn() { addFrameScript(kStopFrame - 1, [this] { stop(); }); }

SelfRemovingNote::SelfRemovingNote(int lastFrame) { addFrameScript(lastFrame - 1, [this] { leave(); }); }

void SelfRemovingNote::leave() {
    // Stopping first keeps the timeline from looping round to this script again.
    stop();
    // A note whose holder is already gone has nothing to leave.
    if (auto holder = parent()) holder->removeChild(platform::Ref<platform::DisplayObject>(this));
}

}  // namespace screens
