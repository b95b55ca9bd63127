#pragma once
// TraceCapture: while it lives, the trace lines go to it instead of standard error; when it ends
// (or restore() is called) the sink that was there before is put back.
//
//   test_support::TraceCapture trace;                      // keeps every line
//   test_support::TraceCapture quiet{TraceCapture::discard};  // silences, keeps nothing

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/trace.h"

namespace test_support {

class TraceCapture {
public:
    struct Discard {};
    static constexpr Discard discard{};

    TraceCapture() : previous_(platform::setTraceSink([this](std::string_view line) { lines_.emplace_back(line); })) {}
    explicit TraceCapture(Discard) : previous_(platform::setTraceSink([](std::string_view) {})) {}
    ~TraceCapture() { restore(); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Gives the sink back before the capture ends; the lines kept so far stay readable.
    void restore() {
        if (!installed_) return;
        installed_ = false;
        platform::setTraceSink(std::move(previous_));
    }

    const std::vector<std::string>& lines() const { return lines_; }
    // Whether a line holds `part`.
    bool contains(std::string_view part) const {
        return std::any_of(lines_.begin(), lines_.end(),
                           [part](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    platform::TraceSink previous_;
    bool installed_ = true;
};

}  // namespace test_support
