/*
 * Keeps a node's local transform as separate values, builds a matrix from them on demand, and uses
 * that matrix to answer bounds, hit tests and point conversions. Public setters write a value and
 * mark its bit, and applyTimelineTransform() then leaves the marked values alone. A changed
 * rotation, scale or skew also flags the cached linear part, which transformMatrix() rebuilds at
 * the next read. Questions about the stage or another object's space are answered by walking the
 * parent links and joining the matrices on the way.
 */
#include "platform/display/display_object.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/core/properties.h"
#include "platform/display/display_object_container.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"

namespace platform {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Folds an angle into -180..180 with both ends kept: 270 becomes -90, -270 becomes 90. NaN and
// infinities come back unchanged, since fmod has no useful answer for them.
double normalizeDegrees(double degrees) {
    if (degrees >= -180 && degrees <= 180) return degrees;  // already in range (fmod would keep it)
    if (!std::isfinite(degrees)) return degrees;
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    else if (r < -180) r += 360;
    return r;
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Starts at 1, because a defaultNameNumber_ of 0 means that the name is already settled.
int nextInstanceNumber() {
    static int counter = 0;
    return ++counter;
}

// Display objects live on the main thread only. 2^64 stamps never run out.
TransformStamp nextTransformStamp() {
    static TransformStamp last = 0;
    return ++last;
}

}  // namespace

DisplayObject::DisplayObject() : transformStamp_(nextTransformStamp()), defaultNameNumber_(nextInstanceNumber()) {
    // Runs in the base constructor, so whatever it stores here is in place before the constructor
    // body of a derived class runs.
    SymbolConstruction::takeInto(*this);
}

// The mask points back with a raw pointer and can outlive this object through other references, so
// the link is cut here before it dangles.
DisplayObject::~DisplayObject() {
    if (mask_) mask_->maskedObject_ = nullptr;
}

// Callers use the result to decide whether the linear part must be rebuilt. This method does not
// set linearDirty_ itself, because x and y come here too and are not part of it.
bool DisplayObject::writeTransformValue(double& field, double v) {
    if (sameBits(v, field)) return false;
    field = v;
    transformStamp_ = nextTransformStamp();
    return true;
}

// The bit is set even when the value is the same: a write by code takes the property from the
// timeline whether or not it moves anything.
void DisplayObject::setX(double v) {
    writeTransformValue(x_, v);
    markWritten(kX);
}
void DisplayObject::setY(double v) {
    writeTransformValue(y_, v);
    markWritten(kY);
}
// Normalises before comparing, so 370 written over 10 is no change. It leaves the written bits
// alone; setRotation() adds the mark for writes by code.
void DisplayObject::setRotationRaw(double degrees) {
    // Clips following a resting body are turned to the same angle every step: keep the
    // linear part (and its sine and cosine) when nothing changed.
    if (writeTransformValue(rotation_, normalizeDegrees(degrees))) linearDirty_ = true;
}
void DisplayObject::setRotation(double degrees) { setRotationRaw(degrees); markWritten(kRotation); }
void DisplayObject::setScaleX(double v) {
    if (writeTransformValue(scaleX_, v)) linearDirty_ = true;
    markWritten(kScaleX);
}
void DisplayObject::setScaleY(double v) {
    if (writeTransformValue(scaleY_, v)) linearDirty_ = true;
    markWritten(kScaleY);
}
// Alpha is no part of the matrix, so this draws no transform stamp. The value is stored as given,
// without clamping.
void DisplayObject::setAlpha(double v) { colorTransform_.alphaMultiplier = v; markWritten(kAlpha); }
void DisplayObject::setVisible(bool v) { visible_ = v; markWritten(kVisible); }
// Clearing the number stops name() from replacing the given text with a default, even when that
// text is empty.
void DisplayObject::setName(std::string name) {
    name_ = std::move(name);
    defaultNameNumber_ = 0;
}

// Callable from the const name() because both fields are mutable. Number 7 gives "instance7", and
// clearing it makes later reads return the stored text.
void DisplayObject::writeDefaultName() const {
    name_ = "instance" + std::to_string(defaultNameNumber_);
    defaultNameNumber_ = 0;
}

// Marked as alpha because the alpha multiplier is the one part of the colour transform that the
// timeline writes.
void DisplayObject::setColorTransform(const ColorTransform& ct) {
    colorTransform_ = ct;
    markWritten(kAlpha);
}

// The old mask's back pointer is cleared before the assignment, which may drop the last reference
// to it. Setting the same mask again clears the link and then restores it.
void DisplayObject::setMask(Ref<DisplayObject> mask) {
    if (mask_) mask_->maskedObject_ = nullptr;
    mask_ = std::move(mask);
    if (mask_) mask_->maskedObject_ = this;
}

// The x axis becomes scaleX * (cos r, sin r) and the y axis scaleY * (-sin k, cos k), where k is
// the rotation plus the skew. With rotation 90 and scales 2 and 3 this gives about a=0, b=2, c=-3,
// d=0. The translation stays 0 here, as transformMatrix() fills in x_ and y_.
void DisplayObject::updateLinear() const {
    const double r = rotation_ / kDegreesPerRadian;
    const double k = r + skew_;
    const double cosR = std::cos(r), sinR = std::sin(r);
    // Without skew the y axis turns by the very same angle: its sine and cosine are reused.
    const bool unskewed = std::bit_cast<std::uint64_t>(k) == std::bit_cast<std::uint64_t>(r);
    const double sinK = unskewed ? sinR : std::sin(k);
    const double cosK = unskewed ? cosR : std::cos(k);
    linear_ = Matrix(scaleX_ * cosR, scaleX_ * sinR, -scaleY_ * sinK, scaleY_ * cosK, 0, 0);
    linearDirty_ = false;
}

// Negative amounts work although the counters are unsigned: the addition wraps modulo 2^32, so
// adding -1 takes one away.
void DisplayObject::adjustSubtreeCounts(int timelineClips, int pendingScripts) {
    for (DisplayObject* o = this; o; o = o->parent_) {
        o->playingClipsInSubtree_ += timelineClips;
        o->pendingScriptsInSubtree_ += pendingScripts;
    }
}

// The inverse of updateLinear(): scales are the lengths of the two axes, rotation is the turn of
// the x axis, and skew is how far the y axis turns beyond it. A mirrored matrix always puts the
// flip in scaleY, so a=-1, d=1 reads as rotation 180 and scaleY -1, which builds the same matrix
// again.
DisplayObject::TimelineTransform DisplayObject::decompose(const Matrix& m) {
    TimelineTransform t;
    t.x = m.tx;
    t.y = m.ty;
    t.scaleX = std::hypot(m.a, m.b);
    double r = t.scaleX != 0 ? std::atan2(m.b, m.a) : 0;
    double sy = std::hypot(m.c, m.d);
    double k = std::atan2(-m.c, m.d);
    if (m.determinant() < 0) {
        // A mirrored matrix: keep the x axis's turn as rotation and flip y.
        sy = -sy;
        // With a negative scaleY the stored y axis points the opposite way, so its angle is taken
        // from the negated vector.
        k = std::atan2(m.c, -m.d);
    }
    t.scaleY = sy;
    t.rotation = normalizeDegrees(r * kDegreesPerRadian);
    // Brings the difference back to half a turn either way: an x axis at 170 degrees and a y axis
    // turn of -170 differ by 20, not -340.
    t.skew = std::remainder(k - r, 2 * std::numbers::pi);
    // Rounding noise becomes an exact 0, which setWidth() and setHeight() test for to take their
    // direct path.
    if (std::abs(t.skew) < 1e-12) t.skew = 0;
    return t;
}

// The matrix is not kept, only its parts. The kMatrix bit makes applyTimelineTransform() return
// early from then on.
void DisplayObject::setTransformMatrix(const Matrix& m) {
    TimelineTransform t = decompose(m);
    writeTransformValue(x_, t.x);
    writeTransformValue(y_, t.y);
    writeTransformValue(scaleX_, t.scaleX);
    writeTransformValue(scaleY_, t.scaleY);
    writeTransformValue(rotation_, t.rotation);
    writeTransformValue(skew_, t.skew);
    linearDirty_ = true;
    markWritten(kX | kY | kRotation | kScaleX | kScaleY | kMatrix);
}

// Goes from the inside out: each parent's matrix is applied after those below it. An ancestor
// stage's own transform is left out, so the result is in stage coordinates.
Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = transformMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        if (!p->asStage()) m.concat(p->transformMatrix());
    return m;
}

Ref<DisplayObjectContainer> DisplayObject::parent() const { return Ref<DisplayObjectContainer>(parent_); }

Stage* DisplayObject::stagePointer() const {
    const DisplayObject* o = this;
    while (o) {
        if (const Stage* s = o->asStage()) return const_cast<Stage*>(s);
        const DisplayObject* up = o->parent_;
        // A child still being built has no parent_ yet, so the walk goes on through the parent
        // that is building it.
        if (!up) up = o->constructionParent_.unsafeGet();
        o = up;
    }
    return nullptr;
}

Ref<Stage> DisplayObject::stage() const { return Ref<Stage>(stagePointer()); }

// Follows parent_ alone, so an object not yet inserted answers itself even when stagePointer()
// already finds a stage.
Ref<DisplayObject> DisplayObject::root() const {
    if (asStage()) return nullptr;
    const DisplayObject* o = this;
    while (o->parent_ && !o->parent_->asStage()) o = o->parent_;
    return Ref<DisplayObject>(const_cast<DisplayObject*>(o));
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }

// Undoes the whole chain: for an object at x 10 in a parent at x 100, both unscaled and unrotated,
// global x 130 is local x 20.
Point DisplayObject::globalToLocal(const Point& p) const { return concatenatedMatrix().inverted().transformPoint(p); }

// Defaults for a node that draws nothing: it adds no bounds, leaves the output untouched and is
// never hit.
bool DisplayObject::localContentBounds(Rectangle&, bool) const { return false; }

bool DisplayObject::hitTestOwnShape(double, double) const { return false; }

bool DisplayObject::hitTestShapeLocal(double localX, double localY) const { return hitTestOwnShape(localX, localY); }

void DisplayObject::accumulateBounds(BoundsBuilder& builder, const Matrix& toTarget, bool withStrokes) const {
    Rectangle local;
    if (localContentBounds(local, withStrokes)) builder.add(local.transformed(toTarget));
}

// Goes up to the top with this object's matrices and down again with the inverse of the target's,
// so the two may lie in different branches. Without a target, or with itself as target, the matrix
// stays the identity.
Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
    Matrix toTarget;
    if (target && target != this) {
        toTarget = concatenatedMatrix();
        toTarget.concat(target->concatenatedMatrix().inverted());
    }
    BoundsBuilder builder;
    accumulateBounds(builder, toTarget, true);
    return builder.rectangle();
}

// Same mapping as getBounds(), but strokes are left out of the measured content.
Rectangle DisplayObject::getRect(const DisplayObject* target) const {
    Matrix toTarget;
    if (target && target != this) {
        toTarget = concatenatedMatrix();
        toTarget.concat(target->concatenatedMatrix().inverted());
    }
    BoundsBuilder builder;
    accumulateBounds(builder, toTarget, false);
    return builder.rectangle();
}

// Only the local transform counts, not the ancestors': content 100 wide at scaleX 2 reads 200 even
// inside a parent scaled by 3.
double DisplayObject::width() const {
    BoundsBuilder builder;
    accumulateBounds(builder, transformMatrix(), true);
    return builder.rectangle().width;
}

double DisplayObject::height() const {
    BoundsBuilder builder;
    accumulateBounds(builder, transformMatrix(), true);
    return builder.rectangle().height;
}

// Without rotation or skew the content is measured unscaled, so a scale of 0 can be recovered
// from: content 50 wide asked to be 100 gets scaleX 2. A previous negative scale is not kept.
// Non-finite values and empty content change nothing and leave the property unmarked.
void DisplayObject::setWidth(double v) {
    if (!std::isfinite(v)) return;
    if (rotation_ == 0 && skew_ == 0) {
        BoundsBuilder builder;
        accumulateBounds(builder, Matrix(), true);
        double own = builder.rectangle().width;
        if (own > 0) setScaleX(v / own);
        return;
    }
    // Once turned, the bounds mix both axes, so the present scale is multiplied by wanted over
    // current width: scaleX 2 at width 80, asked for 40, becomes 1.
    double current = width();
    if (current > 0) setScaleX(scaleX_ * v / current);
}

// Follows the same two paths as setWidth(), on scaleY.
void DisplayObject::setHeight(double v) {
    if (!std::isfinite(v)) return;
    if (rotation_ == 0 && skew_ == 0) {
        BoundsBuilder builder;
        accumulateBounds(builder, Matrix(), true);
        double own = builder.rectangle().height;
        if (own > 0) setScaleY(v / own);
        return;
    }
    double current = height();
    if (current > 0) setScaleY(scaleY_ * v / current);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    Stage* stage = stagePointer();
    // During construction a stage can be found before the object has a parent; such an object is
    // not in the list yet and cannot be hit.
    if (!stage || (!parent_ && !asStage())) return false;
    if (!shapeFlag) return getBounds(stage).contains(stageX, stageY);
    Point local = globalToLocal({stageX, stageY});
    return hitTestShapeLocal(local.x, local.y);
}

bool DisplayObject::hitTestObject(const DisplayObject* other) const {
    if (!other) throwNullReference();
    Stage* stage = stagePointer();
    // Testing for a missing stage first keeps two detached objects, both with a null stage, from
    // passing as being on the same one.
    if (!stage || stage != other->stagePointer()) return false;
    return getBounds(stage).intersects(other->getBounds(stage));
}

double DisplayObject::mouseX() const {
    Stage* stage = stagePointer();
    // A detached object falls back to the current stage's pointer, read through its own detached
    // chain. With no stage at all the answer is 0.
    Ref<Stage> s = stage ? Ref<Stage>(stage) : Stage::current();
    if (!s) return 0;
    return globalToLocal(s->pointerPosition()).x;
}

double DisplayObject::mouseY() const {
    Stage* stage = stagePointer();
    Ref<Stage> s = stage ? Ref<Stage>(stage) : Stage::current();
    if (!s) return 0;
    return globalToLocal(s->pointerPosition()).y;
}

// Writes the fields directly: the public setters would mark them as written by code, and the next
// frame would then skip them.
void DisplayObject::applyTimelineTransform(const TimelineTransform& t) {
    std::uint8_t skip = codeWritten_;
    if (skip == 0) {
        // Nothing written by code (most timeline children): the timeline writes every value.
        writeTransformValue(x_, t.x);
        writeTransformValue(y_, t.y);
        bool changed = writeTransformValue(rotation_, normalizeDegrees(t.rotation));
        // The |= form runs every write; a short-circuiting || would skip those after the first
        // change.
        changed |= writeTransformValue(skew_, t.skew);
        changed |= writeTransformValue(scaleX_, t.scaleX);
        changed |= writeTransformValue(scaleY_, t.scaleY);
        if (changed) linearDirty_ = true;
        colorTransform_.alphaMultiplier = t.alpha;
        visible_ = t.visible;
        return;
    }
    // A matrix set by code ends all timeline writes to this object, alpha and visibility included.
    if (skip & kMatrix) return;
    bool linearChanged = false;
    if (!(skip & kX)) writeTransformValue(x_, t.x);
    if (!(skip & kY)) writeTransformValue(y_, t.y);
    if (!(skip & kRotation)) {
        linearChanged |= writeTransformValue(rotation_, normalizeDegrees(t.rotation));
        // Skew has no bit of its own and goes with rotation, so code that sets the rotation also
        // keeps the current skew.
        linearChanged |= writeTransformValue(skew_, t.skew);
    }
    if (!(skip & kScaleX)) linearChanged |= writeTransformValue(scaleX_, t.scaleX);
    if (!(skip & kScaleY)) linearChanged |= writeTransformValue(scaleY_, t.scaleY);
    // A keyframe that holds still rewrites the same values each frame: the matrix stays.
    if (linearChanged) linearDirty_ = true;
    if (!(skip & kAlpha)) colorTransform_.alphaMultiplier = t.alpha;
    if (!(skip & kVisible)) visible_ = t.visible;
}

// Built on the first call and linked to the base class's table. The entries name the public
// setters, so a write by property name also takes the property from the timeline.
const PropertyTable& DisplayObject::classProperties() {
    static const PropertyTable table(&EventDispatcher::classProperties(), {
        numberProperty<DisplayObject, &DisplayObject::x, &DisplayObject::setX>("x"),
        numberProperty<DisplayObject, &DisplayObject::y, &DisplayObject::setY>("y"),
        numberProperty<DisplayObject, &DisplayObject::rotation, &DisplayObject::setRotation>("rotation"),
        numberProperty<DisplayObject, &DisplayObject::scaleX, &DisplayObject::setScaleX>("scaleX"),
        numberProperty<DisplayObject, &DisplayObject::scaleY, &DisplayObject::setScaleY>("scaleY"),
        numberProperty<DisplayObject, &DisplayObject::width, &DisplayObject::setWidth>("width"),
        numberProperty<DisplayObject, &DisplayObject::height, &DisplayObject::setHeight>("height"),
        numberProperty<DisplayObject, &DisplayObject::alpha, &DisplayObject::setAlpha>("alpha"),
        boolProperty<DisplayObject, &DisplayObject::visible, &DisplayObject::setVisible>("visible"),
        stringProperty<DisplayObject, &DisplayObject::name, &DisplayObject::setName>("name"),
        readOnlyNumberProperty<DisplayObject, &DisplayObject::mouseX>("mouseX"),
        readOnlyNumberProperty<DisplayObject, &DisplayObject::mouseY>("mouseY"),
    });
    return table;
}

}  // namespace platform
