/*
 * Registers the panel's class under its symbol name, declares the two children the symbol must
 * contain, and fetches both on construction.
 */
#include "levels/full_app_pellow.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"

namespace levels {

namespace {
const platform::RegisterClass<fullAppPellow> registerFullAppPellow("fullAppPellow");
const content::RegisterRequirement pellowNeeds({.symbol = "fullAppPellow",
                                                .instances = {"appButton", "resumeButton"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "levels::fullAppPellow"});
}  // namespace

// The names looked up here must stay the same as the instances declared in pellowNeeds above.
fullAppPellow::fullAppPellow() {
    appButton = child<platform::MovieClip>("appButton");
    resumeButton = child<panels::shootButton>("resumeButton");
}

}  // namespace levels
