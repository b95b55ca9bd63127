#pragma once
// The timeline state of one symbol-built container: which children its frames have placed,
// keyed by (layer, run of keyframes), so that a child stays while consecutive keyframes of its
// layer place the same instance.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/symbol.h"

namespace platform {

class TimelineInstance {
public:
    TimelineInstance(DisplayObjectContainer& owner, std::shared_ptr<const SymbolDefinition> definition);

    const SymbolDefinition& definition() const { return *definition_; }
    // Builds or removes children so that the container shows `frame`, and writes the
    // transforms of the keyframes and tweens of that frame.
    void showFrame(int frame);

private:
    struct Slot {
        int layer;
        int element;
        int run;  // index of the first keyframe of the run of keyframes that place this child
        bool operator==(const Slot&) const = default;
    };
    struct Placed {
        Slot slot;   // identity: layer, first element index and keyframe of its run
        Slot order;  // drawing order now: layer, element index in the current keyframe
        WeakRef<DisplayObject> object;
    };
    // The order of a slot among the timeline's children: layer, then element.
    static bool below(const Slot& a, const Slot& b);

    Ref<DisplayObject> build(const Placement& element);
    void insert(const Ref<DisplayObject>& object, const Slot& slot);
    // The element of keyframe k + 1 that continues element e of keyframe k, or -1.
    int continuationOf(int layer, int keyframe, int element) const;

    DisplayObjectContainer& owner_;
    std::shared_ptr<const SymbolDefinition> definition_;
    // runs_[layer][keyframe][element]: (first keyframe, element index there) of the element's run.
    struct RunStart {
        int keyframe;
        int element;
        bool operator==(const RunStart&) const = default;
    };
    std::vector<std::vector<std::vector<RunStart>>> runs_;
    // What showFrame reads of each element every frame, worked out once: its transform and the
    // element of the next keyframe that continues it (-1: none).
    struct ElementFrame {
        DisplayObject::TimelineTransform transform;
        int next;
    };
    std::vector<std::vector<std::vector<ElementFrame>>> elementFrames_;
    std::vector<std::vector<char>> keyframeTweens_;  // [layer][keyframe]: a tween runs on from it
    std::vector<Placed> placed_;
    // The keyframe of each layer (-1: none) that the last shown frame came from. A frame from
    // the same keyframes with no tween running places the same children with the same
    // transforms, so it changes nothing.
    std::vector<int> shownKeyframes_;
    bool shownWhole_ = false;  // every child of the last shown frame was built
    // Where the children of the last shown frame are in placed_, in the order of its elements
    // (layer by layer), so that a tweened frame of the same keyframes only writes their
    // transforms; when shownInPlacedOrder_, element i is placed_[i].
    std::vector<int> shownPlaces_;
    bool shownInPlacedOrder_ = false;
    std::vector<int> frameKeyframes_;  // reused by showFrame

    // The keyframe of each layer at `frame` into frameKeyframes_; true when a tween runs on
    // from one of them.
    bool findKeyframes(int frame);
    // True when the keyframes in frameKeyframes_ place exactly the children placed now, in the
    // order they were placed: nothing leaves and nothing is built.
    bool placesSameChildren() const;
    // Shows such a frame: the children take their new drawing order and transforms.
    void moveSameChildren(int frame);
    // The transform of element e of layer l's keyframe k at `frame`, its tween applied.
    DisplayObject::TimelineTransform transformAt(int frame, int l, int k, int e) const;
};

// The transform a placement gives, as the timeline writes it.
DisplayObject::TimelineTransform timelineTransformOf(const Placement& element);

}  // namespace platform
