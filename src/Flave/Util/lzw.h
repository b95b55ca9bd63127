#pragma once
// LZW for the verlet scene text. A code string holds one character per code; a code of 0..255
// stands for that character, new codes are given out from 256 (261 with `xmlsafe`, which
// writes < > & " ' as codes 256..260) up to 65535. Texts and code strings are UTF-8.
//
// Decompression is bounded: the table is kept as (prefix code, character) pairs, grows no
// further past code 65535, and the output stops at kMaxOutput characters; a code string that
// would go beyond, or that names a code not yet made, is refused (nullopt).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Flave::Util {

class LZW {
public:
    static bool xmlsafe;
    static constexpr std::size_t kMaxOutput = 1 << 20;
    static constexpr unsigned kLastCode = 65535;

    // nullopt when the text is not UTF-8, holds a character above 255, or would need codes past
    // 65535. The empty text gives the single code 0.
    static std::optional<std::string> compress(std::string_view text);
    static std::optional<std::string> decompress(std::string_view codes);

    // Code strings as UTF-8 of 16-bit code units (the range of lone surrogates included).
    static bool decodeUnits(std::string_view text, std::u32string& out, char32_t maximum);
    static void appendUnit(std::string& out, char32_t unit);
};

}  // namespace Flave::Util
