/*
 * Sends trace lines to a replaceable sink or, when none is set, to standard error, and turns
 * caught exceptions into such lines. Tagged lines and lines ending in a number are put together
 * first and then handed to the one-argument trace(), which alone picks the destination.
 */
#include "platform/core/trace.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/printable_text.h"
#include "platform/core/value.h"

namespace platform {

namespace {
// A function-local static is built on first use, so tracing works even from another file's static
// initialisers.
TraceSink& sink() {
    static TraceSink s;
    return s;
}
}  // namespace

TraceSink setTraceSink(TraceSink s) {
    TraceSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

void trace(std::string_view message) {
    if (sink()) {
        sink()(message);
        return;
    }
    // One write per line: standard error is unbuffered.
    std::string line;
    line.reserve(message.size() + 1);
    line.append(message).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void traceWithNumber(std::string_view text, double number) {
    const NumberText digits(number);
    // The number takes at most 25 characters, so text of up to 103 fits the 128-byte buffer;
    // longer text goes through a string.
    char line[128];
    if (text.size() + digits.view().size() > sizeof line) {
        trace(std::string(text).append(digits.view()));
        return;
    }
    std::memcpy(line, text.data(), text.size());
    std::memcpy(line + text.size(), digits.view().data(), digits.view().size());
    trace(std::string_view(line, text.size() + digits.view().size()));
}

void trace(std::string_view tag, std::string_view message) {
    std::string line;
    line.reserve(tag.size() + message.size() + 3);
    line.append("[").append(tag).append("] ").append(message);
    trace(std::string_view(line));
}

bool runContained(std::string_view where, const std::function<void()>& handler) {
    return runContainedCall(where, handler);
}

// What an error says may quote a file (a particle document, a scene, content): shown printable.
void traceCurrentException(std::string_view where) {
    // Rethrowing recovers the exception's type; with nothing being handled, a bare throw would end
    // the program. Error comes first so that its own name() is printed.
    try {
        throw;
    } catch (const Error& e) {
        trace("error", std::string(e.name()) + ": " + printableText(e.what()) + " (in " + std::string(where) + ")");
    } catch (const std::exception& e) {
        trace("error", std::string("Error: ") + printableText(e.what()) + " (in " + std::string(where) + ")");
    } catch (...) {
        trace("error", "unknown error (in " + std::string(where) + ")");
    }
}

}  // namespace platform
