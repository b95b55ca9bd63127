// The runtime's parseFloat and parseInt: the longest leading number, NaN when there is none.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/number_parsing.h"

namespace platform {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// NaN compares unequal to itself, so EXPECT_EQ would fail on a row that expects it; such rows go
// through isnan instead.
void expectSame(double actual, double expected, const char* text) {
    if (std::isnan(expected)) EXPECT_TRUE(std::isnan(actual)) << text;
    else EXPECT_EQ(actual, expected) << text;
}

// Reading stops at the first character that cannot extend the number: "1e+" has no exponent digits
// and gives 1, "0x10" stops at the x and gives 0, and "1e400" overflows to infinity.
TEST(NumberParsing, ParseFloatReadsTheLongestLeadingDecimal) {
    struct Row {
        const char* text;
        double expected;
    } rows[] = {
        {"12.5", 12.5},        {"  -3e2xyz", -300},  {".5", 0.5},        {"5.", 5},
        {"1e", 1},             {"1e+", 1},           {"+7", 7},          {"0x10", 0},
        {"Infinity", kInfinity}, {"-Infinityx", -kInfinity}, {"abc", kNaN}, {"", kNaN},
        {"-", kNaN},           {".", kNaN},          {"NaN", kNaN},      {"1.5.5", 1.5},
        {"1e400", kInfinity},  {"\n\t 42", 42},
    };
    for (const Row& row : rows) expectSame(parseFloat(row.text), row.expected, row.text);
}

// Radix 0 lets the text choose: "0xff0000" is read as hex, "255" as decimal. "2" has no digit
// valid in radix 2, hence NaN, and twenty nines exceed 64 bits, so the result is the double 1e20.
TEST(NumberParsing, ParseIntReadsDigitsOfItsRadix) {
    struct Row {
        const char* text;
        int radix;
        double expected;
    } rows[] = {
        {"0xff0000", 0, 16711680}, {"0X1f", 0, 31},   {"255", 0, 255},    {"-12px", 0, -12},
        {"12.9", 0, 12},           {"ff", 16, 255},   {"0x10", 16, 16},   {"z", 36, 35},
        {"2", 2, kNaN},            {"x", 0, kNaN},    {"0x", 0, kNaN},    {"7", 1, kNaN},
        {"99999999999999999999", 0, 1e20},
    };
    for (const Row& row : rows) expectSame(parseInt(row.text, row.radix), row.expected, row.text);
}

}  // namespace
}  // namespace platform
