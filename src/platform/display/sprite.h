#pragma once
// Sprite: a container with its own vector drawing (drawn below its children), button mode and
// dragging. A Sprite built from a symbol gets the children of the symbol's first frame in its
// constructor, so a derived constructor can look them up by name.

#include <optional>

#include "platform/display/display_object_container.h"
#include "platform/display/graphics.h"

namespace platform {

class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    // Another sprite whose shape replaces this one's for pointer hits.
    Ref<Sprite> hitArea() const { return hitArea_; }
    void setHitArea(Ref<Sprite> area) { hitArea_ = std::move(area); }

    // The sprite follows the primary pointer until stopDrag. Without lockCenter it keeps the
    // offset at which it was grabbed. `bounds` (parent coordinates, a negative size is turned
    // round) constrains the registration point. One sprite drags at a time per stage.
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();
    // The same for one touch point.
    void startTouchDrag(int touchPointID, bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopTouchDrag(int touchPointID);
    // The topmost object under the pointer when the drag ended, excluding this sprite.
    Ref<DisplayObject> dropTarget() const { return dropTarget_; }

    bool localContentBounds(Rectangle& out, bool withStrokes) const override;
    bool hitTestOwnShape(double localX, double localY) const override;

    std::string className() const override { return "Sprite"; }
    const PropertyTable& propertyTable() const override { return classProperties(); }
    static const PropertyTable& classProperties();

private:
    friend class PointerInput;
    Graphics graphics_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    Ref<Sprite> hitArea_;
    Ref<DisplayObject> dropTarget_;
};

}  // namespace platform
