#pragma once
// Strict number parsing for untrusted text: the whole token must be the number, in range and
// finite. No locale, no leading '+' or spaces, no trailing characters.

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace app {

template <class Integer>
std::optional<Integer> parseInteger(std::string_view text, Integer min, Integer max) {
    Integer value{};
    const char* end = text.data() + text.size();
    auto [pointer, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || pointer != end || value < min || value > max)
        return std::nullopt;
    return value;
}

inline std::optional<double> parseFinite(std::string_view text, double min, double max) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [pointer, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || pointer != end || !std::isfinite(value) || value < min ||
        value > max)
        return std::nullopt;
    return value;
}

}  // namespace app
