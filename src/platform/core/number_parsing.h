#pragma once
// The runtime's global parseFloat and parseInt: both read the longest leading number of a text
// (after leading whitespace) and give NaN when there is none.

#include <string_view>

namespace platform {

// A decimal number with optional sign, fraction and exponent, or "Infinity"; hexadecimal is
// not read ("0x10" gives 0).
double parseFloat(std::string_view text);
// Digits of the radix (2..36); radix 0 picks 16 for a leading "0x" or "0X", else 10. Any other
// radix gives NaN.
double parseInt(std::string_view text, int radix = 0);

}  // namespace platform
