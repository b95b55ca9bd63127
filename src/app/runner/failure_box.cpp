#include "app/runner/failure_box.h"

#include <SDL2/SDL.h>

#include <vector>

namespace app {

namespace {

constexpr std::string_view kEllipsis = "...";
constexpr std::string_view kQuoteStart = "last read: '";

bool continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The byte offset of the character `length` of `text` (UTF-8: a character is a lead byte and the
// bytes of the form 10xxxxxx that follow it), or npos when it has no more characters.
std::size_t offsetOf(std::string_view text, std::size_t length) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!continues(text[i]) && characters++ == length) return i;
    return std::string_view::npos;
}

// The first `length` characters of `text`, and "..." when that leaves some out.
std::string cut(std::string_view text, std::size_t length) {
    const std::size_t end = offsetOf(text, length);
    return end == std::string_view::npos ? std::string(text) : std::string(text.substr(0, end)) + std::string(kEllipsis);
}

// `line` broken into lines of at most kFailureBoxLineLength characters, at spaces where it has any.
void wrap(std::string_view line, std::vector<std::string>& lines) {
    while (true) {
        const std::size_t end = offsetOf(line, kFailureBoxLineLength);
        if (end == std::string_view::npos) break;
        const std::size_t space = line.rfind(' ', end);
        const std::size_t cutAt = space == std::string_view::npos || space == 0 ? end : space;
        lines.emplace_back(line.substr(0, cutAt));
        line.remove_prefix(cutAt);
        if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    }
    lines.emplace_back(line);
}

// The JSON reader quotes what it last read up to the closing "'" before "; expected ..." or the
// end of the line; the quote may itself hold "'".
std::string shortenQuote(std::string_view line) {
    const std::size_t start = line.find(kQuoteStart);
    if (start == std::string_view::npos) return std::string(line);
    const std::size_t from = start + kQuoteStart.size();
    std::size_t end = line.rfind("'; expected");
    if (end == std::string_view::npos || end < from) end = line.rfind('\'');
    if (end == std::string_view::npos || end < from) end = line.size();
    return std::string(line.substr(0, from)) + cut(line.substr(from, end - from), kFailureBoxQuoteLength) +
           std::string(line.substr(end));
}

}  // namespace

std::string failureBoxText(std::string_view message) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= message.size();) {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        wrap(shortenQuote(message.substr(start, end - start)), lines);
        start = end + 1;
    }
    if (lines.size() > kFailureBoxLines) {
        lines.resize(kFailureBoxLines);
        lines.back() += kEllipsis;
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
    return text;
}

void showFailureBox(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace app
