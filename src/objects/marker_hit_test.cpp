#include "objects/marker_hit_test.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/errors.h"
#include "platform/core/rectangle.h"
#include "platform/display/display_object_container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/simple_button.h"
#include "platform/display/stage.h"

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

// Whether a box in a container (carried to the stage by `toStage`) and a box on the stage
// (centre and half sizes) are so far apart on the stage that nothing within them can touch:
// 1 % of their sizes and a pixel more on every side, far above any rounding of the runtime's
// own bounds. Comparisons with anything not a number are false.
inline bool apart(const platform::Rectangle& box, const platform::Matrix& toStage, double x, double y, double halfX,
                  double halfY) {
    // The box on the stage: its centre carried over, its half sizes spread by the matrix.
    const double halfW = box.width / 2, halfH = box.height / 2;
    const platform::Point centre = toStage.transformPoint({box.x + halfW, box.y + halfH});
    const double spanX = std::abs(toStage.a) * halfW + std::abs(toStage.c) * halfH;
    const double spanY = std::abs(toStage.b) * halfW + std::abs(toStage.d) * halfH;
    const double grow = 0.02 * (spanX + spanY + std::max(halfX, halfY)) + 1.0;
    return std::abs(centre.x - x) > spanX + halfX + grow || std::abs(centre.y - y) > spanY + halfY + grow;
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
    return apart(box, toStage, x, y, halfWidth, halfWidth);
}

bool MarkerHitTest::clearlyApart(const platform::Rectangle& box, const platform::Matrix& toStage,
                                 const platform::Rectangle& onStage) {
    const double halfX = onStage.width / 2, halfY = onStage.height / 2;
    return apart(box, toStage, onStage.x + halfX, onStage.y + halfY, halfX, halfY);
}

bool MarkerHitTest::OwnBounds::of(const platform::DisplayObject& object, platform::Rectangle& box) {
    if (!subtree_.holds(object)) {
        if (!subtree_.record(object)) return false;
        box_ = object.getBounds(&object);
    }
    box = box_;
    return true;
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
    const platform::TransformStamp stamp = marker->transformStamp();
    if (slot->frame != frame || slot->transformStamp != stamp || slot->in != &container) {
        slot->in = &container;
        slot->frame = frame;
        slot->transformStamp = stamp;
        slot->box = sharedMarkerBounds(marker, container, frame, stamp);
    }
    return slot->box;
}

platform::Rectangle MarkerHitTest::sharedMarkerBounds(const platform::Ref<platform::DisplayObject>& marker,
                                                      const platform::DisplayObjectContainer& container, int frame,
                                                      platform::TransformStamp stamp) {
    // A race's cars aim at a few markers at a time: one way point and one check point each.
    static Bounds shared[16];
    static int next = 0;
    Bounds* slot = nullptr;
    for (Bounds& known : shared) {
        if (known.of.unsafeGet() == marker.get()) slot = &known;
    }
    if (slot && slot->in == &container && slot->frame == frame && slot->transformStamp == stamp) return slot->box;
    if (!slot) {
        slot = &shared[next];
        next = (next + 1) % 16;
        slot->of = platform::WeakRef<platform::DisplayObject>(marker);
    }
    slot->in = &container;
    slot->frame = frame;
    slot->transformStamp = stamp;
    slot->box = marker->getBounds(&container);
    return slot->box;
}

bool MarkerHitTest::StageMatrix::of(const platform::DisplayObjectContainer& container, platform::Matrix& toStage,
                                    double& stretch) {
    if (chain_.holds(&container)) {
        toStage = toStage_;
        stretch = stretch_;
        return true;
    }
    chain_.forget();
    const platform::Stage* stage = container.stagePointer();
    if (!stage) return false;
    toStage = container.concatenatedMatrix();
    if (const platform::Matrix stageMatrix = stage->concatenatedMatrix(); !(stageMatrix == platform::Matrix())) {
        toStage.concat(stageMatrix.inverted());
    }
    stretch = largestStretch(toStage);
    // Kept only where the parents themselves lead to the stage (not a child still being built,
    // which finds its stage through the clip building it).
    if (chain_.record(&container) != stage) {
        chain_.forget();
        return true;
    }
    toStage_ = toStage;
    stretch_ = stretch;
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
        carried_ = false;
        outline_ = Outline::NotTaken;
        placed_ = owner_.place(picture_, *container, *this);
    }
    if (placed_) {
        const platform::Rectangle& box = owner_.markerBounds(marker, *container);
        if (clearlyApart(box, toStage_, x_, y_, halfWidth_) || outlineApart(*marker, box)) return false;
    }
    return marker->hitTestObject(picture_.get());
}

bool MarkerHitTest::Look::outlineApart(const platform::DisplayObject& marker, const platform::Rectangle& markerBox) {
    if (outline_ == Outline::Unknown || owner_.outlineMissed_ == &marker) return false;
    const bool apart = outlineApartOnce(markerBox);
    owner_.outlineMissed_ = apart ? nullptr : &marker;
    return apart;
}

bool MarkerHitTest::Look::outlineApartOnce(const platform::Rectangle& markerBox) {
    if (outline_ == Outline::NotTaken) {
        if (!carried_) {
            // The picture's matrix to the container (it was inside it when placed), then to the
            // stage.
            pictureToStage_ = picture_->transformMatrix();
            const platform::DisplayObject* up = picture_->parentPointer();
            for (; up && up != container_; up = up->parentPointer()) pictureToStage_.concat(up->transformMatrix());
            if (!up) {
                outline_ = Outline::Unknown;
                return false;
            }
            pictureToStage_.concat(toStage_);
            carried_ = true;
        }
        OwnBounds& own = owner_.pictureBounds_;
        platform::Rectangle bounds;
        if (own.last(bounds) && !clearlyApart(markerBox, toStage_, bounds.transformed(pictureToStage_))) return false;
        // An empty picture is left to the runtime's own test.
        if (!own.of(*picture_, bounds) || bounds.isEmpty()) {
            outline_ = Outline::Unknown;
            return false;
        }
        outlineBox_ = bounds.transformed(pictureToStage_);
        outline_ = Outline::Taken;
    }
    return clearlyApart(markerBox, toStage_, outlineBox_);
}

}  // namespace objects
