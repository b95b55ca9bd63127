// The order of one frame's steps, the frame interval, and render after invalidate.

#include <string>
#include <vector>

#include "display_fixture.h"
#include "platform/display/sprite.h"
#include "platform/events/timer.h"
#include "platform/input/mouse_event.h"

namespace display_test {
namespace {

// Steps the stage by hand with runFrame and checks what happens inside one frame and between
// frames. The order test sends the callbacks of the stage, a timer and a frame script into one
// shared string log, so a single comparison covers the whole sequence. The other tests read the
// frame interval, the clock, a render counter and a clip's frame number.
class FrameTest : public DisplayTest {};

// The handlers use log and clip without a null check, so both must be set before the first event
// arrives. The frame number in an entry tells whether the handler ran before or after the clip
// advanced.
struct Recorder : EventDispatcher {
    std::vector<std::string>* log = nullptr;
    MovieClip* clip = nullptr;
    void onEnter() { log->push_back("enterFrame(frame " + std::to_string(clip->currentFrame()) + ")"); }
    void onExit() { log->push_back("exitFrame"); }
    void onRender() { log->push_back("render"); }
    void onTimer() { log->push_back("timer"); }
    void onDown() { log->push_back("mouseDown(frame " + std::to_string(clip->currentFrame()) + ")"); }
};

TEST_F(FrameTest, StepsRunInTheirOrder) {
    addEmptyClip("Anim", 3);
    std::vector<std::string> log;
    auto clip = createSymbolAs<MovieClip>("Anim");
    clip->addFrameScript(1, [&] { log.push_back("script(frame 2)"); });
    stage->addChild(clip);
    stage->runFrame();  // frame 1's phase passes

    auto recorder = make<Recorder>();
    recorder->log = &log;
    recorder->clip = clip.get();
    recorder->addEventListener(Event::ENTER_FRAME, listener(recorder.get(), &Recorder::onEnter));
    recorder->addEventListener(Event::EXIT_FRAME, listener(recorder.get(), &Recorder::onExit));
    recorder->addEventListener(Event::RENDER, listener(recorder.get(), &Recorder::onRender));
    stage->addEventListener(MouseEvent::MOUSE_DOWN, listener(recorder.get(), &Recorder::onDown));
    // A frame lasts at least 1000/60 ms, so a 10 ms timer falls due within the next one; the count
    // of 1 keeps it out of the second log.
    auto timer = make<Timer>(10, 1);
    timer->addEventListener(TimerEvent::TIMER, listener(recorder.get(), &Recorder::onTimer));
    timer->start();
    stage->invalidate();
    stage->queuePointerDown(0, 1, 1);
    stage->runFrame();
    // The pointer handler still sees frame 1 and enterFrame already sees frame 2, so queued input
    // is delivered before timelines advance.
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown(frame 1)", "enterFrame(frame 2)", "script(frame 2)",
                                             "exitFrame", "timer", "render"}));
    log.clear();
    stage->runFrame();  // no invalidate: no render
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame(frame 3)", "exitFrame"}));
}

TEST_F(FrameTest, FrameIntervalFollowsTheRateButNeverGoesUnderSixtyPerSecond) {
    struct Row {
        double fps, intervalMs;
    };
    // At 120 fps the interval stays at 1000/60 ms, the same as at 60.
    for (const Row& row : std::vector<Row>{{12, 1000.0 / 12}, {24, 1000.0 / 24}, {48, 1000.0 / 48}, {60, 1000.0 / 60},
                                           {120, 1000.0 / 60}}) {
        stage->setFrameRate(row.fps);
        EXPECT_DOUBLE_EQ(stage->frameInterval(), row.intervalMs) << row.fps << " fps";
    }
    stage->setFrameRate(24);
    // With the clock back at zero, now() is the sum of the two intervals: about 41.67 + 20.83 =
    // 62.5 ms.
    Clock::instance().reset();
    stage->runFrame();
    stage->setFrameRate(48);  // a title card speeds up at run time
    stage->runFrame();
    EXPECT_DOUBLE_EQ(Clock::instance().now(), 1000.0 / 24 + 1000.0 / 48);
}

TEST_F(FrameTest, InvalidateGivesOneRenderBeforeTheNextDrawing) {
    int renders = 0;
    stage->addEventListener(Event::RENDER, Listener([&](Event&) { ++renders; }, &renders));
    // Two requests before one frame collapse into one render, and the second frame, with no new
    // request, adds none.
    stage->invalidate();
    stage->invalidate();
    stage->runFrame();
    stage->runFrame();
    EXPECT_EQ(renders, 1);
}

TEST_F(FrameTest, ClipsOffTheStageDoNotAdvance) {
    addEmptyClip("Anim", 5);
    auto clip = createSymbolAs<MovieClip>("Anim");
    stage->runFrame();
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}

}  // namespace
}  // namespace display_test
