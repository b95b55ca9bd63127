/*
 * Checks which addresses count as openable, what navigateToURL traces for an accepted and a
 * refused one, and how the shared application object passes focus changes to its listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/trace.h"
#include "platform/services/native_application.h"
#include "platform/services/navigate_to_url.h"
#include "support/trace_capture.h"

using namespace platform;

namespace {

TEST(NavigateToUrl, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Row {
        const char* url;
        bool openable;
    };
    // The scheme matches in either case, but a good scheme is not enough: an empty host, a space
    // or a line break still gets the address refused.
    const Row rows[] = {
        {"http://example.com/games", true},
        {"https://example.com/app?id=1&x=2", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"itms-apps://itunes.apple.com/app/id1", false},
        {"--help", false},
        {"http://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new", false},
        {"", false},
        {"ftp://example.com", false},
    };
    for (const Row& row : rows) EXPECT_EQ(isOpenableUrl(row.url), row.openable) << row.url;
}

TEST(NavigateToUrl, HeadlessTracesTheAddressAndRefusesOthers) {
    test_support::TraceCapture trace;
    // The trace lines expected below belong to this mode, so in another one the test stops before
    // it navigates anywhere.
    ASSERT_EQ(linkMode(), LinkMode::Trace);
    navigateToURL(make<URLRequest>("https://example.com/store"));
    navigateToURL(make<URLRequest>("file:///etc/passwd"), "_blank");
    // Null throws and traces nothing: the two lines counted below come from the two calls above.
    EXPECT_THROW(navigateToURL(nullptr), TypeError);
    trace.restore();
    ASSERT_EQ(trace.lines().size(), 2u);
    EXPECT_EQ(trace.lines()[0], "[navigateToURL] https://example.com/store");
    EXPECT_NE(trace.lines()[1].find("refused"), std::string::npos);
}

class FocusListener : public EventDispatcher {
public:
    void onActivate(Event&) { heard.push_back("activate"); }
    void onDeactivate(Event&) { heard.push_back("deactivate"); }
    std::vector<std::string> heard;
};

TEST(NativeApplication, EveryActivateAndDeactivateReachesItsListeners) {
    auto app = NativeApplication::nativeApplication();
    EXPECT_EQ(app.get(), NativeApplication::nativeApplication().get());
    auto listener = make<FocusListener>();
    app->addEventListener(Event::ACTIVATE, platform::listener(listener.get(), &FocusListener::onActivate), false, 0, true);
    app->addEventListener(Event::DEACTIVATE, platform::listener(listener.get(), &FocusListener::onDeactivate), false, 0, true);
    app->deactivate();
    app->deactivate();
    app->activate();
    // The second deactivate in a row is heard too, so repeats are not merged.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"deactivate", "deactivate", "activate"}));
    // The application object outlives this test and its callbacks were made from a raw listener
    // pointer, so they are removed while the listener still exists.
    app->removeAllEventListeners();
}

}  // namespace
