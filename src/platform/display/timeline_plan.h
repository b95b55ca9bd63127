#pragma once
// What a symbol's timeline shows, worked out once per symbol definition and shared by every
// instance of it: which child each element is (its run of keyframes), the transform each
// element gives on each frame (tweens included), and the spans of frames over which no layer
// changes keyframe. Showing a frame then reads these instead of working them out again.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/assert.h"
#include "platform/display/display_object.h"

namespace platform {

struct Placement;
struct SymbolDefinition;

class TimelinePlan {
public:
    using Transform = DisplayObject::TimelineTransform;

    // Identity of a timeline child: its layer, and the first keyframe of its run of keyframes
    // that place the same child with its element index there. Reused as a drawing order:
    // layer, element index in the keyframe shown (run 0).
    struct Slot {
        int layer;
        int element;
        int run;
        bool operator==(const Slot&) const = default;
        auto operator<=>(const Slot&) const = default;
    };
    struct SlotHash {
        std::size_t operator()(const Slot& slot) const noexcept {
            std::uint64_t h = static_cast<std::uint32_t>(slot.layer);
            h = h * 0x9E3779B97F4A7C15u ^ static_cast<std::uint32_t>(slot.element);
            h = h * 0x9E3779B97F4A7C15u ^ static_cast<std::uint32_t>(slot.run);
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };

    // One element of one keyframe.
    struct Element {
        Slot slot;   // the child it places
        Slot order;  // where it is drawn
        const Placement* placement;
        Transform transform;  // the placement's own transform
        // A tween to the next keyframe (tweenTo set): the transform of each frame after the
        // keyframe's own, up to the next keyframe (frames beyond a long tween's table are
        // worked out when shown).
        const Transform* tweenTo = nullptr;
        int frame = 1;      // the keyframe's frame
        int nextFrame = 1;  // the next keyframe's frame, when tweening
        double ease = 0;
        std::vector<Transform> tweenFrames;

        // The transform at `frame` (a frame of this element's keyframe).
        const Transform& at(int frame, Transform& scratch) const {
            if (!tweenTo || frame <= this->frame) return transform;
            const std::size_t i = static_cast<std::size_t>(frame - this->frame - 1);
            if (i < tweenFrames.size()) return tweenFrames[i];
            scratch = interpolate(frame);
            return scratch;
        }
        Transform interpolate(int frame) const;
    };

    explicit TimelinePlan(const SymbolDefinition& definition);

    // The plan of a definition, made when first asked for and kept with the definition.
    static const TimelinePlan& of(const SymbolDefinition& definition);

    // The span holding `frame`; `hint` is a span shown recently (tried, then the one after it,
    // before a search). Frames of one span show the same keyframe on every layer.
    int spanAt(int frame, int hint) const {
        if (holds(hint, frame)) return hint;
        if (holds(hint + 1, frame)) return hint + 1;
        return search(frame);
    }
    // A tween runs on through some frame of the span.
    bool tweening(int span) const { return spanOf(span).tweening; }
    // Spans that place the same children in the same order share a number.
    int childrenClass(int span) const { return spanOf(span).childrenClass; }
    // Calls f(element) for each element the span shows, layer by layer, in drawing order.
    template <class F>
    void forEachElement(int span, F&& f) const {
        // A timeline without layers has no keyframe rows: data() is then null, offset by nothing.
        MARKSMAN_ASSERT(span >= 0 && static_cast<std::size_t>(span) < spans_.size());
        const int* keyframes = spanKeyframes_.data() + static_cast<std::size_t>(span) * layerCount_;
        for (int l = 0; l < layerCount_; ++l) {
            const int k = keyframes[l];
            if (k < 0) continue;
            for (int i = keyframeBegin_[k], end = keyframeBegin_[k + 1]; i < end; ++i) f(elements_[i]);
        }
    }
    // How many elements the span shows.
    int elementCount(int span) const { return spanOf(span).elementCount; }

private:
    struct Span {
        int firstFrame;
        int elementCount = 0;
        bool tweening = false;
        int childrenClass = 0;
    };
    bool holds(int span, int frame) const {
        const int count = static_cast<int>(spans_.size());
        return span >= 0 && span < count && spans_[span].firstFrame <= frame &&
               (span + 1 == count || frame < spans_[span + 1].firstFrame);
    }
    int search(int frame) const;
    const Span& spanOf(int span) const {
        MARKSMAN_ASSERT(span >= 0 && static_cast<std::size_t>(span) < spans_.size());
        return spans_[span];
    }

    int layerCount_ = 0;
    std::vector<Element> elements_;  // layer by layer, keyframe by keyframe
    std::vector<int> keyframeBegin_;  // [keyframe number] first element; one more at the end
    std::vector<Span> spans_;         // ascending first frames; the first starts before any frame
    std::vector<int> spanKeyframes_;  // [span * layers + layer]: keyframe number, -1 none
};

// The transform a placement gives, as the timeline writes it.
DisplayObject::TimelineTransform timelineTransformOf(const Placement& element);

}  // namespace platform
