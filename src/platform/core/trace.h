#pragma once
// The runtime's trace output: "[tag] message" lines on standard error. Tests may capture them.

#include <functional>
#include <string_view>

namespace platform {

void trace(std::string_view tag, std::string_view message);
void trace(std::string_view message);
// A line of `text` followed by the number as the runtime prints it, built without allocating
// (lines written every frame).
void traceWithNumber(std::string_view text, double number);

// Replaces where trace lines go (tests); an empty function restores standard error.
// Returns the previous sink.
using TraceSink = std::function<void(std::string_view line)>;
TraceSink setTraceSink(TraceSink sink);

// Runs a handler, catching and tracing whatever it throws: a failing handler ends, the program
// goes on. Returns false when the handler threw.
bool runContained(std::string_view where, const std::function<void()>& handler);
// Traces the exception being handled; call it only from inside a catch block.
void traceCurrentException(std::string_view where);
// runContained for a handler called once per object every frame: no std::function is made.
template <class Handler>
bool runContainedCall(std::string_view where, Handler&& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        traceCurrentException(where);
    }
    return false;
}

}  // namespace platform
