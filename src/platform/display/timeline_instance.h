#pragma once
// The timeline state of one symbol-built container: which children its frames have placed,
// keyed by (layer, run of keyframes), so that a child stays while consecutive keyframes of its
// layer place the same instance.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/symbol.h"
#include "platform/display/timeline_plan.h"

namespace platform {

class TimelineInstance {
public:
    TimelineInstance(DisplayObjectContainer& owner, std::shared_ptr<const SymbolDefinition> definition);

    const SymbolDefinition& definition() const { return *definition_; }
    // Builds or removes children so that the container shows `frame`, and writes the
    // transforms of the keyframes and tweens of that frame.
    void showFrame(int frame);

private:
    using Slot = TimelinePlan::Slot;
    struct Placed {
        Slot slot;   // identity: layer, first element index and keyframe of its run
        Slot order;  // drawing order now: layer, element index in the current keyframe
        WeakRef<DisplayObject> object;
    };
    // The order of a slot among the timeline's children: layer, then element.
    static bool below(const Slot& a, const Slot& b);

    Ref<DisplayObject> build(const Placement& element);
    void insert(const Ref<DisplayObject>& object, const Slot& slot);

    // placed_ with its two look-ups (by slot, by object), changed only through these so that
    // the look-ups stay true while building children runs code that shows frames here too.
    Placed* placedAt(const Slot& slot);
    const Placed* placedFor(const DisplayObject* object) const;
    void addPlaced(Placed placed);
    template <class Leaves>
    void removePlacedIf(Leaves leaves);
    void reindexPlaced();

    DisplayObjectContainer& owner_;
    std::shared_ptr<const SymbolDefinition> definition_;
    const TimelinePlan& plan_;
    std::vector<Placed> placed_;
    std::unordered_map<Slot, std::size_t, TimelinePlan::SlotHash> placedBySlot_;  // first with the slot
    std::unordered_map<const DisplayObject*, std::size_t> placedByObject_;
    // The child inserted last and where it went (compared, never followed).
    const DisplayObject* lastInserted_ = nullptr;
    std::size_t lastInsertedAt_ = 0;
    // The span of the last frame shown (-1: none). A frame of the same span with no tween
    // running places the same children with the same transforms, so it changes nothing.
    int shownSpan_ = -1;
    int foundSpan_ = 0;  // the span found last: where the next look-up starts
    bool shownWhole_ = false;  // every child of the last shown frame was built
    // Where the children of the last shown frame are in placed_, in the order of its elements
    // (layer by layer), so that a tweened frame of the same span only writes their
    // transforms; when shownInPlacedOrder_, element i is placed_[i].
    std::vector<int> shownPlaces_;
    bool shownInPlacedOrder_ = false;
    // The plan's children class of the span whose children placed_ holds, in its order; -1
    // when not known (placed_ changed otherwise).
    int placedClass_ = -1;

    // True when `span` places exactly the children placed now, in the order they were placed:
    // nothing leaves and nothing is built.
    bool placesSameChildren(int span) const;
    // Shows such a frame: the children take their new drawing order and transforms.
    void moveSameChildren(int frame, int span);
};

}  // namespace platform
