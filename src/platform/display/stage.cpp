#include "platform/display/stage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/trace.h"
#include "platform/display/movie_clip.h"
#include "platform/display/pointer_input.h"
#include "platform/events/timer.h"

namespace platform {

namespace {

// A frame script may create clips (a level rebuilt by a script); their first scripts run in
// further rounds of the same phase, up to this many rounds per frame.
constexpr int kMaxScriptRounds = 8;

WeakRef<Stage>& currentStage() {
    static WeakRef<Stage> stage;
    return stage;
}

// Movie clips of a subtree in display-list order, parents before children (an explicit stack,
// so a deep tree cannot exhaust the call stack). The walk runs no handlers, so one stack serves
// every walk.
// `candidates` counts the clips a subtree holds that may be wanted; subtrees with none are
// skipped.
template <class Count, class Predicate>
void collectClips(const DisplayObjectContainer& root, std::vector<Ref<MovieClip>>& out, Count candidates,
                  Predicate wanted) {
    struct Level {
        const DisplayObjectContainer* container;
        std::size_t next;
    };
    static std::vector<Level> levels;
    if (candidates(root) == 0) return;
    levels.clear();
    levels.push_back({&root, 0});
    while (!levels.empty()) {
        Level& top = levels.back();
        if (top.next == top.container->children().size()) {
            levels.pop_back();
            continue;
        }
        DisplayObject* child = top.container->children()[top.next++].get();
        if (candidates(*child) == 0) continue;
        MovieClip* clip = child->asMovieClip();
        if (clip && wanted(*clip)) out.emplace_back(clip);
        if (const DisplayObjectContainer* inner = std::as_const(*child).asContainer()) levels.push_back({inner, 0});
    }
}

}  // namespace

Stage::Stage(int stageWidth, int stageHeight)
    : stageWidth_(stageWidth), stageHeight_(stageHeight), pointerInput_(std::make_unique<PointerInput>(*this)) {
    currentStage() = WeakRef<Stage>(this);
}

Stage::~Stage() = default;

Ref<Stage> Stage::current() { return currentStage().lock(); }

void Stage::setFrameRate(double fps) {
    if (!(fps == fps)) return;
    frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

double Stage::frameInterval() const { return std::max(1000.0 / frameRate_, kMinFrameInterval); }

void Stage::setQuality(const std::string& quality) {
    std::string lower = quality;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "low" || lower == "medium" || lower == "high" || lower == "best") quality_ = lower;
}

void Stage::queuePointerDown(int id, double x, double y) { queue_.push_back({QueuedInput::Kind::PointerDown, id, x, y}); }
void Stage::queuePointerMove(int id, double x, double y) { queue_.push_back({QueuedInput::Kind::PointerMove, id, x, y}); }
void Stage::queuePointerUp(int id, double x, double y) { queue_.push_back({QueuedInput::Kind::PointerUp, id, x, y}); }
void Stage::queuePointerLeave() { queue_.push_back({QueuedInput::Kind::PointerLeave}); }
void Stage::queueKeyDown(std::uint32_t keyCode, std::uint32_t charCode) {
    queue_.push_back({QueuedInput::Kind::KeyDown, 0, 0, 0, keyCode, charCode});
}
void Stage::queueKeyUp(std::uint32_t keyCode, std::uint32_t charCode) {
    queue_.push_back({QueuedInput::Kind::KeyUp, 0, 0, 0, keyCode, charCode});
}

Point Stage::pointerPosition() const { return pointerInput_->primaryPosition(); }

void Stage::dispatchQueuedInput() {
    if (queue_.empty()) return;
    std::deque<QueuedInput> batch;
    batch.swap(queue_);  // input queued by handlers waits for the next frame
    for (const QueuedInput& input : batch) {
        runContained("input", [&] {
            PointerInput& p = *pointerInput_;
            switch (input.kind) {
                case QueuedInput::Kind::PointerDown: p.pointerDown(input.pointerId, input.x, input.y); break;
                case QueuedInput::Kind::PointerMove: p.pointerMove(input.pointerId, input.x, input.y); break;
                case QueuedInput::Kind::PointerUp: p.pointerUp(input.pointerId, input.x, input.y); break;
                case QueuedInput::Kind::PointerLeave: p.pointerLeave(); break;
                case QueuedInput::Kind::KeyDown: p.keyDown(input.keyCode, input.charCode); break;
                case QueuedInput::Kind::KeyUp: p.keyUp(input.keyCode, input.charCode); break;
            }
        });
    }
}

// The clip lists of the frame steps reuse one buffer. A step run from inside a handler of
// another (a nested frame) finds the buffer taken and uses a fresh one.
std::vector<Ref<MovieClip>> Stage::takeClipBuffer() {
    std::vector<Ref<MovieClip>> clips = std::move(clipBuffer_);
    clips.clear();
    return clips;
}

void Stage::returnClipBuffer(std::vector<Ref<MovieClip>>&& clips) {
    clips.clear();
    if (clips.capacity() > clipBuffer_.capacity()) clipBuffer_ = std::move(clips);
}

void Stage::collectMarkedClips(std::vector<Ref<MovieClip>>& out, bool playing) {
    // A playing clip's waiting script is not counted apart (MovieClip::syncMarks).
    if (playing ? playingClipsInSubtree() == 0 : !holdsMarkedClips()) return;
    if (!markedClipsWalked_ || markedClipsSeen_ != markedClipsVersion()) {
        // Walked again only when a clip may have joined or the order may have changed.
        static std::vector<Ref<MovieClip>> found;  // the walk runs no code: one buffer serves
        collectClips(*this, found, [](const DisplayObject& o) { return o.playingClipsInSubtree() + o.pendingScriptsInSubtree(); },
                     [](const MovieClip& clip) { return clip.playsTimeline() || clip.waitsForScript(); });
        markedClips_.assign(found.begin(), found.end());
        found.clear();
        markedClipsSeen_ = markedClipsVersion();
        markedClipsWalked_ = true;
    }
    // A clip found then is still on this stage while it is counted: leaving it while counted,
    // or being counted again after it left uncounted, would have changed the version. Those no
    // longer counted are dropped (they come back only with a new walk).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < markedClips_.size(); ++i) {
        MovieClip* clip = markedClips_[i].unsafeGet();
        if (!clip || !(clip->playsTimeline() || clip->waitsForScript())) continue;
        if (playing ? clip->playsTimeline() : clip->waitsForScript()) out.emplace_back(clip);
        if (kept != i) markedClips_[kept] = std::move(markedClips_[i]);
        ++kept;
    }
    markedClips_.resize(kept);
}

void Stage::advanceTimelines() {
    std::vector<Ref<MovieClip>> clips = takeClipBuffer();
    // A clip of one frame never moves: only clips that play a longer timeline are visited.
    collectMarkedClips(clips, true);
    const std::uint64_t collected = markedClipsVersion();
    for (const Ref<MovieClip>& clip : clips) {
        // Removed by an earlier clip's frame? Not while no branch holding a playing clip has
        // left since the list was taken (one that left unmarked has stopped, and still is).
        if (markedClipsVersion() != collected && clip->stagePointer() != this) continue;
        runContainedCall("timeline", [&] { clip->advanceFrame(); });
    }
    returnClipBuffer(std::move(clips));
}

void Stage::runFrameScripts() {
    std::vector<Ref<MovieClip>> clips = takeClipBuffer();
    for (int round = 0; round < kMaxScriptRounds; ++round) {
        clips.clear();
        collectMarkedClips(clips, false);
        if (clips.empty()) break;
        const std::uint64_t collected = markedClipsVersion();
        for (const Ref<MovieClip>& clip : clips) {
            // While no branch holding a visited clip has been added, removed or moved since the
            // list was taken, a clip on it is still on this stage: one with nothing to run only
            // drops its pending frame. (Whether it has a script is asked at its turn, so a
            // script an earlier one added for its frame still runs.)
            if (markedClipsVersion() == collected && clip->passPendingWithoutScript()) continue;
            if (clip->stagePointer() != this) continue;
            runContainedCall("frame script", [&] { clip->runPendingScript(); });
        }
        // A further round finds a clip only if one waits for its first script or does not play
        // (a playing clip's waiting script is not counted), or if the list has changed: one
        // left the stage before its turn and came back, or came for the first time.
        if (pendingScriptsInSubtree() == 0 && markedClipsVersion() == collected) break;
    }
    returnClipBuffer(std::move(clips));
}

void Stage::renderIfInvalidated() {
    if (!invalidated_) return;
    invalidated_ = false;
    runContained("render", [] { EventDispatcher::broadcast(Event::RENDER); });
}

void Stage::runFrame() {
    Ref<Stage> keep(this);
    ++frameCount_;
    Clock& clock = Clock::instance();
    if (clock.mode() == Clock::Mode::Virtual) clock.advanceFrame(std::min(frameRate_, 1000.0 / kMinFrameInterval));
    dispatchQueuedInput();
    advanceTimelines();
    runContained("enterFrame", [] { EventDispatcher::broadcast(Event::ENTER_FRAME); });
    runFrameScripts();
    runContained("exitFrame", [] { EventDispatcher::broadcast(Event::EXIT_FRAME); });
    runContained("timers", [] { Timer::runDue(); });
    renderIfInvalidated();
}

}  // namespace platform
