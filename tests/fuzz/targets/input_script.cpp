// A headless input script as a run reads it: a script is either refused with "NAME:LINE: ..."
// or every event it gives is within the documented bounds and in frame order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/runner/input_script.h"

namespace {
void require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::ParsedInputScript parsed = app::parseInputScript(text, "fuzz.txt");
    if (!parsed.script) {
        require(parsed.error.starts_with("fuzz.txt"));
        return 0;
    }
    int frame = 1;
    for (const auto& event : parsed.script->events) {
        require(event.frame >= frame && event.frame <= app::kMaxScriptFrame);
        frame = event.frame;
        require(event.x >= -app::kMaxScriptCoordinate && event.x <= app::kMaxScriptCoordinate);
        require(event.y >= -app::kMaxScriptCoordinate && event.y <= app::kMaxScriptCoordinate);
        require(event.touchId >= 1 && event.touchId <= app::kMaxTouchId);
        require(event.keyCode >= 0 && event.keyCode <= 255);
    }
    require(parsed.script->events.size() <= app::kMaxScriptEvents);
    return 0;
}
