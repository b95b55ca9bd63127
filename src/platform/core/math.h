#pragma once
// The runtime's Math: round halves toward +infinity; one seedable random generator.

#include <cstdint>

namespace platform::math {

// Math.round: floor(x + 0.5), so -5.5 gives -5 and 2.5 gives 3; NaN stays NaN.
double round(double x) noexcept;
// Math.random: [0, 1) from the one generator of the process.
double random() noexcept;
void seedRandom(std::uint64_t seed) noexcept;

}  // namespace platform::math
