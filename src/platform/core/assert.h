#pragma once
// MARKSMAN_ASSERT(condition) states what the code relies on and does not check: an index inside
// its table, a pointer never null where it is followed, a state a method may only be called in.
// It is on in debug builds (NDEBUG unset) and in the sanitizer build (-DMARKSMAN_SANITIZE=ON
// defines MARKSMAN_ASSERTIONS), where a broken one names itself on standard error and aborts; in
// other builds the condition is not evaluated. Never for input: bad input keeps its error path.

#if !defined(NDEBUG) || defined(MARKSMAN_ASSERTIONS)
#define MARKSMAN_ASSERTIONS_ON 1
#define MARKSMAN_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::platform::assertionFailed(#condition, __FILE__, __LINE__))
#else
#define MARKSMAN_ASSERTIONS_ON 0
#define MARKSMAN_ASSERT(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif

namespace platform {

[[noreturn]] void assertionFailed(const char* condition, const char* file, int line);

}  // namespace platform
