#pragma once
// PointerInput: turns raw pointer and key input into the runtime's mouse, touch and keyboard
// events on the display list of one stage: target finding, over/out, click/tap, button states
// and dragging.
//
// The target is the topmost visible interactive object under the point whose shape contains
// it. A hit on a non-interactive shape targets its nearest interactive ancestor. mouseEnabled
// false excludes the object itself (a hit on its own drawing passes to what lies below); its
// children stay targets. mouseChildren false makes the container the target of hits on its
// descendants. Masks take no input. With nothing hit, the stage is the target.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/rectangle.h"
#include "platform/display/interactive_object.h"

namespace platform {

class Stage;
class Sprite;

class PointerInput {
public:
    explicit PointerInput(Stage& stage) : stage_(stage) {}

    void pointerDown(int pointerId, double x, double y);
    void pointerMove(int pointerId, double x, double y);
    void pointerUp(int pointerId, double x, double y);
    void pointerLeave();
    void keyDown(std::uint32_t keyCode, std::uint32_t charCode);
    void keyUp(std::uint32_t keyCode, std::uint32_t charCode);

    // The target for a stage point (never null: the stage when nothing else).
    Ref<InteractiveObject> findTarget(double stageX, double stageY) const;
    Point primaryPosition() const { return primaryPosition_; }
    // Where the pointers that are down now stand, in stage coordinates.
    std::vector<Point> pressedPositions() const;

    void startDrag(Sprite& sprite, std::optional<int> touchPointID, bool lockCenter, std::optional<Rectangle> bounds);
    void stopDrag(Sprite& sprite, std::optional<int> touchPointID);

private:
    struct Pointer {
        int touchPointID = 0;  // 0 while not pressed
        bool primary = false;
        bool down = false;
        Point position;
        WeakRef<InteractiveObject> over;
        WeakRef<InteractiveObject> pressed;
    };
    struct Drag {
        WeakRef<Sprite> sprite;
        Point offset;  // registration point minus pointer, in the parent's space
        std::optional<Rectangle> bounds;
    };

    Pointer* pointerFor(int pointerId);
    void updateOver(Pointer& pointer, const Ref<InteractiveObject>& target);
    void moveDrags(const Pointer& pointer);
    void moveDrag(const Drag& drag, const Point& stagePosition);
    void dispatchPointerEvent(const Pointer& pointer, const Ref<InteractiveObject>& target, const char* mouseType,
                              const char* touchType, const Ref<InteractiveObject>& related = nullptr,
                              bool bubbles = true);
    bool touchEventsOn() const;

    Stage& stage_;
    std::map<int, Pointer> pointers_;  // by device pointer id
    int nextTouchPointID_ = 1;
    Point primaryPosition_{0, 0};
    std::optional<Drag> mouseDrag_;
    std::map<int, Drag> touchDrags_;  // by touchPointID
};

}  // namespace platform
