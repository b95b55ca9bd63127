#pragma once
// Where the window front end (and the headless runner's input script) deliver input: positions
// in stage points, touch ids from 1 (the mouse is touch point 1), the runtime's key codes.

namespace render {

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void pointerDown(double stageX, double stageY, int touchId) = 0;
    virtual void pointerMove(double stageX, double stageY, int touchId) = 0;
    virtual void pointerUp(double stageX, double stageY, int touchId) = 0;
    // The mouse left the window.
    virtual void pointerLeave() = 0;
    virtual void keyDown(int keyCode) = 0;
    virtual void keyUp(int keyCode) = 0;
    // The application gained or lost the focus.
    virtual void activate() = 0;
    virtual void deactivate() = 0;
};

}  // namespace render
