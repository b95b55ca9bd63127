/*
 * Shows one of three state objects and tests hits against a fourth. Pointer input sets the state
 * through setPointerState, and bounds follow the object currently shown, while hits do not depend
 * on the state. States not passed to the constructor are built from the symbol definition, when
 * there is one.
 */
#include "platform/display/simple_button.h"

#include "platform/core/properties.h"
#include "platform/display/symbol.h"
#include "platform/display/timeline_instance.h"

namespace platform {

SimpleButton::SimpleButton(Ref<DisplayObject> upState, Ref<DisplayObject> overState, Ref<DisplayObject> downState,
                           Ref<DisplayObject> hitTestState)
    : up_(std::move(upState)), over_(std::move(overState)), down_(std::move(downState)), hit_(std::move(hitTestState)) {
    buildFromSymbol();
}

SimpleButton::~SimpleButton() = default;

void SimpleButton::setUpState(Ref<DisplayObject> s) { up_ = std::move(s); }
void SimpleButton::setOverState(Ref<DisplayObject> s) { over_ = std::move(s); }
void SimpleButton::setDownState(Ref<DisplayObject> s) { down_ = std::move(s); }
void SimpleButton::setHitTestState(Ref<DisplayObject> s) { hit_ = std::move(s); }

void SimpleButton::setEnabled(bool v) {
    enabled_ = v;
    // Enabling again does not bring the old state back; the button stays up until the next
    // setPointerState.
    if (!v) state_ = State::Up;
}

// A missing state falls back towards up: down tries over, then up. The result is null when up is
// missing too, so callers check it.
Ref<DisplayObject> SimpleButton::currentStateObject() const {
    switch (state_) {
        case State::Over: return over_ ? over_ : up_;
        case State::Down: return down_ ? down_ : (over_ ? over_ : up_);
        case State::Up: break;
    }
    return up_;
}

void SimpleButton::setPointerState(bool over, bool down) {
    if (!enabled_) {
        state_ = State::Up;
        return;
    }
    // Down counts only together with over; a press held outside the button shows the up state.
    state_ = over ? (down ? State::Down : State::Over) : State::Up;
}

bool SimpleButton::localContentBounds(Rectangle& out, bool withStrokes) const {
    Ref<DisplayObject> shown = currentStateObject();
    if (!shown) return false;
    BoundsBuilder builder;
    // Passing the state's own matrix gives bounds in the button's coordinates, not in those of the
    // state object.
    shown->accumulateBounds(builder, shown->transformMatrix(), withStrokes);
    if (builder.empty()) return false;
    out = builder.rectangle();
    return true;
}

bool SimpleButton::hitTestOwnShape(double localX, double localY) const {
    // The same area serves in each state, so a change of look cannot move the button out from
    // under the pointer.
    const Ref<DisplayObject>& area = hit_ ? hit_ : up_;
    if (!area) return false;
    // The area has its own placement: if it is moved to x 10 and otherwise untransformed, a button
    // point at x 15 is tested at 5.
    Point p = area->transformMatrix().inverted().transformPoint({localX, localY});
    return area->hitTestShapeLocal(p.x, p.y);
}

bool SimpleButton::hitTestShapeLocal(double localX, double localY) const { return hitTestOwnShape(localX, localY); }

void SimpleButton::accumulateBounds(BoundsBuilder& builder, const Matrix& toTarget, bool withStrokes) const {
    Ref<DisplayObject> shown = currentStateObject();
    if (!shown) return;
    // Works on a copy, so the state's own matrix stays as it is; the state's placement applies
    // first, then the button's way to the target.
    Matrix m = shown->transformMatrix();
    m.concat(toTarget);
    shown->accumulateBounds(builder, m, withStrokes);
}

namespace {

// A state of a button symbol: one element becomes that object; several become a Sprite.
Ref<DisplayObject> buildState(const std::vector<Placement>& elements, const std::string& symbolName) {
    // Null, not an empty sprite, so that the fallbacks to other states take effect.
    if (elements.empty()) return nullptr;
    auto definition = std::make_shared<SymbolDefinition>();
    definition->className = symbolName + "#state";
    definition->baseClassName = "Sprite";
    // A single layer with its one keyframe at frame 1, which showFrame(1) below then places on the
    // sprite.
    definition->layers.push_back(Layer{"state", {Keyframe{1, elements}}});
    SymbolDefinition& d = *definition;
    d.validate();
    Ref<Sprite> sprite;
    {
        // Build through the same placement rules as timelines.
        sprite = make<Sprite>();
        TimelineInstance timeline(*sprite, definition);
        timeline.showFrame(1);
    }
    return sprite;
}

}  // namespace

// Fills only the states still null, so objects handed to the constructor win over the symbol's.
void SimpleButton::buildFromSymbol() {
    const auto& definition = symbolDefinition();
    if (!definition) return;
    if (!up_) up_ = buildState(definition->upState, definition->className);
    if (!over_) over_ = buildState(definition->overState, definition->className);
    if (!down_) down_ = buildState(definition->downState, definition->className);
    if (!hit_) hit_ = buildState(definition->hitState, definition->className);
}

// Built once, on the first call, on top of the parent class's table. Writing "enabled" goes
// through setEnabled, so disabling by property also resets the state to up.
const PropertyTable& SimpleButton::classProperties() {
    static const PropertyTable table(&InteractiveObject::classProperties(), {
        boolProperty<SimpleButton, &SimpleButton::enabled, &SimpleButton::setEnabled>("enabled"),
    });
    return table;
}

}  // namespace platform
