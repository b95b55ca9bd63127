/*
 * Turns a stopped parse into a message with a place in the text. The builder reports a byte
 * offset, a key's ordinal or just that the nesting went too deep, so readJson has firstTooDeep or
 * keyOffset scan the raw text again where needed, then errorAt converts the offset.
 */
#include "platform/core/json_reader.h"

#include <cstdio>

#include "platform/core/printable_text.h"

namespace platform {

std::string JsonReadError::place() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

namespace json_reading {

JsonReadError errorAt(std::string_view text, std::size_t offset, std::string message) {
    JsonReadError error;
    error.message = std::move(message);
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
    return error;
}

std::string cleanMessage(std::string_view message) {
    // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..."
    if (message.starts_with("[json.exception.")) {
        const auto end = message.find("] ");
        if (end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    const auto at = message.find(" at line ");
    if (message.starts_with("parse error") && at != std::string_view::npos) {
        const auto colon = message.find(": ", at);
        if (colon != std::string_view::npos) message.remove_prefix(colon + 2);
    }
    return printableText(message);
}

std::size_t firstTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Skipping the escaped character keeps \" from ending the string early, which
                // would expose brackets inside it.
                if (text[i] == '\\') ++i;
            }
        } else if (c == '[' || c == '{') {
            // Counts as the builder's enter() does: with maxDepth 2, "[[[" gives offset 2.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

std::string repeatedKeyMessage(std::string_view decodedKey) {
    return "key \"" + printableText(decodedKey) + "\" given twice in one object";
}

// Ordinals run through the whole text, nested objects included, matching the builder's keysRead_.
// In {"a":1,"a":2} the second key starts at offset 7. No key can start at offset 0, as a brace
// comes before it, so 0 is free to mean not found.
std::size_t keyOffset(std::string_view text, std::size_t ordinal) {
    std::size_t keys = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        const std::size_t start = i;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\') ++i;
        }
        // A string followed by a colon is a key.
        std::size_t next = i + 1;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\n' || text[next] == '\r'))
            ++next;
        if (next < text.size() && text[next] == ':' && ++keys == ordinal) return start;
    }
    return 0;
}

}  // namespace json_reading
}  // namespace platform
