/*
 * Wraps the LZW coder in a marked text form, so that packed and plain texts can go through the
 * same calls. The prefix alone decides which of the two a text is.
 */
#include "Flave/Util/util.h"

#include "Flave/Util/lzw.h"

namespace Flave::Util {

std::string Util::trim(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Drops these characters everywhere, not just at the ends: "a b" becomes "ab".
    for (char c : text)
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ') out.push_back(c);
    return out;
}

std::optional<std::string> Util::compress(std::string_view text) {
    if (text.starts_with(kPrefix)) return std::string(text);
    auto codes = LZW::compress(text);
    if (!codes) return std::nullopt;
    return std::string(kPrefix) + *codes;
}

std::optional<std::string> Util::decompress(std::string_view text) {
    if (!text.starts_with(kPrefix)) return std::string(text);
    std::string_view body = text.substr(kPrefix.size());
    // Anything from a second marker on is ignored, and the marker itself never reaches the
    // decoder.
    if (const auto end = body.find(kPrefix); end != std::string_view::npos) body = body.substr(0, end);
    return LZW::decompress(body);
}

}  // namespace Flave::Util
