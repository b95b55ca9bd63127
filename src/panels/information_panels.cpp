/*
 * Binds two library symbols to their classes and puts each in its starting state on construction:
 * the page panel stops its timeline, and the paper page hides its portrait. The children are
 * looked up by instance name, and the requirements declare those names.
 */
#include "panels/information_panels.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"

namespace panels {

namespace {
const platform::RegisterClass<panelInformation> registerPanelInformation("panelInformation");
const platform::RegisterClass<pagePaper> registerPagePaper("pagePaper");

// pagePaper also requires buyButton and buyButtonTxt, although addView does not look them up.
const content::RegisterRequirement informationNeeds[] = {
    content::RegisterRequirement({.symbol = "panelInformation",
                                  .instances = {"persBut1MC"},
                                  .labels = {},
                                  .minimumFrames = 14,
                                  .declaredBy = "panels::panelInformation"}),
    content::RegisterRequirement({.symbol = "pagePaper",
                                  .instances = {"portrClip", "portrNonClip", "buyButton", "buyButtonTxt"},
                                  .labels = {},
                                  .minimumFrames = 1,
                                  .declaredBy = "panels::pagePaper"}),
};
}  // namespace

// Stopped first, as a clip of 14 frames would otherwise play through its pages.
panelInformation::panelInformation() {
    stop();
    addView();
    addButtonActions();
}

void panelInformation::addView() { persBut1 = child<platform::MovieClip>("persBut1MC"); }

pagePaper::pagePaper() {
    addView();
    addButtonActions();
}

void pagePaper::addView() {
    portrait = child<platform::MovieClip>("portrClip");
    // Stopped as well as hidden, because an invisible clip still advances its frames.
    portrait->stop();
    portrait->setVisible(false);
    portraitNon = child<platform::MovieClip>("portrNonClip");
}

}  // namespace panels
