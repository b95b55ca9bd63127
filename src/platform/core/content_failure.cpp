/*
 * Keeps a single failure for the process: the first one noted stays until cleared, and a pointer
 * to it is valid only that long.
 */
#include "platform/core/content_failure.h"

#include <optional>
#include <utility>

namespace platform {

namespace {
std::optional<ContentFailure>& first() {
    static std::optional<ContentFailure> failure;
    return failure;
}
}  // namespace

void noteContentFailure(std::string symbol, std::string message) {
    if (!first()) first() = ContentFailure{std::move(symbol), std::move(message)};
}

const ContentFailure* firstContentFailure() { return first() ? &*first() : nullptr; }

void clearContentFailures() { first().reset(); }

}  // namespace platform
