/*
 * Passes input events on to the stage or to the native application, holding no state beyond the
 * stage reference. A scripted event goes through deliver to the same overridden methods that a
 * direct caller uses, so both kinds share one set of conversions.
 */
#include "app/runner/stage_input.h"

#include "app/runner/input_script.h"
#include "platform/services/native_application.h"

namespace app {

// The stage's queue takes the touch id first, these methods last; int and double convert silently,
// so a swapped argument would still compile.
void StageInput::pointerDown(double x, double y, int touchId) { stage_.queuePointerDown(touchId, x, y); }
void StageInput::pointerMove(double x, double y, int touchId) { stage_.queuePointerMove(touchId, x, y); }
void StageInput::pointerUp(double x, double y, int touchId) { stage_.queuePointerUp(touchId, x, y); }
void StageInput::pointerLeave() { stage_.queuePointerLeave(); }
void StageInput::keyDown(int keyCode) { stage_.queueKeyDown(static_cast<std::uint32_t>(keyCode)); }
void StageInput::keyUp(int keyCode) { stage_.queueKeyUp(static_cast<std::uint32_t>(keyCode)); }
void StageInput::activate() { platform::NativeApplication::nativeApplication()->activate(); }
void StageInput::deactivate() { platform::NativeApplication::nativeApplication()->deactivate(); }

void StageInput::deliver(const ScriptedInput& input) {
    using Kind = ScriptedInput::Kind;
    // Kinds map one to one onto the methods above; pointerLeave has no scripted kind here.
    switch (input.kind) {
    case Kind::PointerDown: pointerDown(input.x, input.y, input.touchId); break;
    case Kind::PointerMove: pointerMove(input.x, input.y, input.touchId); break;
    case Kind::PointerUp: pointerUp(input.x, input.y, input.touchId); break;
    case Kind::KeyDown: keyDown(input.keyCode); break;
    case Kind::KeyUp: keyUp(input.keyCode); break;
    case Kind::Activate: activate(); break;
    case Kind::Deactivate: deactivate(); break;
    }
}

}  // namespace app
