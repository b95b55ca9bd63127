/*
 * Finds the object under a pointer and sends it mouse and touch events; key events go to the
 * stage's focus. A move or a lift stores the position, moves running drags, finds the target,
 * reports what the pointer left and entered, and then sends its own event; a press does the same
 * without the drags. The target remembered at the press decides at the lift whether a click
 * follows. Drags without a touch id follow the primary pointer, whose last position is kept apart
 * from the pointer entries.
 */
#include "platform/display/pointer_input.h"

#include <algorithm>

#include "platform/display/simple_button.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/input/multitouch.h"
#include "platform/input/touch_event.h"

namespace platform {

namespace {

// A hit with a null target means that drawing which takes no input itself was struck; an enclosing
// container may then claim it.
struct Hit {
    bool hit = false;
    InteractiveObject* target = nullptr;
};

// Walks the children from last to first, topmost first, and calls itself for containers, so a
// target found deeper down wins over its ancestors. The point stays in stage coordinates through
// the recursion, and each child converts it for itself.
Hit search(const DisplayObjectContainer& container, const Point& stagePoint) {
    const auto& children = container.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject* child = it->get();
        if (!child->visible() || child->isMask()) continue;
        Point local = child->globalToLocal(stagePoint);
        if (auto* inner = dynamic_cast<DisplayObjectContainer*>(child)) {
            Hit h;
            bool hitSelf;
            auto* sprite = dynamic_cast<Sprite*>(child);
            // A hit area stands in for the sprite's whole shape: its descendants are not searched,
            // so h stays empty and only the sprite itself can become the target.
            if (sprite && sprite->hitArea()) {
                Point areaLocal = sprite->hitArea()->globalToLocal(stagePoint);
                hitSelf = sprite->hitArea()->hitTestShapeLocal(areaLocal.x, areaLocal.y);
            } else {
                h = search(*inner, stagePoint);
                hitSelf = h.hit || inner->hitTestOwnShape(local.x, local.y);
            }
            if (!hitSelf) continue;
            // With mouseChildren off, a target found inside is dropped in favour of the container;
            // if the container is disabled too, the search goes on with the siblings below.
            if (!inner->mouseChildren()) {
                if (inner->mouseEnabled()) return {true, inner};
                continue;
            }
            if (h.target) return h;
            if (inner->mouseEnabled()) return {true, inner};
            // A disabled container: hits on its own drawing pass to what lies below.
            continue;
        }
        if (auto* interactive = dynamic_cast<InteractiveObject*>(child)) {
            if (!interactive->hitTestShapeLocal(local.x, local.y)) continue;
            if (interactive->mouseEnabled()) return {true, interactive};
            continue;
        }
        // The shape hides the siblings below it in this container. For a shape directly on the
        // stage, findTarget then returns the stage.
        if (child->hitTestShapeLocal(local.x, local.y)) return {true, nullptr};
    }
    return {};
}

// The object and its ancestors, nearest first.
std::vector<Ref<InteractiveObject>> chainOf(const Ref<InteractiveObject>& object) {
    // A null object gives an empty chain. The references hold the ancestors while listeners run,
    // and the list stays as taken even if a listener moves the object elsewhere.
    std::vector<Ref<InteractiveObject>> chain;
    for (DisplayObject* o = object.get(); o; o = o->parentPointer())
        if (auto* io = dynamic_cast<InteractiveObject*>(o)) chain.emplace_back(io);
    return chain;
}

bool inChain(const std::vector<Ref<InteractiveObject>>& chain, const InteractiveObject* o) {
    return std::any_of(chain.begin(), chain.end(), [&](const Ref<InteractiveObject>& c) { return c.get() == o; });
}

}  // namespace

Ref<InteractiveObject> PointerInput::findTarget(double stageX, double stageY) const {
    Hit h = search(stage_, {stageX, stageY});
    if (h.target) return Ref<InteractiveObject>(h.target);
    return Ref<InteractiveObject>(&stage_);
}

bool PointerInput::touchEventsOn() const { return Multitouch::inputMode() == MultitouchInputMode::TOUCH_POINT; }

PointerInput::Pointer* PointerInput::pointerFor(int pointerId) {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// One call can send two events, touch first: with touch events on, the primary finger's press
// gives TOUCH_BEGIN and then MOUSE_DOWN. A hovering pointer sends no touch event, and a pointer
// that is not primary sends no mouse event.
void PointerInput::dispatchPointerEvent(const Pointer& pointer, const Ref<InteractiveObject>& target,
                                        const char* mouseType, const char* touchType,
                                        const Ref<InteractiveObject>& related, bool bubbles) {
    if (!target) return;
    // Worked out once, so both events carry the same local point even if a touch listener moves
    // the target.
    Point local = target->globalToLocal(pointer.position);
    if (touchType && pointer.down && touchEventsOn()) {
        auto event = make<TouchEvent>(touchType, bubbles, false, pointer.touchPointID, pointer.primary, local.x,
                                      local.y, pointer.position.x, pointer.position.y);
        event->relatedObject = related;
        target->dispatchEvent(event);
    }
    if (mouseType && pointer.primary) {
        auto event = make<MouseEvent>(mouseType, bubbles, false, local.x, local.y, pointer.position.x,
                                      pointer.position.y, pointer.down);
        event->relatedObject = related;
        target->dispatchEvent(event);
    }
}

// Going from one button to another in the same panel sends out and roll-out to the first, then
// over and roll-over to the second. The panel is in both chains, so it gets no roll event.
void PointerInput::updateOver(Pointer& pointer, const Ref<InteractiveObject>& target) {
    Ref<InteractiveObject> old = pointer.over.lock();
    if (old == target) return;
    std::vector<Ref<InteractiveObject>> oldChain = chainOf(old);
    std::vector<Ref<InteractiveObject>> newChain = chainOf(target);
    // Stored before the events go out, so the entry already names the new target while listeners
    // run.
    pointer.over = target;
    if (old) {
        if (auto* button = dynamic_cast<SimpleButton*>(old.get())) button->setPointerState(false, false);
        dispatchPointerEvent(pointer, old, MouseEvent::MOUSE_OUT, TouchEvent::TOUCH_OUT, target);
        for (const Ref<InteractiveObject>& o : oldChain)
            if (!inChain(newChain, o.get()))
                dispatchPointerEvent(pointer, o, MouseEvent::ROLL_OUT, TouchEvent::TOUCH_ROLL_OUT, target, false);
    }
    if (target) {
        dispatchPointerEvent(pointer, target, MouseEvent::MOUSE_OVER, TouchEvent::TOUCH_OVER, old);
        // Roll-overs run from the outermost ancestor inwards, the reverse of the roll-outs above.
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
            if (!inChain(oldChain, it->get()))
                dispatchPointerEvent(pointer, *it, MouseEvent::ROLL_OVER, TouchEvent::TOUCH_ROLL_OVER, old, false);
    }
}

void PointerInput::pointerDown(int pointerId, double x, double y) {
    bool otherDown = std::any_of(pointers_.begin(), pointers_.end(),
                                 [&](const auto& entry) { return entry.first != pointerId && entry.second.down; });
    Pointer& pointer = pointers_[pointerId];
    pointer.down = true;
    // Primary is decided at the press and kept until the lift. If finger 1 is lifted while finger
    // 2 stays down, a new finger 3 is still not primary; mouse events return with a press made
    // when no other pointer is down.
    pointer.primary = !otherDown;
    // Each press takes a new id, from 1 up, so a touch drag left over from an earlier press is not
    // picked up by a later one.
    pointer.touchPointID = nextTouchPointID_++;
    pointer.position = {x, y};
    // Set before MOUSE_DOWN goes out, so a listener that calls startDrag there starts from this
    // press.
    if (pointer.primary) primaryPosition_ = pointer.position;
    Ref<InteractiveObject> target = findTarget(x, y);
    updateOver(pointer, target);
    pointer.pressed = target;
    if (auto* button = dynamic_cast<SimpleButton*>(target.get())) button->setPointerState(true, true);
    dispatchPointerEvent(pointer, target, MouseEvent::MOUSE_DOWN, TouchEvent::TOUCH_BEGIN);
}

void PointerInput::pointerMove(int pointerId, double x, double y) {
    Pointer* found = pointerFor(pointerId);
    if (!found) {
        // A hovering mouse: primary when no finger is down.
        bool anyDown = std::any_of(pointers_.begin(), pointers_.end(), [](const auto& e) { return e.second.down; });
        found = &pointers_[pointerId];
        found->primary = !anyDown;
    }
    Pointer& pointer = *found;
    pointer.position = {x, y};
    if (pointer.primary) primaryPosition_ = pointer.position;
    // Dragged sprites move first, so the target is looked up with them already in their new place.
    moveDrags(pointer);
    Ref<InteractiveObject> target = findTarget(x, y);
    updateOver(pointer, target);
    // A button shows its down state only if the press began on it: sliding off and back restores
    // it, while sliding on from elsewhere shows the over state.
    if (auto* button = dynamic_cast<SimpleButton*>(target.get()))
        button->setPointerState(true, pointer.down && pointer.pressed.unsafeGet() == button);
    dispatchPointerEvent(pointer, target, MouseEvent::MOUSE_MOVE, TouchEvent::TOUCH_MOVE);
}

void PointerInput::pointerUp(int pointerId, double x, double y) {
    Pointer* found = pointerFor(pointerId);
    if (!found || !found->down) return;  // an up without a down (focus changes) is dropped
    Pointer& pointer = *found;
    pointer.position = {x, y};
    if (pointer.primary) primaryPosition_ = pointer.position;
    moveDrags(pointer);
    Ref<InteractiveObject> target = findTarget(x, y);
    updateOver(pointer, target);
    Ref<InteractiveObject> pressed = pointer.pressed.lock();
    if (auto* button = dynamic_cast<SimpleButton*>(target.get())) button->setPointerState(true, false);
    if (pressed && pressed != target)
        if (auto* button = dynamic_cast<SimpleButton*>(pressed.get())) button->setPointerState(false, false);
    // The pointer still counts as down here, with its touch id in place; dispatchPointerEvent
    // would otherwise leave out TOUCH_END and TOUCH_TAP.
    dispatchPointerEvent(pointer, target, MouseEvent::MOUSE_UP, TouchEvent::TOUCH_END);
    if (pressed && pressed == target) dispatchPointerEvent(pointer, target, MouseEvent::CLICK, TouchEvent::TOUCH_TAP);
    // The finger is gone: nothing is under it any more.
    if (auto* button = dynamic_cast<SimpleButton*>(target.get())) button->setPointerState(false, false);
    // The over target is kept as well, so a next move on the same object sends no second
    // MOUSE_OVER.
    if (pointer.primary) {
        // The primary pointer stays known as the mouse, hovering where it was lifted.
        pointer.down = false;
        pointer.pressed = nullptr;
        pointer.touchPointID = 0;
    } else {
        // The over target goes with the entry, so the next press with this device id sends its
        // over events afresh.
        pointers_.erase(pointerId);
    }
}

// Forgets the pointers without sending out or roll-out events; the stage's MOUSE_LEAVE is the one
// signal. A mouse drag is not ended by this and goes on with the next primary pointer.
void PointerInput::pointerLeave() {
    for (auto& [id, pointer] : pointers_) {
        if (auto* button = dynamic_cast<SimpleButton*>(pointer.over.unsafeGet())) button->setPointerState(false, false);
    }
    pointers_.clear();
    stage_.dispatchEvent(make<Event>(Event::MOUSE_LEAVE));
}

void PointerInput::keyDown(std::uint32_t keyCode, std::uint32_t charCode) {
    Ref<InteractiveObject> target = stage_.focus();
    // A focused object that is no longer on this stage must not get the key, so the stage takes
    // it.
    if (!target || target->stagePointer() != &stage_) target = Ref<InteractiveObject>(&stage_);
    target->dispatchEvent(make<KeyboardEvent>(KeyboardEvent::KEY_DOWN, true, false, charCode, keyCode));
}

// The focus is looked up again, so a release can reach another object than its press did when the
// focus moved in between.
void PointerInput::keyUp(std::uint32_t keyCode, std::uint32_t charCode) {
    Ref<InteractiveObject> target = stage_.focus();
    if (!target || target->stagePointer() != &stage_) target = Ref<InteractiveObject>(&stage_);
    target->dispatchEvent(make<KeyboardEvent>(KeyboardEvent::KEY_UP, true, false, charCode, keyCode));
}

void PointerInput::startDrag(Sprite& sprite, std::optional<int> touchPointID, bool lockCenter,
                             std::optional<Rectangle> bounds) {
    // Also the starting point when the touch id given matches no known pointer.
    Point position = primaryPosition_;
    if (touchPointID)
        for (const auto& [id, pointer] : pointers_)
            if (pointer.touchPointID == *touchPointID) position = pointer.position;
    Point inParent = sprite.parentPointer() ? sprite.parentPointer()->globalToLocal(position) : position;
    // With the sprite at x 100 and the pointer at 130 in the parent's space, the offset is -30, so
    // a pointer at 150 puts the sprite at 120. The bounds are normalized because std::clamp needs
    // its low limit no greater than its high one.
    Drag drag{WeakRef<Sprite>(&sprite), lockCenter ? Point() : Point(sprite.x() - inParent.x, sprite.y() - inParent.y),
              bounds ? std::optional<Rectangle>(bounds->normalized()) : std::nullopt};
    if (touchPointID) touchDrags_[*touchPointID] = drag;
    else mouseDrag_ = drag;
    // Applies the bounds and the centring at once, without waiting for the next move.
    moveDrag(drag, position);
}

void PointerInput::stopDrag(Sprite& sprite, std::optional<int> touchPointID) {
    if (touchPointID) {
        auto it = touchDrags_.find(*touchPointID);
        // A sprite can end only its own drag, not one that another sprite has since started with
        // the same touch id.
        if (it != touchDrags_.end() && it->second.sprite.unsafeGet() == &sprite) touchDrags_.erase(it);
    } else if (mouseDrag_ && mouseDrag_->sprite.unsafeGet() == &sprite) {
        mouseDrag_.reset();
    } else {
        return;
    }
    // The drop target: the topmost object under the pointer outside the dragged sprite.
    sprite.dropTarget_ = nullptr;
    std::vector<Ref<DisplayObject>> under = stage_.getObjectsUnderPoint(primaryPosition_);
    for (auto it = under.rbegin(); it != under.rend(); ++it)
        if (!sprite.contains(it->get())) {
            sprite.dropTarget_ = *it;
            break;
        }
}

void PointerInput::moveDrag(const Drag& drag, const Point& stagePosition) {
    Ref<Sprite> sprite = drag.sprite.lock();
    if (!sprite) return;
    // Converted anew on each move, so the sprite keeps to the pointer even when its parent has
    // moved or been scaled since the drag began.
    Point inParent = sprite->parentPointer() ? sprite->parentPointer()->globalToLocal(stagePosition) : stagePosition;
    double x = inParent.x + drag.offset.x, y = inParent.y + drag.offset.y;
    if (drag.bounds) {
        // The limits hold the registration point, not the sprite's edges: at x 120 with a right
        // bound of 110 it stops at 110.
        x = std::clamp(x, drag.bounds->left(), drag.bounds->right());
        y = std::clamp(y, drag.bounds->top(), drag.bounds->bottom());
    }
    sprite->setX(x);
    sprite->setY(y);
}

// The mouse drag follows the primary pointer even while it hovers with nothing pressed; a touch
// drag moves only while its own press lasts.
void PointerInput::moveDrags(const Pointer& pointer) {
    if (pointer.primary && mouseDrag_) moveDrag(*mouseDrag_, pointer.position);
    if (pointer.down) {
        auto it = touchDrags_.find(pointer.touchPointID);
        if (it != touchDrags_.end()) moveDrag(it->second, pointer.position);
    }
}

// Hovering pointers are left out; the order is that of the device ids, not of the presses.
std::vector<Point> PointerInput::pressedPositions() const {
    std::vector<Point> pressed;
    for (const auto& [id, pointer] : pointers_)
        if (pointer.down) pressed.push_back(pointer.position);
    return pressed;
}

}  // namespace platform
