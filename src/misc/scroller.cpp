/*
 * Places the scroller so that a chosen point lands at the middle of the stage. create settles the
 * focus and the starting view, and registers updateScroll for every frame if scrolling is already
 * set. Each update finds the target, blends it with the tween's start values while tFunc is set,
 * then adds pointer nudge and shake.
 */
#include "misc/scroller.h"

#include "misc/input.h"
#include "platform/display/stage.h"

namespace misc {

using platform::Point;

Scroller::Scroller() = default;

void Scroller::create() {
    // A focus set beforehand wins over the path in focusOn.
    if (!focus && !focusOn.empty()) focus = Util::getDisplayObjectByPath(this, focusOn);
    auto stage = this->stage();
    if (!stage) platform::throwNullReference();
    // Starts from the point now at the stage's centre, so without a focus the view holds still.
    pos = globalToLocal(Point(stage->stageWidth() * 0.5, stage->stageHeight() * 0.5));
    rot = rotation();
    Entity::create();
    if (scrolling) {
        listenWhileVisible(stage.get(), platform::Event::ENTER_FRAME,
                           platform::listener(this, static_cast<void (Scroller::*)(platform::Event&)>(&Scroller::updateScroll)),
                           false, -9999);
    }
}

void Scroller::updateScroll(platform::Event&) { updateScroll(); }

void Scroller::updateScroll() {
    if (!scrolling) return;
    auto stage = this->stage();
    if (!stage) platform::throwNullReference();
    if (focus) pos = Util::localizePoint(*this, *focus, localPos.value_or(Point()));
    Point p = pos;
    rot = scrollRotation();
    double r = rot;
    double nx = mouseNudgeX, ny = mouseNudgeY;
    if (tFunc) {
        ++tFrames;
        // The last step drops the tween and uses the target itself: of 30 frames, 29 are
        // interpolated and the 30th lands exactly.
        if (tFrames == tFramesTot) {
            tFunc = nullptr;
        } else {
            const double n = tFrames, d = tFramesTot;
            r = tFunc(n, tRot, Util::findBetterAngleTarget(tRot, r) - tRot, d);
            p.x = tFunc(n, tPos.x, p.x - tPos.x, d);
            p.y = tFunc(n, tPos.y, p.y - tPos.y, d);
            nx = tFunc(n, tMX, mouseNudgeX - tMX, d);
            ny = tFunc(n, tMY, mouseNudgeY - tMY, d);
        }
    }
    setRotation(r);
    // The position is zeroed after the rotation is set, so g is measured without the previous
    // frame's offset.
    setX(0);
    setY(0);
    const Point g = localToGlobal(p);
    const double halfWidth = stage->stageWidth() * 0.5, halfHeight = stage->stageHeight() * 0.5;
    double x = halfWidth - g.x, y = halfHeight - g.y;
    if (Input::mouseDetected) {
        x += (halfWidth - Input::mousePos.x) * nx;
        y += (halfHeight - Input::mousePos.y) * ny;
    }
    if (shake) {
        x += shake->x;
        y += shake->y;
        const double length = std::hypot(shake->x, shake->y);
        // Each frame flips and halves the shake until it is under 2 long: (8, 0) shifts x by 8,
        // -4, 2, -1 and then ends.
        if (length * 0.5 < 1) {
            shake.reset();
        } else {
            shake = Point(-shake->x * 0.5, -shake->y * 0.5);
        }
    }
    setX(x);
    setY(y);
}

void Scroller::startFocusTween(std::uint32_t frames, EaseFunction ease) {
    if (!ease) ease = Util::linearEase;
    if (tFunc) {
        const double n = tFrames, d = tFramesTot;
        // A tween already running hands over its interpolated view as the new start, so the camera
        // doesn't jump.
        const double newRot = tFunc(n, tRot, Util::findBetterAngleTarget(tRot, rot) - tRot, d);
        const Point newPos(tFunc(n, tPos.x, pos.x - tPos.x, d), tFunc(n, tPos.y, pos.y - tPos.y, d));
        const double newMX = tFunc(n, tMX, mouseNudgeX - tMX, d), newMY = tFunc(n, tMY, mouseNudgeY - tMY, d);
        tRot = newRot;
        tPos = newPos;
        tMX = newMX;
        tMY = newMY;
    } else {
        tPos = pos;
        tRot = rot;
        tMX = mouseNudgeX;
        tMY = mouseNudgeY;
    }
    tFramesTot = static_cast<std::int32_t>(frames);
    tFrames = 0;
    tFunc = ease;
}

void ScrollerChild::create() {
    Entity::create();
    if (!focusOn) return;
    if (auto scroller = Util::findAncestorOfClass<Scroller>(this)) scroller->focus = platform::Ref<platform::DisplayObject>(this);
}

}  // namespace misc
