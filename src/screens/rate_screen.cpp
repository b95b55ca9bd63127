/*
 * Registers the rate prompt's class with the art it needs, and binds the three answer buttons
 * during construction; click handling is left to whoever holds the prompt.
 */
#include "screens/rate_screen.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"
#include "screens/screen_support.h"

namespace screens {

namespace {
const platform::RegisterClass<rateScreen> registerRateScreen("rateScreen");
const content::RegisterRequirement rateNeeds({.symbol = "rateScreen",
                                              .instances = {"yesRateB", "noRateB", "laterRateB"},
                                              .labels = {},
                                              .minimumFrames = 1,
                                              .declaredBy = "screens::rateScreen"});
}  // namespace

// The buttons are children of this object itself, so they must already be in place when the
// constructor runs.
rateScreen::rateScreen() { addView(); }

void rateScreen::addView() {
    laterButtonRate = part<platform::MovieClip>(*this, "laterRateB");
    noButtonRate = part<platform::MovieClip>(*this, "noRateB");
    yesButtonRate = part<platform::MovieClip>(*this, "yesRateB");
}

}  // namespace screens
