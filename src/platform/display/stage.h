#pragma once
// Stage: the root of the display list, its frame clock and its input.
//
// runFrame() runs one frame (docs/platform.md, "The frame"):
//   (0) in virtual clock mode, the clock advances by one frame (frames x 1000 / frameRate);
//   (1) pointer and key events queued since the last frame are dispatched;
//   (2) every playing timeline on the stage advances one frame;
//   (3) enterFrame is broadcast;
//   (4) pending frame scripts run, in display-list order, parents before children;
//   (5) exitFrame is broadcast;
//   (6) due timers fire (Timer::runDue);
//   (7) render is broadcast if invalidate() was called since the last render.
// The application draws (8) after runFrame returns. Every step contains the errors of its
// handlers: a failing handler ends, the frame goes on.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display_object_container.h"

namespace platform {

class MovieClip;
class PointerInput;
class Sprite;

class Stage : public DisplayObjectContainer {
public:
    static constexpr double kMinFrameInterval = 1000.0 / 60.0;  // 16.667 ms

    Stage(int stageWidth = 480, int stageHeight = 320);
    ~Stage() override;

    // The stage most recently made and still alive (the application's one stage), or null.
    static Ref<Stage> current();

    double frameRate() const { return frameRate_; }
    // Clamped to 0.01 .. 1000; takes effect from the next frame.
    void setFrameRate(double fps);
    // 1000 / frameRate, never under kMinFrameInterval.
    double frameInterval() const;
    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    const std::string& quality() const { return quality_; }
    // "low", "medium", "high", "best" (any case); others are ignored.
    void setQuality(const std::string& quality);
    Ref<InteractiveObject> focus() const { return focus_.lock(); }
    void setFocus(const Ref<InteractiveObject>& object) { focus_ = object; }
    // Asks for exactly one `render` broadcast before the next drawing.
    void invalidate() { invalidated_ = true; }
    bool invalidated() const { return invalidated_; }
    // Frames run so far.
    std::uint64_t frameCount() const { return frameCount_; }

    // --- input queues, fed by the window or the headless runner ---
    // pointerId: the device's id for a finger (any integer, the mouse included).
    void queuePointerDown(int pointerId, double stageX, double stageY);
    void queuePointerMove(int pointerId, double stageX, double stageY);
    void queuePointerUp(int pointerId, double stageX, double stageY);
    // The pointer left the window: `mouseLeave` on the stage.
    void queuePointerLeave();
    void queueKeyDown(std::uint32_t keyCode, std::uint32_t charCode = 0);
    void queueKeyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);
    // The last position of the primary pointer, in stage coordinates.
    Point pointerPosition() const;

    // One frame, steps (0) to (7).
    void runFrame();
    // The steps one by one (tests, and hosts that need to interleave).
    void dispatchQueuedInput();
    void advanceTimelines();
    void runFrameScripts();
    void renderIfInvalidated();

    PointerInput& pointerInput() { return *pointerInput_; }

    const Stage* asStage() const override { return this; }
    std::string className() const override { return "Stage"; }

private:
    struct QueuedInput {
        enum class Kind { PointerDown, PointerMove, PointerUp, PointerLeave, KeyDown, KeyUp } kind;
        int pointerId = 0;
        double x = 0, y = 0;
        std::uint32_t keyCode = 0, charCode = 0;
    };

    double frameRate_ = 24;
    int stageWidth_;
    int stageHeight_;
    std::string quality_ = "high";
    WeakRef<InteractiveObject> focus_;
    bool invalidated_ = false;
    std::uint64_t frameCount_ = 0;
    std::vector<Ref<MovieClip>> takeClipBuffer();
    void returnClipBuffer(std::vector<Ref<MovieClip>>&& clips);
    // The clips on this stage that play a timeline of more than one frame (playing) or whose
    // frame script waits (!playing), in display-list order, parents before children.
    void collectMarkedClips(std::vector<Ref<MovieClip>>& out, bool playing);

    std::deque<QueuedInput> queue_;
    std::unique_ptr<PointerInput> pointerInput_;
    std::vector<Ref<MovieClip>> clipBuffer_;
    // Both kinds of clips as the last walk found them, and the markedClipsVersion it saw.
    std::vector<WeakRef<MovieClip>> markedClips_;
    std::uint64_t markedClipsSeen_ = 0;
    bool markedClipsWalked_ = false;
};

}  // namespace platform
