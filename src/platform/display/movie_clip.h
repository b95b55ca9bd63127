#pragma once
// MovieClip: a Sprite with a timeline. Frames are numbered from 1; frame scripts are
// registered with 0-based indexes (the script of frame N at N - 1).
//
// Timeline rules (docs/platform.md, "Timelines"):
// - A goto builds or removes the destination frame's children (with their stage events), then
//   runs the destination frame's script before it returns. Frames in between run nothing. A
//   script that jumps runs its destination's script too. A goto cancels the pending script of
//   the frame it left. A goto to the frame the clip is on changes nothing but play/stop.
// - A playing clip advances one frame per stage frame; after its last frame it goes to frame 1
//   and runs frame 1's script. A one-frame clip never re-enters its frame.
// - A new clip shows frame 1 and is not advanced before its frame-1 script has run, in the next
//   frame-script phase of the stage.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/display/sprite.h"

namespace platform {

struct FrameLabel {
    int frame = 1;
    std::string name;
};

class MovieClip : public Sprite {
public:
    using FrameScript = std::function<void()>;

    MovieClip();
    ~MovieClip() override;

    int totalFrames() const;
    int framesLoaded() const { return totalFrames(); }
    int currentFrame() const { return currentFrame_; }
    // The last label at or before the playhead; empty when none.
    std::string currentLabel() const;
    // The label on the current frame only; empty when none.
    std::string currentFrameLabel() const;
    std::vector<FrameLabel> currentLabels() const;
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(const char* label) { gotoAndPlay(std::string_view(label)); }
    void gotoAndStop(const char* label) { gotoAndStop(std::string_view(label)); }
    void gotoAndPlay(const std::string& label) { gotoAndPlay(std::string_view(label)); }
    void gotoAndStop(const std::string& label) { gotoAndStop(std::string_view(label)); }
    // A frame number or a label (a string that reads as a number is a label only if the
    // timeline has it, else the number).
    void gotoAndPlay(const Value& frame);
    void gotoAndStop(const Value& frame);
    // Stop on the next or previous frame; nothing at the ends.
    void nextFrame();
    void prevFrame();

    // The script of frame index + 1; a null script removes it. Indexes outside the timeline are
    // kept (they never run).
    void addFrameScript(int index, FrameScript script);
    void addFrameScript(std::initializer_list<std::pair<int, FrameScript>> scripts);
    bool hasFrameScript(int frame) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }
    bool trackAsMenu() const { return trackAsMenu_; }
    void setTrackAsMenu(bool v) { trackAsMenu_ = v; }

    // --- the stage's frame steps ---
    // Step (2): a playing clip that has run its first script moves one frame on.
    void advanceFrame();
    // Step (4): runs the pending script (the frame entered in step 2, or frame 1 of a new
    // clip) if the clip is still on that frame. True when something was pending.
    bool runPendingScript();
    // Step (4) for a clip that has nothing to run: its pending frame has no script (or it is
    // no longer on it) and it does not wait for its first script. Then the pending frame is
    // dropped, as runPendingScript would, and true is returned; else nothing changes.
    bool passPendingWithoutScript() {
        if (awaitingFirstScript_ || (pendingFrame_ == currentFrame_ && hasFrameScript(pendingFrame_))) return false;
        pendingFrame_ = 0;
        // A playing clip's pending frame is not counted (see syncMarks): nothing to adjust.
        if (!playingMarked_) syncMarks();
        return true;
    }
    bool awaitingFirstScript() const { return awaitingFirstScript_; }
    bool hasPendingScript() const { return pendingFrame_ != 0; }
    // The clips the stage's frame steps visit: it plays a timeline of more than one frame
    // (counted by the display list); its script waits (hasPendingScript() or
    // awaitingFirstScript()). The display list counts a waiting script apart only for a clip
    // that waits for its first script or does not play: a playing clip is visited anyway.
    bool playsTimeline() const { return playingMarked_; }
    bool waitsForScript() const { return pendingFrame_ != 0 || awaitingFirstScript_; }

    MovieClip* asMovieClip() override { return this; }
    bool isDynamic() const override { return true; }
    std::string className() const override { return "MovieClip"; }
    const PropertyTable& propertyTable() const override { return classProperties(); }
    static const PropertyTable& classProperties();

private:
    // Moves the playhead (children built or removed, transforms applied); no script.
    void enterFrame(int frame);
    void jump(int frame, bool play);
    int resolveLabel(std::string_view label) const;
    int resolveFrame(const Value& frame) const;
    void runScript(int frame);
    // Keeps the display list's counts of playing timelines and pending scripts in step with
    // this clip.
    void syncMarks();

    std::vector<FrameScript> scripts_;  // by 0-based index
    int currentFrame_ = 1;
    int pendingFrame_ = 0;  // frame whose script waits for the script phase; 0: none
    bool playing_ = true;
    bool awaitingFirstScript_ = true;
    bool enabled_ = true;
    bool trackAsMenu_ = false;
    const bool multiFrame_;
    bool playingMarked_ = false;
    bool pendingMarked_ = false;
};

}  // namespace platform
