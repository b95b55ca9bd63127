#pragma once
// Input for the stage: the window and the input script both end here. Pointer and key input
// is queued on the stage for its next frame; focus changes reach the application at once.

#include "platform/display/stage.h"
#include "render/input_sink.h"

namespace app {

struct ScriptedInput;

class StageInput : public render::InputSink {
public:
    explicit StageInput(platform::Stage& stage) : stage_(stage) {}

    void pointerDown(double stageX, double stageY, int touchId) override;
    void pointerMove(double stageX, double stageY, int touchId) override;
    void pointerUp(double stageX, double stageY, int touchId) override;
    void pointerLeave() override;
    void keyDown(int keyCode) override;
    void keyUp(int keyCode) override;
    void activate() override;
    void deactivate() override;

    // One event of an input script.
    void deliver(const ScriptedInput& input);

private:
    platform::Stage& stage_;
};

}  // namespace app
