/*
 * Reads an input script into a list of events and hands them out frame by frame. loadInputScript
 * reads the file within a size limit and passes its text to parseInputScript, which cleans each
 * line, splits it into words and lets parseLine append the events. Errors inside a line travel as
 * a LineError up to parseInputScript, which adds the source name and line number. The frame order
 * enforced there is what lets InputScriptCursor move through the events in a single pass.
 */
#include "app/runner/input_script.h"

#include "app/runner/number_parsing.h"
#include "platform/core/printable_text.h"
#include "platform/core/bounded_file.h"

namespace app {
namespace {

// Thrown by the line helpers and caught in parseInputScript, so it does not leave this file; it
// carries no line number because the helpers do not know it.
struct LineError {
    std::string message;
};

// The words are views into the line, valid only while the script's text lives. Runs of spaces and
// tabs count as one gap, so a blank line gives no words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The message spells the limits out, so it must change together with kMaxScriptCoordinate.
double coordinate(std::string_view word, const char* axis) {
    const auto value = parseFinite(word, -kMaxScriptCoordinate, kMaxScriptCoordinate);
    if (!value)
        throw LineError{std::string(axis) + " '" + std::string(word) + "' is not a number from -100000 to 100000"};
    return *value;
}

// The counts include the frame number and the action: "5 tap 10 20" has 4 words, and a touch ID
// makes 5.
void expectWordCount(const std::vector<std::string_view>& words, std::size_t min, std::size_t max,
                     const std::string& form) {
    if (words.size() < min || words.size() > max) throw LineError{"expected '" + form + "'"};
}

// Appends the events of one line (a tap gives two).
void parseLine(const std::vector<std::string_view>& words, std::vector<ScriptedInput>& out) {
    // The caller skips lines without words, so words[0] exists here.
    const auto frame = parseInteger<int>(words[0], 1, kMaxScriptFrame);
    if (!frame)
        throw LineError{"frame '" + std::string(words[0]) + "' is not a whole number from 1 to " +
                        std::to_string(kMaxScriptFrame)};
    if (words.size() < 2) throw LineError{"missing action after the frame number"};
    const std::string_view action = words[1];
    ScriptedInput event;
    event.frame = *frame;

    if (action == "tap" || action == "down" || action == "move" || action == "up") {
        expectWordCount(words, 4, 5, "FRAME " + std::string(action) + " X Y [ID]");
        event.x = coordinate(words[2], "x");
        event.y = coordinate(words[3], "y");
        // Without an ID the event keeps its default touch, 1.
        if (words.size() == 5) {
            const auto id = parseInteger<int>(words[4], 1, kMaxTouchId);
            if (!id)
                throw LineError{"touch id '" + std::string(words[4]) + "' is not a whole number from 1 to " +
                                std::to_string(kMaxTouchId)};
            event.touchId = *id;
        }
        // "5 tap 100 200" appends a PointerDown and, through the shared push below, a PointerUp,
        // both for frame 5 at the same point.
        if (action == "tap") {
            event.kind = ScriptedInput::Kind::PointerDown;
            out.push_back(event);
            event.kind = ScriptedInput::Kind::PointerUp;
        } else {
            event.kind = action == "down"   ? ScriptedInput::Kind::PointerDown
                         : action == "move" ? ScriptedInput::Kind::PointerMove
                                            : ScriptedInput::Kind::PointerUp;
        }
        out.push_back(event);
        return;
    }
    if (action == "key") {
        expectWordCount(words, 4, 4, "FRAME key down|up CODE");
        if (words[2] != "down" && words[2] != "up")
            throw LineError{"key '" + std::string(words[2]) + "': expected down or up"};
        const auto code = parseInteger<int>(words[3], 0, 255);
        if (!code) throw LineError{"key code '" + std::string(words[3]) + "' is not a whole number from 0 to 255"};
        event.kind = words[2] == "down" ? ScriptedInput::Kind::KeyDown : ScriptedInput::Kind::KeyUp;
        event.keyCode = *code;
        out.push_back(event);
        return;
    }
    if (action == "activate" || action == "deactivate") {
        expectWordCount(words, 2, 2, "FRAME " + std::string(action));
        event.kind = action == "activate" ? ScriptedInput::Kind::Activate : ScriptedInput::Kind::Deactivate;
        out.push_back(event);
        return;
    }
    // Reached with nothing appended, since every known action has returned above.
    throw LineError{"unknown action '" + std::string(action) +
                    "' (expected tap, down, move, up, key, activate or deactivate)"};
}

}  // namespace

ParsedInputScript parseInputScript(std::string_view text, std::string_view sourceName) {
    // What a message quotes of the script is shown with its control characters escaped.
    const auto fail = [&](std::size_t line, const std::string& message) {
        return ParsedInputScript{std::nullopt,
                                 std::string(sourceName) + ":" + std::to_string(line) + ": " + platform::printableText(message)};
    };
    // Repeated here although loadInputScript also limits the read, because this function can be
    // called with a text directly.
    if (text.size() > kMaxScriptBytes)
        return {std::nullopt, std::string(sourceName) + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes"};
    InputScript script;
    std::size_t lineNumber = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(position, end - position);
        // Steps past the newline. A last line without one sets the position beyond the size, which
        // ends the loop; a final newline adds no empty line.
        position = end + 1;
        // Measured on the raw line, so a comment and a carriage return count towards the limit.
        if (line.size() > kMaxScriptLineLength)
            return fail(lineNumber, "line longer than " + std::to_string(kMaxScriptLineLength) + " characters");
        // Removed before the control character test, which would otherwise refuse each line of a
        // file with CRLF endings.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The comment goes before the characters are tested, so control characters inside a
        // comment are accepted.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return fail(lineNumber, "control character");
        const auto words = splitWords(line);
        if (words.empty()) continue;
        // The number of events before this line; it finds the previous line's last event after a
        // tap has added two.
        const std::size_t before = script.events.size();
        try {
            parseLine(words, script.events);
        } catch (const LineError& error) {
            return fail(lineNumber, error.message);
        }
        // A parseLine that returns has appended at least one event, so the last event belongs to
        // this line. Equal frames are allowed: 5, 5, 7 passes, while 7 then 5 is refused.
        const int frame = script.events.back().frame;
        if (before > 0 && frame < script.events[before - 1].frame)
            return fail(lineNumber, "frame " + std::to_string(frame) + " comes after frame " +
                                        std::to_string(script.events[before - 1].frame) +
                                        "; lines must be in frame order");
        // Tested after each line, so the list exceeds the limit by two events at most before the
        // script is refused.
        if (script.events.size() > kMaxScriptEvents)
            return fail(lineNumber, "more than " + std::to_string(kMaxScriptEvents) + " events");
    }
    return {std::move(script), {}};
}

ParsedInputScript loadInputScript(const std::string& path) {
    // Only a regular file is read: a FIFO with no writer would otherwise hold the run for ever,
    // and a folder or device is no script.
    const platform::BoundedFileRead read = platform::readBoundedFile(path, kMaxScriptBytes);
    if (read.ok()) return parseInputScript(read.text, path);
    // Depends on the wording of readBoundedFile's error: this prefix is replaced by a plainer
    // message, and other errors are passed on behind the path.
    if (read.error.starts_with("cannot read: ")) return {std::nullopt, path + ": cannot open the input script"};
    return {std::nullopt, path + ": " + read.error};
}

// Events of earlier frames are skipped for good, as next_ never moves back. With events at frames
// 1, 3 and 3, asking for 1, 2 and 3 gives one, none and two.
std::vector<ScriptedInput> InputScriptCursor::eventsOf(int frame) {
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    std::vector<ScriptedInput> result;
    while (next_ < events_.size() && events_[next_].frame == frame) result.push_back(events_[next_++]);
    return result;
}

}  // namespace app
