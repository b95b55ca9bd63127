/*
 * Recomputes the cached matrices between a clip's parent and its world clip when the recorded
 * chain no longer holds, multiplying from the parent outwards.
 */
#include "kit/parent_chain.h"

#include <algorithm>
#include <cmath>

namespace kit {

using platform::DisplayObject;
using platform::Matrix;

bool ParentChain::refresh(const DisplayObject* parent, const DisplayObject* top) {
    if (chain_.holds(parent, top)) return false;
    chain_.record(parent, top);
    Matrix parentToTop;
    for (const DisplayObject* o = parent; o && o != top; o = o->parentPointer()) parentToTop.concat(o->transformMatrix());
    forward_ = parentToTop;
    inverse_ = parentToTop.inverted();
    const Matrix& m = inverse_;
    const double size = std::max(std::abs(m.a) + std::abs(m.b), 1e-300);
    // Tolerances grow with the matrix, so tiny and huge scales are judged alike; a mirror fails on
    // its negative determinant.
    similarity_ = m.determinant() > 0 && std::abs(m.a - m.d) <= 1e-12 * size && std::abs(m.b + m.c) <= 1e-12 * size;
    turn_ = std::atan2(m.b, m.a);
    return true;
}

}  // namespace kit
