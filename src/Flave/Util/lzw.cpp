/*
 * Packs text into LZW codes and unpacks it again, with each code written as one UTF-8 character.
 * Both directions first turn their input into numbers with decodeUnits and write their result with
 * appendUnit. The dictionary is never stored: decompress rebuilds it entry by entry in the order
 * compress made it, so the numbering of new codes must stay the same on both sides.
 */
#include "Flave/Util/lzw.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace Flave::Util {

// Must have the same value when a text is unpacked as when it was packed, since it moves the first
// new code from 256 to 261.
bool LZW::xmlsafe = false;

namespace {

// The order fixes the codes: slot 0 is 256 and slot 4 is 260. compress adds the slot to 256, and
// decompress appends these entries in the same order.
constexpr std::array<char32_t, 5> kXmlCharacters{U'<', U'>', U'&', U'"', U'\''};

int xmlSlot(char32_t c) {
    for (std::size_t i = 0; i < kXmlCharacters.size(); ++i)
        if (kXmlCharacters[i] == c) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Appends to `out` without clearing it, and on failure leaves there what was decoded so far. The
// lead byte gives the length and the top bits, and each following byte adds six more: C3 A9 gives
// (3 << 6) | 0x29 = 233.
bool LZW::decodeUnits(std::string_view text, std::u32string& out, char32_t maximum) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length;
        char32_t value;
        if (lead < 0x80) length = 1, value = lead;
        else if ((lead & 0xE0) == 0xC0) length = 2, value = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) length = 3, value = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) length = 4, value = lead & 0x07;
        else return false;
        // Checked before the following bytes are read, so a sequence cut off at the end is refused
        // instead of read past the text.
        if (i + length > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Smallest value that needs each length, indexed by length. Longer spellings are refused:
        // C0 80 yields 0, below the 0x80 that two bytes require.
        static constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kShortest[length] || value > maximum) return false;
        out.push_back(value);
        i += length;
    }
    return true;
}

// Writes three bytes at most, so `unit` must not exceed 0xFFFF. The callers keep to this: codes
// end at 65535 and unpacked characters at 255.
void LZW::appendUnit(std::string& out, char32_t unit) {
    if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

// Extends the current word while the dictionary knows it, then writes its code and stores the word
// plus the next character. With xmlsafe off, "AAA" writes 65, stores (65, A) as 256, finds that
// pair for the rest and writes 256.
std::optional<std::string> LZW::compress(std::string_view text) {
    std::u32string characters;
    if (!decodeUnits(text, characters, 0x10FFFF)) return std::nullopt;
    for (char32_t c : characters)
        if (c > 255) return std::nullopt;  // the dictionary has no entry for it
    // Only codes are remapped; dictionary keys keep the raw next character.
    const auto literal = [](char32_t c) -> unsigned {
        const int slot = xmlsafe ? xmlSlot(c) : -1;
        return slot >= 0 ? 256 + slot : static_cast<unsigned>(c);
    };
    // Dictionary entries beyond the literals: (code of the prefix, next character) -> code.
    std::map<std::pair<unsigned, char32_t>, unsigned> dictionary;
    unsigned next = xmlsafe ? 261 : 256;
    std::string out;
    bool haveWord = false;
    unsigned word = 0;
    for (char32_t c : characters) {
        if (!haveWord) {
            word = literal(c);
            haveWord = true;
            continue;
        }
        auto found = dictionary.find({word, c});
        if (found != dictionary.end()) {
            word = found->second;
            continue;
        }
        appendUnit(out, word);
        if (next > kLastCode) return std::nullopt;  // outside the compressed form
        dictionary.emplace(std::make_pair(word, c), next++);
        word = literal(c);
    }
    appendUnit(out, haveWord ? word : 0);
    return out;
}

// Reads one code at a time and adds the entry compress made at that step: the previous word plus
// the first character of the current one. With xmlsafe off, the codes 65, 256 give "A", then 256
// is the very entry due next, so it becomes "A" + "A" and the output is "AAA".
std::optional<std::string> LZW::decompress(std::string_view codeText) {
    std::u32string codes;
    if (!decodeUnits(codeText, codes, kLastCode)) return std::nullopt;
    const unsigned literalLimit = xmlsafe ? 260 : 255;
    // An entry's index in the table is its code. Storing a link to the shorter entry keeps each
    // one the same size, however long its text.
    struct Entry {
        int prefix;         // code of the entry one shorter, -1 for a literal
        char32_t last;      // its last character
        char32_t first;     // its first character
        std::size_t length;
    };
    // Each code adds at most one entry: short texts need no room for the whole code space.
    std::vector<Entry> table;
    table.reserve(std::min<std::size_t>(kLastCode + 1, 261 + codes.size()));
    for (unsigned c = 0; c <= 255; ++c) table.push_back({-1, c, c, 1});
    if (xmlsafe)
        for (char32_t c : kXmlCharacters) table.push_back({-1, c, c, 1});
    std::u32string output;
    std::u32string scratch;
    // The length is checked before anything is expanded, so a short code string cannot grow the
    // output past the limit. The prefix links run from last character to first, hence the filling
    // from the back.
    const auto write = [&](unsigned code) {
        const Entry& e = table[code];
        if (output.size() + e.length > kMaxOutput) return false;
        scratch.assign(e.length, 0);
        int at = static_cast<int>(code);
        for (std::size_t k = e.length; k-- > 0;) {
            scratch[k] = table[at].last;
            at = table[at].prefix;
        }
        output += scratch;
        return true;
    };
    const auto add = [&](unsigned prefix, char32_t c) {
        if (table.size() > kLastCode) return;  // the code space is full: no new entries
        table.push_back({static_cast<int>(prefix), c, table[prefix].first, table[prefix].length + 1});
    };
    bool haveWord = false;
    unsigned word = 0;
    for (char32_t raw : codes) {
        const auto code = static_cast<unsigned>(raw);
        if (!haveWord) {
            // The first code has no word before it: only a literal can stand there.
            if (code > literalLimit || !write(code)) return std::nullopt;
            word = code;
            haveWord = true;
            continue;
        }
        if (code < table.size()) {
            if (!write(code)) return std::nullopt;
            add(word, table[code].first);
        } else if (code == table.size() && table.size() <= kLastCode) {
            // The entry being made: the word plus its own first character.
            add(word, table[word].first);
            // The entry has to be added before this call, because write looks it up at index
            // `code`.
            if (!write(code)) return std::nullopt;
        } else {
            return std::nullopt;  // a code beyond the next one to be made
        }
        word = code;
    }
    std::string text;
    for (char32_t c : output) appendUnit(text, c);
    return text;
}

}  // namespace Flave::Util
