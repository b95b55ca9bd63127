#pragma once
// Text helpers of the verlet scene text: whitespace removal and the "COMPRESS" prefix form.

#include <optional>
#include <string>
#include <string_view>

namespace Flave::Util {

class Util {
public:
    static constexpr std::string_view kPrefix = "COMPRESS";

    // The text without tab, line feed, carriage return and space.
    static std::string trim(std::string_view text);
    // "COMPRESS" + the LZW code string; a text that already starts with the prefix unchanged;
    // nullopt when LZW refuses the text.
    static std::optional<std::string> compress(std::string_view text);
    // A text without the prefix unchanged; otherwise the LZW text of the part up to the next
    // "COMPRESS"; nullopt for a malformed code string.
    static std::optional<std::string> decompress(std::string_view text);
};

}  // namespace Flave::Util
