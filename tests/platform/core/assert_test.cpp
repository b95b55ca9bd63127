#include "platform/core/assert.h"

#include <gtest/gtest.h>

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

namespace {

// On (debug, the tests' and the sanitizer build): a broken invariant names itself and ends the
// program. Off: the condition is not evaluated, so a player's build pays nothing for it.
TEST(Assertions, ABrokenInvariantNamesItselfWhereTheyAreOnAndCostsNothingElsewhere) {
    int evaluated = 0;
    MARKSMAN_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, MARKSMAN_ASSERTIONS_ON);
    if (!MARKSMAN_ASSERTIONS_ON) GTEST_SKIP() << "assertions are off in this build";
    EXPECT_DEATH(MARKSMAN_ASSERT(evaluated == 2), "assertion failed: evaluated == 2");
}

// The sanitizer runs are where the invariants are meant to be checked: a sanitizer build that
// compiled them out would check none of them and skip the test above.
TEST(Assertions, AreOnWhereverTheSanitizerIs) {
    if (!MARKSMAN_UNDER_SANITIZER) GTEST_SKIP() << "not a sanitizer build";
    EXPECT_TRUE(MARKSMAN_ASSERTIONS_ON);
}

}  // namespace
