/*
 * Walks a text once, from left to right, by recursive descent over JSON's grammar, and collects
 * the keys of the top-level "symbols" and "bitmaps" objects as views into that text.
 * scanFileNames() empties the two lists and runs a Scanner, whose file() reads the root and hands
 * the two named members to section() and the others to value(). The methods share one cursor that
 * moves forward and never back, so a refused construct ends the scan instead of being tried
 * another way. Names found before a refusal stay in the lists, which therefore count only when the
 * result is true.
 */
#include "content/file_names_scan.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace content {

namespace {

// Bytes a string's plain run stops at: the closing quote, an escape, control characters and the
// start of a multi-byte character.
constexpr std::array<bool, 256> kStringStops = [] {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c) stops[c] = true;
    // Stopping at 0x80 and above hands these bytes to utf8Character(), so a run of plain ASCII
    // needs one table look-up per byte.
    for (int c = 0x80; c < 0x100; ++c) stops[c] = true;
    stops['"'] = stops['\\'] = true;
    return stops;
}();

// JSON's four whitespace characters and no others: a form feed or a vertical tab between tokens is
// refused.
constexpr std::array<bool, 256> kSpace = [] {
    std::array<bool, 256> space{};
    space[' '] = space['\n'] = space['\r'] = space['\t'] = true;
    return space;
}();

// A cursor over text it does not own. The methods that read a construct expect p_ on its first
// character and leave it just past the last one on success; skipping the whitespace around it is
// the caller's part.
class Scanner {
public:
    // Unsigned bytes, because they index the 256-entry tables and are compared with values from
    // 0x80 up, where a signed char would be negative.
    explicit Scanner(std::string_view text)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

    bool file(FileNames& names) {
        skipSpace();
        if (!take('{')) return false;
        bool sawSymbols = false, sawBitmaps = false;
        skipSpace();
        if (!take('}')) {
            for (;;) {
                std::string_view key;
                bool escaped = false;
                // An escaped key is refused because the view holds the raw bytes: "a\/b" would
                // give four characters where the decoded name has three.
                if (!string(key, escaped) || escaped || !colon()) return false;
                if (key == "symbols" || key == "bitmaps") {
                    bool& seen = key == "symbols" ? sawSymbols : sawBitmaps;
                    // A second section of the same name would add its keys to those of the first.
                    if (seen) return false;
                    seen = true;
                    if (!section(key == "symbols" ? names.symbols : names.bitmaps)) return false;
                } else if (!value(1)) {
                    return false;
                }
                skipSpace();
                if (take('}')) break;
                if (!take(',')) return false;
                // The next round demands a key, so a comma right before the closing brace is
                // refused.
                skipSpace();
            }
        }
        skipSpace();
        // Anything but whitespace after the root's closing brace makes the text invalid.
        return p_ == end_;
    }

private:
    // Below the parser's own limit on depth; content's tighter one is checked when a file is read.
    static constexpr int kMaxDepth = 1000;

    // Leaves the cursor alone when it does not match, so callers can also use it to test for an
    // optional character.
    bool take(unsigned char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    // A newline and 13 spaces before a key take one step for the newline, one block of eight and
    // five single steps. The copy into an integer avoids an unaligned read, and the pattern of
    // equal bytes is the same in either byte order.
    void skipSpace() {
        while (p_ != end_ && kSpace[*p_]) {
            ++p_;
            // Indentation comes in runs of spaces: eight at a time.
            std::uint64_t eight;
            while (end_ - p_ >= 8 && (std::memcpy(&eight, p_, 8), eight == 0x2020202020202020u)) p_ += 8;
        }
    }
    bool colon() {
        skipSpace();
        if (!take(':')) return false;
        skipSpace();
        return true;
    }
    // What may follow a number or a literal.
    bool atValueEnd() const {
        // The end of the text passes here; the enclosing object or array then fails on its missing
        // comma or bracket.
        return p_ == end_ || *p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t' || *p_ == ',' || *p_ == ']' ||
               *p_ == '}';
    }

    // An object whose keys are names: each one plain (no escapes), its value any JSON.
    bool section(std::vector<std::string_view>& names) {
        if (!take('{')) return false;
        skipSpace();
        if (take('}')) return true;
        for (;;) {
            std::string_view key;
            bool escaped = false;
            if (!string(key, escaped) || escaped || !colon() || !value(2)) return false;
            names.push_back(key);
            skipSpace();
            if (take('}')) return true;
            if (!take(',')) return false;
            skipSpace();
        }
    }

    // The depth is the number of objects and arrays open around the value: 1 for a member of the
    // root, 2 inside a section. In {"a":[[1]]} the outer array gets depth 2 and the inner one 3.
    bool value(int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object(depth + 1);
            case '[': return array(depth + 1);
            case '"': {
                std::string_view ignored;
                bool escaped = false;
                return string(ignored, escaped);
            }
            case 't': return literal("true");
            case 'f': return literal("false");
            case 'n': return literal("null");
            default: return number();
        }
    }

    bool object(int depth) {
        // Tested on entry, before going deeper, which bounds the recursion whatever the text
        // holds.
        if (depth > kMaxDepth || !take('{')) return false;
        skipSpace();
        if (take('}')) return true;
        for (;;) {
            std::string_view key;
            bool escaped = false;
            if (!string(key, escaped) || !colon() || !value(depth)) return false;
            skipSpace();
            if (take('}')) return true;
            if (!take(',')) return false;
            skipSpace();
        }
    }

    bool array(int depth) {
        if (depth > kMaxDepth || !take('[')) return false;
        skipSpace();
        if (take(']')) return true;
        for (;;) {
            if (!value(depth)) return false;
            skipSpace();
            if (take(']')) return true;
            if (!take(',')) return false;
            skipSpace();
        }
    }

    bool literal(std::string_view word) {
        // With the length checked first, the loop below needs no test for the end.
        if (static_cast<std::size_t>(end_ - p_) < word.size()) return false;
        for (char c : word)
            if (*p_++ != static_cast<unsigned char>(c)) return false;
        return atValueEnd();
    }

    // JSON's number grammar, and only numbers that read exactly as written within the range of
    // a double (at most 19 digits, exponents within +-280, integers of at most 18 digits).
    bool number() {
        take('-');
        int digits = 0;
        // A leading zero stands alone: 012 stops after the 0 and fails in atValueEnd().
        if (take('0')) {
            digits = 1;
        } else {
            if (p_ == end_ || *p_ < '1' || *p_ > '9') return false;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_, ++digits;
        }
        bool integer = true;
        if (take('.')) {
            integer = false;
            const int before = digits;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_, ++digits;
            if (digits == before) return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (!take('+')) take('-');
            int exponent = 0, exponentDigits = 0;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
                exponent = exponent * 10 + (*p_++ - '0');
                // Stops at the fourth digit, so the exponent cannot overflow. Leading zeros count
                // too: 1e0005 is refused although its value is small.
                if (++exponentDigits > 3) return false;
            }
            if (exponentDigits == 0 || exponent > 280) return false;
        }
        // The count covers the digits before and after the point, a leading zero included: 0.001
        // has four.
        if (digits > 19 || (integer && digits > 18)) return false;
        return atValueEnd();
    }

    // A string's text without its quotes; `escaped` when it holds escapes (which are checked:
    // the simple ones only, \u is left to the parser).
    bool string(std::string_view& text, bool& escaped) {
        if (!take('"')) return false;
        const unsigned char* start = p_;
        for (;;) {
            while (p_ != end_ && !kStringStops[*p_]) ++p_;
            if (p_ == end_) return false;
            const unsigned char c = *p_;
            if (c == '"') break;
            if (c < 0x20) return false;
            if (c == '\\') {
                escaped = true;
                if (end_ - p_ < 2) return false;
                switch (p_[1]) {
                    // Both bytes are passed together, so an escaped quote does not end the string
                    // and an escaped backslash does not escape what follows.
                    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': p_ += 2; break;
                    default: return false;
                }
                continue;
            }
            if (!utf8Character()) return false;
        }
        text = std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start));
        ++p_;
        return true;
    }

    // One well-formed multi-byte UTF-8 character (no overlong forms, surrogates or values past
    // U+10FFFF).
    bool utf8Character() {
        const unsigned char lead = *p_;
        int continuation;
        unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            // E0 followed by 80 to 9F would spell a value below U+0800, which has a shorter form.
            if (lead == 0xE0) low = 0xA0;
            // ED followed by A0 or more would spell U+D800 to U+DFFF, the surrogates.
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The lead byte and its continuation bytes must all be there: with two continuation bytes,
        // at least three bytes must be left.
        if (end_ - p_ <= continuation) return false;
        if (p_[1] < low || p_[1] > high) return false;
        for (int k = 2; k <= continuation; ++k)
            if (p_[k] < 0x80 || p_[k] > 0xBF) return false;
        p_ += continuation + 1;
        return true;
    }

    const unsigned char* p_;
    const unsigned char* end_;
};

}  // namespace

bool scanFileNames(std::string_view text, FileNames& names) {
    names.symbols.clear();
    names.bitmaps.clear();
    return Scanner(text).file(names);
}

}  // namespace content
