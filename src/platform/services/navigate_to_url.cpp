/*
 * Checks a requested address, then traces it or hands it to xdg-open, depending on a process-wide
 * link mode that starts as Trace. The check comes before the mode is looked at, so a refused
 * address is treated alike in both modes.
 */
#include "platform/services/navigate_to_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/trace.h"

extern char** environ;

namespace platform {

namespace {

LinkMode& mode() {
    static LinkMode m = LinkMode::Trace;
    return m;
}

// `prefix` must be lower case, since only `text` is lowered. The cast keeps bytes above 127 in the
// range tolower accepts.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Starts xdg-open with the address as its only argument (no shell) and reaps it in the
// background, so no zombie is left.
void openOnDesktop(const std::string& url) {
    pid_t child = 0;
    char program[] = "xdg-open";
    // argv takes writable char pointers, so the address is copied into a string that lives until
    // the spawn call returns.
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    const int failure = ::posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so strerror gets that value and not errno.
    if (failure != 0) {
        trace("navigateToURL", std::string("cannot start xdg-open: ") + std::strerror(failure));
        return;
    }
    std::thread([child] {
        int status = 0;
        // A wait broken off by a signal is repeated; any other error ends the thread.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (startsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;  // a host is needed
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

void setLinkMode(LinkMode m) { mode() = m; }
LinkMode linkMode() { return mode(); }

void navigateToURL(const Ref<URLRequest>& request, const std::string&) {
    if (!request) throw TypeError("Parameter request must be non-null.");
    const std::string& url = request->url;
    if (!isOpenableUrl(url)) {
        trace("navigateToURL", "refused \"" + url + "\": only http and https addresses are opened");
        return;
    }
    if (mode() == LinkMode::Trace) {
        trace("navigateToURL", url);
        return;
    }
    openOnDesktop(url);
}

}  // namespace platform
