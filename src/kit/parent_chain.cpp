#include "kit/parent_chain.h"

#include <algorithm>
#include <cmath>

#include "platform/display_object_container.h"

namespace kit {

using platform::DisplayObject;
using platform::Matrix;

ParentChain::Link ParentChain::linkOf(const DisplayObject* o) {
    return {o, o->transformVersion()};
}

bool ParentChain::refresh(const DisplayObject* parent, const DisplayObject* top) {
    std::size_t n = 0;
    bool same = valid_;
    const DisplayObject* o = parent;
    for (; o && o != top; o = o->parentPointer(), ++n) {
        if (!same) continue;
        same = n < links_.size() && links_[n] == linkOf(o);
    }
    reachesTop_ = o == top;
    if (same && n == links_.size()) return false;

    links_.clear();
    Matrix parentToTop;
    for (o = parent; o && o != top; o = o->parentPointer()) {
        links_.push_back(linkOf(o));
        parentToTop.concat(o->transformMatrix());
    }
    forward_ = parentToTop;
    inverse_ = parentToTop.inverted();
    const Matrix& m = inverse_;
    const double size = std::max(std::abs(m.a) + std::abs(m.b), 1e-300);
    similarity_ = m.determinant() > 0 && std::abs(m.a - m.d) <= 1e-12 * size && std::abs(m.b + m.c) <= 1e-12 * size;
    turn_ = std::atan2(m.b, m.a);
    valid_ = true;
    return true;
}

}  // namespace kit
