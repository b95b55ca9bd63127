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
    std::vector<Placed> placed_;
    // The keyframe of each layer (-1: none) that the last shown frame came from. A frame from
    // the same keyframes with no tween running places the same children with the same
    // transforms, so it changes nothing.
    std::vector<int> shownKeyframes_;
    bool shownWhole_ = false;  // every child of the last shown frame was built
};

// The transform a placement gives, as the timeline writes it.
DisplayObject::TimelineTransform timelineTransformOf(const Placement& element);

}  // namespace platform
