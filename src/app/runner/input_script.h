#pragma once
// The input script of a headless run: timed pointer, key and application events, one per line.
//
//   # comment
//   FRAME tap X Y [ID]        pointer down and up at (X, Y) in stage points, touch ID (default 1)
//   FRAME down|move|up X Y [ID]
//   FRAME key down|up CODE    the runtime's key code (0..255)
//   FRAME activate|deactivate
//
// FRAME counts from 1: the events of a frame are queued before that frame runs, in file order.
// Lines must come in frame order. The file is untrusted: sizes, numbers and counts are bounded
// and an error names the file, the line and what was wrong.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptedInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Activate, Deactivate };
    int frame = 1;
    Kind kind = Kind::PointerDown;
    double x = 0;
    double y = 0;
    int touchId = 1;
    int keyCode = 0;

    bool operator==(const ScriptedInput&) const = default;
};

inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxScriptLineLength = 1024;
inline constexpr std::size_t kMaxScriptEvents = 1'000'000;
inline constexpr int kMaxScriptFrame = 1'000'000;
inline constexpr double kMaxScriptCoordinate = 100000;
inline constexpr int kMaxTouchId = 1000;

struct InputScript {
    std::vector<ScriptedInput> events;  // in frame order, then file order
};

struct ParsedInputScript {
    std::optional<InputScript> script;
    std::string error;  // "FILE:LINE: message" on failure
};

// sourceName only labels the error messages.
ParsedInputScript parseInputScript(std::string_view text, std::string_view sourceName);
ParsedInputScript loadInputScript(const std::string& path);

// Hands out the events of one frame at a time, in order.
class InputScriptCursor {
public:
    explicit InputScriptCursor(const InputScript& script) : events_(script.events) {}
    // The events of `frame`; frames must be asked for in increasing order.
    std::vector<ScriptedInput> eventsOf(int frame);

private:
    const std::vector<ScriptedInput>& events_;
    std::size_t next_ = 0;
};

}  // namespace app
