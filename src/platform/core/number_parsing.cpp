/*
 * Turns the leading part of a text into a double in two steps: a scan by hand finds how far the
 * number reaches, then strtod or a digit loop converts just that part. The sign is taken off first
 * and applied to the finished value, so "-0" gives negative zero. Whatever follows the number is
 * ignored.
 */
#include "platform/core/number_parsing.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The runtime's whitespace is wider than the C locale's; the ASCII part covers every text here.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipSpace(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    return s;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Above the largest radix parseInt accepts (36), so its digit scan stops at such a character.
    return 99;
}

}  // namespace

double parseFloat(std::string_view text) {
    std::string_view s = skipSpace(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (s.substr(i).starts_with("Infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." alone does not.
    if (digits == 0) return kNaN;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent counts only if a digit follows: "2e+3" is taken whole, while "2e+" leaves
        // `end` after the 2 and gives 2.
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            end = j;
        }
    }
    // strtod reads exactly this prefix (it is a plain decimal literal), correctly rounded.
    const std::string literal(s.substr(start, end - start));
    const double value = std::strtod(literal.c_str(), nullptr);
    return negative ? -value : value;
}

double parseInt(std::string_view text, int radix) {
    std::string_view s = skipSpace(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    const bool hexPrefix = s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    if (radix == 0) radix = hexPrefix ? 16 : 10;
    else if (radix < 2 || radix > 36) return kNaN;
    // With radix 16, given or picked, "0x1F" loses its prefix and gives 31. With radix 10 the
    // prefix stays, the scan stops at the x and the result is 0.
    if (radix == 16 && hexPrefix) s.remove_prefix(2);
    std::size_t count = 0;
    while (count < s.size() && digitValue(s[count]) < radix) ++count;
    if (count == 0) return kNaN;
    double result = 0;
    if (radix == 10) {
        // Correctly rounded, also past 2^53.
        const std::string digits(s.substr(0, count));
        result = std::strtod(digits.c_str(), nullptr);
    } else {
        // Most significant digit first: "ff" in radix 16 goes 0, 15, 255.
        for (std::size_t i = 0; i < count; ++i) result = result * radix + digitValue(s[i]);
    }
    return negative ? -result : result;
}

}  // namespace platform
