#pragma once
// The crane's touch joysticks: a base with a knob dragged by one finger along one axis. When
// the finger lifts, the knob bounces back to the centre. Every frame the knob's offset becomes
// two steering flags of the level: beyond +20 one side, beyond -20 the other, within them none.

#include <limits>

#include "panels/crane_controls.h"
#include "platform/core/cached_cast.h"
#include "platform/display/movie_clip.h"
#include "platform/input/touch_event.h"
#include "tween/tween.h"

namespace panels {

class craneJoystickKnob : public platform::MovieClip {
public:
    static constexpr const char* kSymbol = "craneJoystickKnob";

    double origin_x() const { return _origin_x; }
    void setOrigin_x(double v) { _origin_x = v; }
    double origin_y() const { return _origin_y; }
    void setOrigin_y(double v) { _origin_y = v; }

    std::string className() const override { return kSymbol; }

private:
    double _origin_x = std::numeric_limits<double>::quiet_NaN();
    double _origin_y = std::numeric_limits<double>::quiet_NaN();
};

class CraneJoystickBase : public platform::MovieClip {
public:
    enum class Axis { Horizontal, Vertical };
    // The dead zone: an offset of exactly this much still counts as the centre.
    static constexpr double kDeadZone = 20;

    int touchMoveID = 0;
    platform::Ref<craneJoystickKnob> knob;
    // The hosting level, set by it; held weakly so a joystick never keeps its level alive.
    platform::WeakRef<platform::Object> levelParent;
    platform::Ref<tween::Tween> knob_tween;

    void setLevelParent(const platform::Ref<platform::Object>& level) { levelParent = level; }

    void init(platform::Event* event = nullptr);
    void mouseDown(platform::TouchEvent& touch);
    void onTouchEnd(platform::TouchEvent& touch);
    void knobMoved(platform::Event& event);
    void mover();

protected:
    explicit CraneJoystickBase(Axis axis);

private:
    void handleAddedToStage(platform::Event& event);
    void handleRemovedFromStage(platform::Event& event);
    // Ends a drag in progress: the stage listener goes, the knob is let go where it is.
    void releaseTouch();

    Axis axis_;
    platform::WeakRef<platform::Stage> dragStage_;
    platform::CachedCast<CraneControls> controls_;  // the flags of `levelParent`
};

// Horizontal: a knob pushed right steers with BOOL_BUTT_LEFT, pushed left with BOOL_BUTT_RIGHT.
class craneJoystick : public CraneJoystickBase {
public:
    static constexpr const char* kSymbol = "craneJoystick";
    craneJoystick() : CraneJoystickBase(Axis::Horizontal) {}
    std::string className() const override { return kSymbol; }
};

// Vertical: down (positive y) steers with BOOL_BUTT_DOWN, up with BOOL_BUTT_UP.
class craneJoystickVer : public CraneJoystickBase {
public:
    static constexpr const char* kSymbol = "craneJoystickVer";
    craneJoystickVer() : CraneJoystickBase(Axis::Vertical) {}
    std::string className() const override { return kSymbol; }
};

}  // namespace panels
