#pragma once
// SimpleButton: four display states. It shows upState, overState while the pointer is over it,
// downState while pressed on it; hitTestState decides what the pointer hits (it is never
// drawn). A SimpleButton built from a symbol gets its states from the symbol.

#include "platform/display/interactive_object.h"

namespace platform {

class SimpleButton : public InteractiveObject {
public:
    enum class State { Up, Over, Down };

    SimpleButton(Ref<DisplayObject> upState = nullptr, Ref<DisplayObject> overState = nullptr,
                 Ref<DisplayObject> downState = nullptr, Ref<DisplayObject> hitTestState = nullptr);
    ~SimpleButton() override;

    Ref<DisplayObject> upState() const { return up_; }
    void setUpState(Ref<DisplayObject> s);
    Ref<DisplayObject> overState() const { return over_; }
    void setOverState(Ref<DisplayObject> s);
    Ref<DisplayObject> downState() const { return down_; }
    void setDownState(Ref<DisplayObject> s);
    Ref<DisplayObject> hitTestState() const { return hit_; }
    void setHitTestState(Ref<DisplayObject> s);

    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    State state() const { return state_; }
    // The state object shown now (renderer).
    Ref<DisplayObject> currentStateObject() const;
    // The pointer moved over or away, pressed or released (the input dispatcher calls it).
    void setPointerState(bool over, bool down);

    bool localContentBounds(Rectangle& out, bool withStrokes) const override;
    bool hitTestOwnShape(double localX, double localY) const override;
    bool hitTestShapeLocal(double localX, double localY) const override;
    void accumulateBounds(BoundsBuilder& builder, const Matrix& toTarget, bool withStrokes) const override;

    std::string className() const override { return "SimpleButton"; }
    const PropertyTable& propertyTable() const override { return classProperties(); }
    static const PropertyTable& classProperties();

private:
    void buildFromSymbol();

    Ref<DisplayObject> up_, over_, down_, hit_;
    State state_ = State::Up;
    bool enabled_ = true;
    bool useHandCursor_ = true;
};

}  // namespace platform
