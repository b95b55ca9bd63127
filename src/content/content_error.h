#pragma once
// A problem in a content file: where it is (a place inside the file: JSON line and column, or a
// path such as "symbols.Demo.layers[0].keyframes[2]") and what is wrong. The message (what())
// shows the control characters of what it quotes of the file escaped.

#include <stdexcept>
#include <string>

#include "platform/core/printable_text.h"

namespace content {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string place, std::string problem)
        : std::runtime_error(platform::printableText(place.empty() ? problem : place + ": " + problem)),
          place_(std::move(place)), problem_(std::move(problem)) {}
    const std::string& place() const { return place_; }
    const std::string& problem() const { return problem_; }

private:
    std::string place_;
    std::string problem_;
};

}  // namespace content
