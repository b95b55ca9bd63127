/*
 * Resets and clears particle records, and holds the random rounding helper declared in DustMath.
 */
#include "dust/common/particle.h"

#include "dust/common/dust_math.h"
#include "platform/core/math.h"

namespace dust::common {

void Particle::init() {
    initLife = life = 0;
    initScale = scale = 1;
    initAlpha = alpha = 1;
    mass = 1;
    collisionRadius = 0;
    mask = 1;
    isDead = false;
    color = 0;
    sortedIndexIterator = nullptr;
}

void Particle::destroy() {
    target = platform::Value::null();
    dictionary.clear();
    recyclers.clear();
}

double DustMath::randomFloor(double num) {
    const double whole = std::trunc(num);
    // For 2.3, whole is 2 and the remainder 0.3, so a draw below 0.3 gives 3 and another draw
    // gives 2.
    return num - whole > platform::math::random() ? whole + 1 : whole;
}

}  // namespace dust::common
