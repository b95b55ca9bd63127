/*
 * Sends diagnostic lines to the installed sink or, without one, to standard error. runContained
 * passes whatever a handler throws to traceCurrentException, which words it as a tagged line, so
 * the failure is reported and does not spread.
 */
#include "platform/trace.h"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/errors.h"

namespace platform {

namespace {
TraceSink& sink() {
    // Created on first use, so tracing also works while other static objects are being
    // initialised.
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

void trace(std::string_view tag, std::string_view message) {
    std::string line;
    line.reserve(tag.size() + message.size() + 3);
    line.append("[").append(tag).append("] ").append(message);
    trace(std::string_view(line));
}

bool runContained(std::string_view where, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        traceCurrentException(where);
    }
    return false;
}

// Has to be called while an exception is being handled: the bare throw ends the program if there
// is none. Error comes first because its name is part of the line.
void traceCurrentException(std::string_view where) {
    try {
        throw;
    } catch (const Error& e) {
        trace("error", std::string(e.name()) + ": " + e.what() + " (in " + std::string(where) + ")");
    } catch (const std::exception& e) {
        trace("error", std::string("Error: ") + e.what() + " (in " + std::string(where) + ")");
    } catch (...) {
        trace("error", "unknown error (in " + std::string(where) + ")");
    }
}

}  // namespace platform
