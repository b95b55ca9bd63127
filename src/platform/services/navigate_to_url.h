#pragma once
// navigateToURL: opens a web address outside the game. Only http and https addresses are opened;
// anything else is refused with a trace line. In window mode the desktop's opener (xdg-open) is
// started with the address as its one argument, never through a shell; headless, the address is
// only traced.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/object.h"

namespace platform {

class URLRequest : public Object {
public:
    explicit URLRequest(std::string url = "") : url(std::move(url)) {}
    std::string className() const override { return "URLRequest"; }
    std::string url;
};

// Opens the request's address (window is accepted and has no effect). Never throws for a bad
// address; a null request throws TypeError, as the runtime did.
void navigateToURL(const Ref<URLRequest>& request, const std::string& window = "");

// An absolute http or https address without spaces or control characters.
bool isOpenableUrl(std::string_view url);

enum class LinkMode { Trace, Desktop };
// Trace (the default, headless) or Desktop (window mode).
void setLinkMode(LinkMode mode);
LinkMode linkMode();

}  // namespace platform
