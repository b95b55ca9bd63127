/*
 * Rounds numbers and draws random ones from a single generator, which a seeding call restarts.
 */
#include "platform/core/math.h"

#include <cmath>
#include <random>

namespace platform::math {

namespace {
std::mt19937_64& generator() {
    // The fixed seed makes a run that never reseeds draw the same sequence.
    static std::mt19937_64 g(0x5eed);
    return g;
}
}  // namespace

double round(double x) noexcept {
    if (!std::isfinite(x)) return x;
    return std::floor(x + 0.5);
}

double random() noexcept {
    // 53 random bits: uniform in [0, 1).
    return static_cast<double>(generator()() >> 11) * (1.0 / 9007199254740992.0);
}

void seedRandom(std::uint64_t seed) noexcept { generator().seed(seed); }

}  // namespace platform::math
