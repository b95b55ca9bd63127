/*
 * Answers bounds and hit tests from the sprite's own vector drawing, and hands its drag calls to
 * the pointer input of a stage. The sprite holds no drag logic of its own: mouse and touch drags
 * share one pair of input calls, told apart by an optional touch point id.
 */
#include "platform/display/sprite.h"

#include "platform/core/properties.h"
#include "platform/display/pointer_input.h"
#include "platform/display/stage.h"

namespace platform {

Sprite::Sprite() { buildFirstFrame(); }

Sprite::~Sprite() = default;

bool Sprite::localContentBounds(Rectangle& out, bool withStrokes) const {
    return graphics_.boundsIfAny(out, withStrokes);
}

bool Sprite::hitTestOwnShape(double localX, double localY) const { return graphics_.hitTestFill(localX, localY); }

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    // A sprite outside the display list has no stage, so the current stage's input takes the
    // request; with no stage at all the call does nothing.
    Stage* stage = stagePointer();
    Ref<Stage> s = stage ? Ref<Stage>(stage) : Stage::current();
    if (!s) return;
    // No touch point id here means the primary pointer.
    s->pointerInput().startDrag(*this, std::nullopt, lockCenter, bounds);
}

void Sprite::stopDrag() {
    Stage* stage = stagePointer();
    Ref<Stage> s = stage ? Ref<Stage>(stage) : Stage::current();
    if (!s) return;
    s->pointerInput().stopDrag(*this, std::nullopt);
}

void Sprite::startTouchDrag(int touchPointID, bool lockCenter, std::optional<Rectangle> bounds) {
    Stage* stage = stagePointer();
    Ref<Stage> s = stage ? Ref<Stage>(stage) : Stage::current();
    if (!s) return;
    s->pointerInput().startDrag(*this, touchPointID, lockCenter, bounds);
}

void Sprite::stopTouchDrag(int touchPointID) {
    Stage* stage = stagePointer();
    Ref<Stage> s = stage ? Ref<Stage>(stage) : Stage::current();
    if (!s) return;
    s->pointerInput().stopDrag(*this, touchPointID);
}

const PropertyTable& Sprite::classProperties() {
    // Built once, on first use, and chained to the container's table for the inherited properties.
    static const PropertyTable table(&DisplayObjectContainer::classProperties(), {
        boolProperty<Sprite, &Sprite::buttonMode, &Sprite::setButtonMode>("buttonMode"),
        boolProperty<Sprite, &Sprite::useHandCursor, &Sprite::setUseHandCursor>("useHandCursor"),
    });
    return table;
}

}  // namespace platform
