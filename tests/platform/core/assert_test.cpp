#include "platform/core/assert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/file_text.h"

#if defined(__SANITIZE_ADDRESS__)
#define MARKSMAN_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MARKSMAN_UNDER_SANITIZER 1
#endif
#endif
#ifndef MARKSMAN_UNDER_SANITIZER
#define MARKSMAN_UNDER_SANITIZER 0
#endif
// Set by the build (tests/platform/core/CMakeLists.txt) from how it was configured, apart from
// the definition the code's assertions read: 1 where -DMARKSMAN_ASSERTIONS=ON (scripts/test) or the
// sanitizer build asked for them.
#ifndef MARKSMAN_ASSERTIONS_ASKED
#define MARKSMAN_ASSERTIONS_ASKED 0
#endif

namespace {

// On (debug, the tests' and the sanitizer build): a broken invariant names itself and ends the
// program. Off: the condition is not evaluated, so a player's build pays nothing for it.
TEST(Assertions, ABrokenInvariantNamesItselfWhereTheyAreOnAndCostsNothingElsewhere) {
    int evaluated = 0;
    MARKSMAN_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, MARKSMAN_ASSERTIONS_ON);
    // A build that asked for them and compiled them out checks nothing: that fails, never skips.
    if (MARKSMAN_ASSERTIONS_ASKED) {
        ASSERT_TRUE(MARKSMAN_ASSERTIONS_ON) << "the build asked for assertions and has none";
    }
    if (!MARKSMAN_ASSERTIONS_ON) GTEST_SKIP() << "assertions are off in this build";
    EXPECT_DEATH(MARKSMAN_ASSERT(evaluated == 2), "assertion failed: evaluated == 2");
}

// The sanitizer runs are where the invariants are meant to be checked: a sanitizer build that
// compiled them out would check none of them and skip the test above.
TEST(Assertions, AreOnWhereverTheSanitizerIs) {
    if (!MARKSMAN_UNDER_SANITIZER) GTEST_SKIP() << "not a sanitizer build";
    EXPECT_TRUE(MARKSMAN_ASSERTIONS_ON);
}

// The standard assert is on or off with NDEBUG alone, so the builds that turn MARKSMAN_ASSERT on
// for the tests (the sanitizer build) would not check it: no code of the game uses it.
TEST(Assertions, TheGameStatesItsInvariantsWithMarksmanAssertOnly) {
    const std::regex bare(R"((^|[^_A-Za-z0-9])assert\s*\()");
    std::vector<std::string> found;
    const std::filesystem::path sources = std::filesystem::path(MARKSMAN_SOURCE_DIR) / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        const std::string text = test_support::fileText(entry.path());
        if (std::regex_search(text, bare) || text.find("<cassert>") != std::string::npos)
            found.push_back(entry.path().lexically_relative(sources).string());
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
