/*
 * Maps key names to numeric key codes through one table, built on first use and constant
 * afterwards; find and size both read it. Several names may share a code, so a name leads to one
 * code but a code doesn't lead back to one name.
 */
#include "misc/key_codes.h"

#include <string>
#include <unordered_map>

namespace misc {

namespace {
const std::unordered_map<std::string, std::int32_t>& table() {
    static const std::unordered_map<std::string, std::int32_t> codes = [] {
        std::unordered_map<std::string, std::int32_t> m;
        for (char c = 'A'; c <= 'Z'; ++c) {
            m[std::string(1, c)] = c;
            // Both cases get the capital's code: "C" and "c" give 67.
            m[std::string(1, static_cast<char>(c - 'A' + 'a'))] = c;
        }
        for (int i = 0; i <= 9; ++i) {
            // "N7" gives 55 for the main row, "NP7" gives 103 for the number pad.
            m["N" + std::to_string(i)] = 48 + i;
            m["NP" + std::to_string(i)] = 96 + i;
        }
        for (int i = 1; i <= 15; ++i) {
            // F1 gives 112 and F15 gives 126.
            if (i != 10) m["F" + std::to_string(i)] = 111 + i;
        }
        const std::pair<const char*, std::int32_t> named[] = {
            {"NP*", 106}, {"NP+", 107}, {"NPENTER", 13}, {"NP-", 109}, {"NP.", 110}, {"NP/", 111},
            {"BACKSPACE", 8}, {"TAB", 9}, {"ENTER", 13}, {"SHIFT", 16}, {"CTRL", 17}, {"CAPS", 20}, {"ESC", 27},
            {"SPACE", 32}, {" ", 32}, {"PGUP", 33}, {"PGDN", 34}, {"END", 35}, {"HOME", 36},
            {"LEFT", 37}, {"UP", 38}, {"RIGHT", 39}, {"DOWN", 40}, {"INS", 45}, {"DEL", 46},
            {"NUMLCK", 144}, {"SCRLCK", 145}, {"PAUSE", 19},
            {"SCOLON", 186}, {";", 186}, {":", 186}, {"EQUAL", 187}, {"=", 187}, {"+", 187},
            {"COMMA", 188}, {",", 188}, {"<", 188}, {"MINUS", 189}, {"-", 189}, {"_", 189},
            {"PERIOD", 190}, {".", 190}, {">", 190}, {"FSLASH", 191}, {"/", 191}, {"?", 191}, {"FSLASH2", 191},
            {"ACCENT", 192}, {"`", 192}, {"~", 192}, {"LBRACKET", 219}, {"[", 219}, {"{", 219},
            {"BSLASH", 220}, {"\\", 220}, {"|", 220}, {"RBRACKET", 221}, {"]", 221}, {"}", 221},
            {"QUOTE", 222}, {"'", 222}, {"\"", 222},
        };
        // NPENTER and ENTER both become 13, so polling can't tell them apart.
        for (const auto& [name, code] : named) m[name] = code;
        return m;
    }();
    return codes;
}
}  // namespace

std::optional<std::int32_t> KeyCodes::find(std::string_view name) {
    // The match is exact and, beyond single letters, case matters: "enter" finds nothing.
    auto it = table().find(std::string(name));
    if (it == table().end()) return std::nullopt;
    return it->second;
}

std::size_t KeyCodes::size() { return table().size(); }

}  // namespace misc
