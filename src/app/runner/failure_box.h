#pragma once
// What a window run shows when it ends on a failure. A desktop player sees no terminal, so the
// message written to stderr is shown in a message box as well, at start-up as later in the run.

#include <functional>
#include <string>
#include <string_view>

namespace app {

// A message box's lines are at most this many characters: a longer line is broken at its last
// space before it (or cut there when it has none).
inline constexpr std::size_t kFailureBoxLineLength = 100;
// At most this many lines are shown; the last ends in "..." when more were left out.
inline constexpr std::size_t kFailureBoxLines = 12;
// The most characters a quoted text ("last read: '...'", what the JSON reader read of a file)
// keeps in a message box: enough to tell where the text broke off, never a file's contents.
inline constexpr std::size_t kFailureBoxQuoteLength = 40;

// The text of the message box for `message`: its quotes shortened, its lines broken to
// kFailureBoxLineLength and at most kFailureBoxLines of them; a character of several bytes (UTF-8)
// is never split.
std::string failureBoxText(std::string_view message);

// Shows `text` in a box titled `title` (SDL's simple message box, which needs no window); the
// window run takes another in a test.
using FailureBox = std::function<void(const std::string& title, const std::string& text)>;
void showFailureBox(const std::string& title, const std::string& text);

}  // namespace app
