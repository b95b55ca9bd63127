#include "platform/display/timeline_instance.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/properties.h"
#include "platform/core/trace.h"
#include "platform/display/bitmap.h"
#include "platform/display/display_object_container.h"
#include "platform/display/shape.h"

namespace platform {

TimelineInstance::TimelineInstance(DisplayObjectContainer& owner, std::shared_ptr<const SymbolDefinition> definition)
    : owner_(owner), definition_(std::move(definition)), plan_(TimelinePlan::of(*definition_)) {}

bool TimelineInstance::below(const Slot& a, const Slot& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.element < b.element;
}

Ref<DisplayObject> TimelineInstance::build(const Placement& element) {
    Ref<DisplayObject> object;
    switch (element.kind) {
        case Placement::Kind::Symbol:
            try {
                object = createSymbol(element.symbol, &owner_);
            } catch (const SymbolBudgetExceeded&) {
                throw;
            } catch (const Error& e) {
                // Broken content: the child is left out, the rest of the frame is built.
                trace("timeline", definition_->className + " places " + element.symbol + ": " + e.what());
                return nullptr;
            }
            break;
        case Placement::Kind::Shape: {
            auto shape = make<Shape>();
            // The placement's art is shared, not copied: drawing into this shape copies it then.
            if (element.graphics) shape->graphics().shareCommands(element.graphics);
            object = shape;
            break;
        }
        case Placement::Kind::Text: {
            auto text = make<TextField>();
            text->setBoxSize(element.text.width, element.text.height);
            text->setDefaultTextFormat(element.text.format);
            text->setMultiline(element.text.multiline);
            text->setWordWrap(element.text.wordWrap);
            if (element.text.input) text->setType("input");
            text->setText(element.text.text);
            object = text;
            break;
        }
        case Placement::Kind::Bitmap: {
            Ref<BitmapData> data = BitmapLibrary::instance().find(element.symbol);
            if (!data) trace("timeline", definition_->className + " places a missing bitmap " + element.symbol);
            object = make<Bitmap>(data);
            break;
        }
    }
    if (object && !element.instanceName.empty()) object->setName(element.instanceName);
    if (object && element.colorTransform) object->setColorTransform(*element.colorTransform);
    if (object && !element.filters.empty()) object->setFilters(element.filters);
    return object;
}

TimelineInstance::Placed* TimelineInstance::placedAt(const Slot& slot) {
    const auto found = placedBySlot_.find(slot);
    return found == placedBySlot_.end() ? nullptr : &placed_[found->second];
}

const TimelineInstance::Placed* TimelineInstance::placedFor(const DisplayObject* object) const {
    const auto found = placedByObject_.find(object);
    if (found == placedByObject_.end()) return nullptr;
    const Placed& placed = placed_[found->second];
    // A placed child that is gone may have left its address to another object.
    return placed.object.unsafeGet() == object ? &placed : nullptr;
}

void TimelineInstance::addPlaced(Placed placed) {
    const std::size_t at = placed_.size();
    placedBySlot_.try_emplace(placed.slot, at);
    if (const DisplayObject* object = placed.object.unsafeGet(); object && !placedFor(object))
        placedByObject_.insert_or_assign(object, at);
    placed_.push_back(std::move(placed));
}

template <class Leaves>
void TimelineInstance::removePlacedIf(Leaves leaves) {
    if (std::erase_if(placed_, leaves) > 0) reindexPlaced();
}

void TimelineInstance::reindexPlaced() {
    placedBySlot_.clear();
    placedByObject_.clear();
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        placedBySlot_.try_emplace(placed_[i].slot, i);
        if (const DisplayObject* object = placed_[i].object.unsafeGet()) placedByObject_.try_emplace(object, i);
    }
}

// The new child goes before the first placed child drawn above it, else after the last placed
// child. The children of a frame are built in drawing order, so the search starts after the
// child inserted last when that one is still where it went and drawn below: a frame's inserts
// then pass over each child once.
void TimelineInstance::insert(const Ref<DisplayObject>& object, const Slot& order) {
    const auto& children = owner_.children();
    std::size_t from = 0;
    if (lastInsertedAt_ < children.size() && children[lastInsertedAt_].get() == lastInserted_) {
        const Placed* last = placedFor(lastInserted_);
        if (last && !below(order, last->order)) from = lastInsertedAt_ + 1;
    }
    std::size_t index = children.size() + 1;
    std::size_t afterLower = from;
    for (std::size_t i = from; i < children.size(); ++i) {
        const Placed* p = placedFor(children[i].get());
        if (!p) continue;
        if (below(order, p->order)) {
            index = i;
            break;
        }
        afterLower = i + 1;
    }
    if (index > children.size()) index = afterLower;
    owner_.addChildAt(object, static_cast<int>(index));
    lastInserted_ = object.get();
    lastInsertedAt_ = index;
}

bool TimelineInstance::placesSameChildren(int span) const {
    if (placedClass_ >= 0) return placedClass_ == plan_.childrenClass(span);
    if (placed_.size() != static_cast<std::size_t>(plan_.elementCount(span))) return false;
    std::size_t i = 0;
    bool same = true;
    plan_.forEachElement(span, [&](const TimelinePlan::Element& element) {
        same = same && placed_[i++].slot == element.slot;
    });
    return same;
}

void TimelineInstance::moveSameChildren(int frame, int span) {
    std::size_t i = 0;
    TimelinePlan::Transform scratch;
    plan_.forEachElement(span, [&](const TimelinePlan::Element& element) {
        Placed& placed = placed_[i++];
        placed.order = element.order;
        // Writing a transform runs no code: nothing can drop the child meanwhile.
        if (DisplayObject* object = placed.object.unsafeGet()) object->applyTimelineTransform(element.at(frame, scratch));
    });
    shownSpan_ = span;
    shownInPlacedOrder_ = true;
    shownWhole_ = true;
    placedClass_ = plan_.childrenClass(span);
}

void TimelineInstance::showFrame(int frame) {
    using Element = TimelinePlan::Element;
    const int span = plan_.spanAt(frame, foundSpan_);
    foundSpan_ = span;
    if (shownWhole_ && span == shownSpan_) {
        if (!plan_.tweening(span)) return;
        // The same keyframes place the same children, all built: only the tweens move them.
        std::size_t i = 0;
        TimelinePlan::Transform scratch;
        plan_.forEachElement(span, [&](const Element& element) {
            const int place = shownInPlacedOrder_ ? int(i) : shownPlaces_[i];
            ++i;
            if (place < 0) return;
            if (DisplayObject* object = placed_[place].object.unsafeGet())
                object->applyTimelineTransform(element.at(frame, scratch));
        });
        return;
    }
    if (placesSameChildren(span)) {
        moveSameChildren(frame, span);
        return;
    }
    shownWhole_ = false;
    placedClass_ = -1;
    // Building a child runs its code, which may show another frame of this timeline: the
    // elements of this frame are kept here.
    std::vector<const Element*> wanted;
    wanted.reserve(static_cast<std::size_t>(plan_.elementCount(span)));
    plan_.forEachElement(span, [&](const Element& element) { wanted.push_back(&element); });
    TimelinePlan::Transform scratch;

    // Children whose runs ended leave first (with their removed events).
    std::vector<Placed> leaving;
    // Most frames place a few children: a scan costs less than a set, which only pays on long ones.
    constexpr std::size_t kScannedUpTo = 16;
    std::unordered_set<Slot, TimelinePlan::SlotHash> wantedSlots;
    if (wanted.size() > kScannedUpTo) {
        wantedSlots.reserve(wanted.size());
        for (const Element* w : wanted) wantedSlots.insert(w->slot);
    }
    const auto isWanted = [&](const Slot& slot) {
        if (wanted.size() > kScannedUpTo) return wantedSlots.contains(slot);
        return std::any_of(wanted.begin(), wanted.end(), [&](const Element* w) { return w->slot == slot; });
    };
    removePlacedIf([&](const Placed& p) {
        const bool stays = isWanted(p.slot);
        if (!stays) leaving.push_back(p);
        return !stays;
    });
    for (const Placed& p : leaving) {
        Ref<DisplayObject> object = p.object.lock();
        if (!object || object->parentPointer() != &owner_) continue;
        if (DynamicProperties* properties = owner_.dynamicProperties(); properties && !object->name().empty()) {
            const Value* bound = properties->find(object->name());
            if (bound && bound->asObject().get() == object.get()) properties->erase(object->name());
        }
        owner_.removeChild(object);
    }

    // Children that stay take this frame's drawing order before any new one is inserted among
    // them by it.
    for (const Element* w : wanted)
        if (Placed* staying = placedAt(w->slot)) staying->order = w->order;
    bool complete = true;
    std::vector<std::pair<Ref<DisplayObject>, const Placement*>> masked;  // built now, masked by a sibling
    for (const Element* w : wanted) {
        if (Placed* found = placedAt(w->slot)) {
            found->order = w->order;
            if (Ref<DisplayObject> object = found->object.lock()) object->applyTimelineTransform(w->at(frame, scratch));
            continue;
        }
        Ref<DisplayObject> object = build(*w->placement);
        if (!object) {
            complete = false;  // tried again on the next frame shown
            continue;
        }
        object->applyTimelineTransform(w->at(frame, scratch));
        const std::string& name = w->placement->instanceName;
        // Bound directly in the dynamic map: during the base constructor the owner's class is
        // not yet the dynamic MovieClip (or the code class), so setProperty would refuse.
        if (!name.empty() && !owner_.propertyTable().find(name))
            owner_.ensureDynamicProperties().set(name, Value(object));
        insert(object, w->order);
        addPlaced(Placed{w->slot, w->order, WeakRef<DisplayObject>(object)});
        placedClass_ = -1;
        if (!w->placement->maskName.empty()) masked.emplace_back(object, w->placement);
    }
    // Masks are siblings, which may be built after the child they mask.
    for (const auto& [object, element] : masked)
        if (Ref<DisplayObject> mask = owner_.getChildByName(element->maskName)) object->setMask(mask);
    shownSpan_ = span;
    // Found by slot once all is built: building runs code that may have changed placed_.
    shownPlaces_.clear();
    bool inPlacedOrder = placed_.size() == wanted.size();
    for (const Element* w : wanted) {
        const Placed* found = placedAt(w->slot);
        if (!found) complete = false;
        const int place = found ? static_cast<int>(found - placed_.data()) : -1;
        inPlacedOrder = inPlacedOrder && place == static_cast<int>(shownPlaces_.size());
        shownPlaces_.push_back(place);
    }
    shownInPlacedOrder_ = false;
    shownWhole_ = complete;
    placedClass_ = inPlacedOrder ? plan_.childrenClass(span) : -1;
}

}  // namespace platform
