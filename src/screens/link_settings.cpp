/*
 * Looks up a link's address in the content package's settings symbol.
 */
#include "screens/link_settings.h"

#include "content/requirement.h"
#include "platform/display/sprite.h"
#include "platform/display/symbol.h"
#include "platform/display/text_field.h"

namespace screens {

namespace {
const content::RegisterRequirement linkNeeds({.symbol = kLinkSettingsSymbol,
                                              .instances = {kPublisherLink, kSocialLink, kMicroBlogLink, kStoreLink},
                                              .labels = {},
                                              .minimumFrames = 1,
                                              .declaredBy = "screens::linkAddress"});
}  // namespace

// Creates the symbol anew on each call and reads the one field named after the link, without
// adding it to the display. A missing symbol and a missing field both end in the empty string.
std::string linkAddress(const std::string& link) {
    auto settings = platform::createSymbolAs<platform::DisplayObjectContainer>(kLinkSettingsSymbol);
    if (!settings) return "";
    auto field = settings->child<platform::TextField>(link);
    return field ? field->text() : "";
}

}  // namespace screens
