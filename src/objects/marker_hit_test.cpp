#include "objects/marker_hit_test.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/display_object_container.h"
#include "platform/errors.h"
#include "platform/movie_clip.h"
#include "platform/rectangle.h"
#include "platform/simple_button.h"
#include "platform/stage.h"

namespace objects {

namespace {

constexpr double kUnknown = std::numeric_limits<double>::infinity();

// The largest stretch of a matrix's linear part (its largest singular value): no length grows
// by more under it.
double largestStretch(const platform::Matrix& m) {
    const double squares = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const double det = m.a * m.d - m.b * m.c;
    const double spread = std::sqrt(std::max(0.0, squares * squares - 4 * det * det));
    return std::sqrt((squares + spread) / 2);
}

// Carries a point one level up, from an object's coordinates to its parent's, and multiplies
// `stretch` by the object's largest stretch. An object without skew turns and scales its axes,
// so it stretches by its larger scale, and it takes its own origin to its position: neither
// needs its matrix, whose sine and cosine a body clip turned since the last step would
// otherwise have to compute afresh.
void carryUp(const platform::DisplayObject& object, platform::Point& point, double& stretch) {
    if (object.skew() == 0) {
        const double sx = std::abs(object.scaleX()), sy = std::abs(object.scaleY());
        stretch *= std::isnan(sy) ? sy : std::max(sx, sy);  // a scale that is not a number spoils the bound
        if (point.x == 0 && point.y == 0) {
            point = {object.x(), object.y()};
            return;
        }
        point = object.transformMatrix().transformPoint(point);
        return;
    }
    const platform::Matrix m = object.transformMatrix();
    stretch *= largestStretch(m);
    point = m.transformPoint(point);
}

int frameOf(platform::DisplayObject& object) {
    const platform::MovieClip* clip = object.asMovieClip();
    return clip ? clip->currentFrame() : 0;
}

}  // namespace

double MarkerHitTest::reach(const platform::DisplayObject& object) {
    // A button's bounds follow its current state, not its children.
    if (dynamic_cast<const platform::SimpleButton*>(&object)) return kUnknown;
    double result = 0;
    platform::Rectangle own;
    if (object.localContentBounds(own, true)) {
        const double dx = std::max(std::abs(own.left()), std::abs(own.right()));
        const double dy = std::max(std::abs(own.top()), std::abs(own.bottom()));
        result = std::hypot(dx, dy);
    }
    if (const platform::DisplayObjectContainer* container = object.asContainer()) {
        for (const auto& child : container->children()) {
            const platform::Matrix m = child->transformMatrix();
            const double childReach = std::hypot(m.tx, m.ty) + largestStretch(m) * reach(*child);
            result = std::max(result, childReach);
        }
    }
    return std::isnan(result) ? kUnknown : result;
}

bool MarkerHitTest::clearlyApart(const platform::Rectangle& box, const platform::Matrix& toStage, double x, double y,
                                 double halfWidth) {
    // The box on the stage: its centre carried over, its half sizes spread by the matrix.
    const double halfW = box.width / 2, halfH = box.height / 2;
    const platform::Point centre = toStage.transformPoint({box.x + halfW, box.y + halfH});
    const double spanX = std::abs(toStage.a) * halfW + std::abs(toStage.c) * halfH;
    const double spanY = std::abs(toStage.b) * halfW + std::abs(toStage.d) * halfH;
    // 1 % and a pixel more on every side; comparisons with anything not a number are false.
    const double grow = 0.02 * (spanX + spanY + halfWidth) + 1.0;
    return std::abs(centre.x - x) > spanX + halfWidth + grow || std::abs(centre.y - y) > spanY + halfWidth + grow;
}

double MarkerHitTest::cachedReach(const platform::Ref<platform::DisplayObject>& object, Reach& slot) {
    const int frame = frameOf(*object);
    if (slot.of.unsafeGet() != object.get() || slot.frame != frame) {
        slot.of = platform::WeakRef<platform::DisplayObject>(object);
        slot.frame = frame;
        slot.value = reach(*object);
    }
    return slot.value;
}

const platform::Rectangle& MarkerHitTest::markerBounds(const platform::Ref<platform::DisplayObject>& marker,
                                                       const platform::DisplayObjectContainer& container) {
    Bounds* slot = nullptr;
    for (Bounds& known : markers_) {
        if (known.of.unsafeGet() == marker.get()) slot = &known;
    }
    if (!slot) {
        slot = &markers_[nextMarkerSlot_];
        nextMarkerSlot_ = (nextMarkerSlot_ + 1) % 2;
        slot->of = platform::WeakRef<platform::DisplayObject>(marker);
        slot->frame = -1;
    }
    const int frame = frameOf(*marker);
    const std::uint32_t version = marker->transformVersion();
    if (slot->frame != frame || slot->transformVersion != version) {
        slot->frame = frame;
        slot->transformVersion = version;
        slot->box = marker->getBounds(&container);
    }
    return slot->box;
}

bool MarkerHitTest::StageMatrix::holds(const platform::DisplayObjectContainer& container) const {
    std::size_t n = 0;
    for (const platform::DisplayObject* o = &container; o; o = o->parentPointer(), ++n) {
        if (n == links_.size() || links_[n].object.unsafeGet() != o || links_[n].transformVersion != o->transformVersion())
            return false;
    }
    return n == links_.size();
}

bool MarkerHitTest::StageMatrix::of(const platform::DisplayObjectContainer& container, platform::Matrix& toStage,
                                    double& stretch) {
    if (!links_.empty() && holds(container)) {
        toStage = toStage_;
        stretch = stretch_;
        return true;
    }
    links_.clear();
    const platform::Stage* stage = container.stagePointer();
    if (!stage) return false;
    toStage = container.concatenatedMatrix();
    if (const platform::Matrix stageMatrix = stage->concatenatedMatrix(); !(stageMatrix == platform::Matrix())) {
        toStage.concat(stageMatrix.inverted());
    }
    stretch = largestStretch(toStage);
    // Kept only where the parents themselves lead to the stage (not a child still being built,
    // which finds its stage through the clip building it).
    const platform::DisplayObject* top = &container;
    while (top->parentPointer()) top = top->parentPointer();
    if (top == stage) {
        for (const platform::DisplayObject* o = &container; o; o = o->parentPointer()) {
            links_.push_back({platform::WeakRef<const platform::DisplayObject>(o), o->transformVersion()});
        }
        toStage_ = toStage;
        stretch_ = stretch;
    }
    return true;
}

bool MarkerHitTest::place(const platform::Ref<platform::DisplayObject>& picture,
                          const platform::DisplayObjectContainer& container, Look& look) {
    // The picture's origin carried up into the container, then on to the stage. Lengths grow
    // on the way by at most the product of each step's largest stretch (never less than the
    // whole chain's own), which is all the square about the origin needs.
    platform::Point origin;
    double stretch = 1;
    const platform::DisplayObject* up = picture.get();
    while (up && up != &container) {
        carryUp(*up, origin, stretch);
        up = up->parentPointer();
    }
    static StageMatrix shared;
    double stageStretch = 1;
    if (!up || !shared.of(container, look.toStage_, stageStretch)) return false;
    const platform::Point onStage = look.toStage_.transformPoint(origin);
    look.x_ = onStage.x;
    look.y_ = onStage.y;
    look.halfWidth_ = stretch * stageStretch * cachedReach(picture, picture_);
    return true;
}

bool MarkerHitTest::Look::hit(const platform::Ref<platform::DisplayObject>& marker) {
    if (!marker || !picture_) platform::throwNullReference();
    const platform::DisplayObjectContainer* container = marker->parentPointer();
    if (!container) return marker->hitTestObject(picture_.get());
    if (container != container_) {
        container_ = container;
        placed_ = owner_.place(picture_, *container, *this);
    }
    if (placed_ &&
        clearlyApart(owner_.markerBounds(marker, *container), toStage_, x_, y_, halfWidth_)) {
        return false;
    }
    return marker->hitTestObject(picture_.get());
}

}  // namespace objects
