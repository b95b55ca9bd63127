#include "platform/core/assert.h"

#include <gtest/gtest.h>

namespace {

// On (debug, sanitizer build): a broken invariant names itself and ends the program. Off: the
// condition is not evaluated, so a release build pays nothing for it.
TEST(Assertions, ABrokenInvariantNamesItselfWhereTheyAreOnAndCostsNothingElsewhere) {
    int evaluated = 0;
    MARKSMAN_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, MARKSMAN_ASSERTIONS_ON);
    if (!MARKSMAN_ASSERTIONS_ON) GTEST_SKIP() << "assertions are off in this build";
    EXPECT_DEATH(MARKSMAN_ASSERT(evaluated == 2), "assertion failed: evaluated == 2");
}

}  // namespace
