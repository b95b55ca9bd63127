/*
 * Moves a clip's playhead and runs the scripts attached to its frames. Normal playback works in
 * two steps: advanceFrame shows the next frame and notes it as pending, and runPendingScript later
 * runs its script. A goto does both at once through jump, after its target has been resolved to a
 * frame number. Both routes share currentFrame_, pendingFrame_ and awaitingFirstScript_, and
 * syncMarks has to follow changes to the playing or waiting state so that the display list's
 * counts stay right.
 */
#include "platform/display/movie_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/properties.h"
#include "platform/core/trace.h"
#include "platform/display/symbol.h"
#include "platform/display/timeline_instance.h"

namespace platform {

namespace {

// Scripts that jump into scripts that jump: beyond this depth a script is skipped (a timeline
// whose scripts jump to each other in a circle must not overflow the stack).
constexpr int kMaxScriptDepth = 64;
// Bounds how far a single large index can grow scripts_.
constexpr int kMaxScriptIndex = 100000;
// Shared by all clips, so scripts of different clips that jump each other count towards the same
// limit.
int scriptDepth = 0;

}  // namespace

// multiFrame_ is fixed here, so the timeline must already be in place when the base part is built.
// Without one the clip counts as a single frame.
MovieClip::MovieClip() : multiFrame_(totalFrames() > 1) {
    pendingFrame_ = 1;
    syncMarks();
}

void MovieClip::syncMarks() {
    bool playing = playing_ && multiFrame_;
    // The script phase visits every playing clip: a playing clip's pending frame needs no count
    // of its own (every frame it advances would add and remove one up the whole branch). A
    // first script awaited is counted all the same.
    bool pending = awaitingFirstScript_ || (pendingFrame_ != 0 && !playing);
    if (playing == playingMarked_ && pending == pendingMarked_) return;
    // Only differences are passed on. A new multi-frame clip adds 1 to both counts, and its first
    // script run takes the pending one back. If it is stopped while frame 2 is pending, playing
    // falls by 1 and pending rises by 1.
    int playingDelta = playing == playingMarked_ ? 0 : (playing ? 1 : -1);
    int pendingDelta = pending == pendingMarked_ ? 0 : (pending ? 1 : -1);
    // Tests the old marks, so it has to come before they are overwritten.
    if (!playingMarked_ && !pendingMarked_) touchMarkedClips();  // joins the clips the frame steps visit
    playingMarked_ = playing;
    pendingMarked_ = pending;
    adjustSubtreeCounts(playingDelta, pendingDelta);
}

MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const { return timeline() ? timeline()->definition().totalFrames : 1; }

std::string MovieClip::currentLabel() const {
    if (!timeline()) return {};
    std::string label;
    for (const FrameLabel& l : timeline()->definition().labels) {
        // Stopping here relies on labels sorted by frame. With labels at frames 1 and 5, frame 4
        // reports the first. Of several labels on one frame the last wins.
        if (l.frame > currentFrame_) break;
        label = l.name;
    }
    return label;
}

std::string MovieClip::currentFrameLabel() const {
    if (!timeline()) return {};
    std::string label;
    for (const FrameLabel& l : timeline()->definition().labels)
        if (l.frame == currentFrame_) label = l.name;
    return label;
}

std::vector<FrameLabel> MovieClip::currentLabels() const {
    if (!timeline()) return {};
    return timeline()->definition().labels;
}

void MovieClip::play() {
    playing_ = true;
    syncMarks();
}

void MovieClip::stop() {
    playing_ = false;
    syncMarks();
}

// The first label of that name wins; an unknown name throws, as does any name on a clip without a
// timeline.
int MovieClip::resolveLabel(std::string_view label) const {
    if (timeline())
        for (const FrameLabel& l : timeline()->definition().labels)
            if (l.name == label) return l.frame;
    throw ArgumentError("Frame label " + std::string(label) + " not found in scene " + className() + ".");
}

int MovieClip::resolveFrame(const Value& frame) const {
    if (frame.isString()) {
        const std::string& text = frame.stringRef();
        if (timeline())
            for (const FrameLabel& l : timeline()->definition().labels)
                if (l.name == text) return l.frame;
        // Labels were tried first, so "12" means frame 12 only when no label is called that. Text
        // that is not a number ends in resolveLabel, which throws.
        double number = stringToNumber(text);
        if (number == number) return toInt32(number);
        return resolveLabel(text);
    }
    double number = frame.toNumber();
    if (!(number == number)) throw ArgumentError("Frame " + frame.toString() + " is not a frame number.");
    return toInt32(number);
}

void MovieClip::gotoAndPlay(int frame) { jump(frame, true); }
void MovieClip::gotoAndStop(int frame) { jump(frame, false); }
// Resolving comes before jump, so an unknown label throws with the playhead and the playing state
// untouched.
void MovieClip::gotoAndPlay(std::string_view label) { jump(resolveLabel(label), true); }
void MovieClip::gotoAndStop(std::string_view label) { jump(resolveLabel(label), false); }
void MovieClip::gotoAndPlay(const Value& frame) { jump(resolveFrame(frame), true); }
void MovieClip::gotoAndStop(const Value& frame) { jump(resolveFrame(frame), false); }

// Stops the clip even on the last frame, where the playhead stays put instead of wrapping.
void MovieClip::nextFrame() {
    stop();
    if (currentFrame_ < totalFrames()) jump(currentFrame_ + 1, false);
}

void MovieClip::prevFrame() {
    stop();
    if (currentFrame_ > 1) jump(currentFrame_ - 1, false);
}

void MovieClip::jump(int frame, bool play) {
    playing_ = play;
    syncMarks();
    // Out-of-range targets land on the nearest end: frame 99 of 10 becomes 10, and 0 becomes 1.
    frame = std::clamp(frame, 1, totalFrames());
    // Returning here leaves a pending script in place, so a new clip sent to frame 1 still runs
    // that script in the script phase.
    if (frame == currentFrame_) return;
    // The pending script belonged to the frame being left.
    pendingFrame_ = 0;
    // A new clip that jumps elsewhere gives up its frame-1 script; left set, this flag would keep
    // advanceFrame from moving it.
    awaitingFirstScript_ = false;
    syncMarks();
    // Showing the frame or running its script may release the last outside reference to this clip.
    Ref<MovieClip> keep(this);
    enterFrame(frame);
    runScript(frame);
}

void MovieClip::enterFrame(int frame) {
    // Set before the timeline acts, so code reached from showFrame already reads the new frame.
    currentFrame_ = frame;
    if (timeline_) timeline_->showFrame(frame);
}

void MovieClip::runScript(int frame) {
    // Frame 0 wraps to a huge index, which the size check below turns away.
    std::size_t index = static_cast<std::size_t>(frame - 1);
    if (index >= scripts_.size() || !scripts_[index]) return;
    if (scriptDepth >= kMaxScriptDepth) {
        trace("timeline", className() + ": frame scripts jump in a circle; the script of frame " +
                              std::to_string(frame) + " is skipped");
        return;
    }
    FrameScript script = scripts_[index];  // the script may replace itself
    Ref<MovieClip> keep(this);
    ++scriptDepth;
    runContained("frame " + std::to_string(frame) + " of " + className(), script);
    --scriptDepth;
}

void MovieClip::addFrameScript(int index, FrameScript script) {
    if (index < 0 || index > kMaxScriptIndex) return;
    if (static_cast<std::size_t>(index) >= scripts_.size()) {
        // Removing a script that was never stored must not enlarge the list.
        if (!script) return;
        scripts_.resize(index + 1);
    }
    scripts_[index] = std::move(script);
}

void MovieClip::addFrameScript(std::initializer_list<std::pair<int, FrameScript>> scripts) {
    for (const auto& [index, script] : scripts) addFrameScript(index, script);
}

bool MovieClip::hasFrameScript(int frame) const {
    std::size_t index = static_cast<std::size_t>(frame - 1);
    return index < scripts_.size() && scripts_[index];
}

void MovieClip::advanceFrame() {
    // Until its first script has run a clip stays on its frame, even though it counts as playing.
    if (!playing_ || awaitingFirstScript_) return;
    int total = totalFrames();
    if (total <= 1) return;
    int next = currentFrame_ >= total ? 1 : currentFrame_ + 1;
    Ref<MovieClip> keep(this);
    enterFrame(next);
    // Only noted here; the script runs in runPendingScript. Should the clip be sent elsewhere
    // during enterFrame, this number no longer matches currentFrame_ and the script is passed over
    // there.
    pendingFrame_ = next;
    syncMarks();
}

bool MovieClip::runPendingScript() {
    if (!pendingFrame_ && !awaitingFirstScript_) return false;
    int frame = pendingFrame_;
    // Cleared before the script runs, so that whatever state the script sets is not wiped
    // afterwards.
    pendingFrame_ = 0;
    awaitingFirstScript_ = false;
    syncMarks();
    if (frame == currentFrame_) runScript(frame);
    // Reports that something was waiting, even if the clip had left the frame or the frame has no
    // script.
    return true;
}

const PropertyTable& MovieClip::classProperties() {
    // Built on the first call and linked to Sprite's table. The getters cast without a check, so
    // they must be given a MovieClip.
    static const PropertyTable table(&Sprite::classProperties(), {
        readOnlyNumberProperty<MovieClip, &MovieClip::currentFrame>("currentFrame"),
        readOnlyNumberProperty<MovieClip, &MovieClip::totalFrames>("totalFrames"),
        readOnlyNumberProperty<MovieClip, &MovieClip::framesLoaded>("framesLoaded"),
        boolProperty<MovieClip, &MovieClip::enabled, &MovieClip::setEnabled>("enabled"),
        [] {
            PropertyAccessor a;
            a.name = "currentLabel";
            a.get = [](const Object& o) {
                std::string label = static_cast<const MovieClip&>(o).currentLabel();
                // Scripts read null where the C++ getter returns an empty string.
                return label.empty() ? Value::null() : Value(label);
            };
            return a;
        }(),
        [] {
            PropertyAccessor a;
            a.name = "currentFrameLabel";
            a.get = [](const Object& o) {
                std::string label = static_cast<const MovieClip&>(o).currentFrameLabel();
                return label.empty() ? Value::null() : Value(label);
            };
            return a;
        }(),
        [] {
            PropertyAccessor a;
            a.name = "isPlaying";
            a.get = [](const Object& o) { return Value(static_cast<const MovieClip&>(o).isPlaying()); };
            return a;
        }(),
    });
    return table;
}

}  // namespace platform
