/*
 * Keeps an ordered child list in step with the children's parent links and with the clip counts of
 * all ancestors, while event handlers may change the tree at any dispatch. Adding links the child
 * first and then sends its events; removing sends the events first and unlinks afterwards, so
 * handlers find the child in place both times. After each dispatch the parent link is tested again
 * before the work goes on. Bounds and shape tests descend through the same list, mapping through
 * each child's matrix.
 */
#include "platform/display/display_object_container.h"

#include <algorithm>
#include <utility>

#include "platform/core/properties.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/timeline_instance.h"

namespace platform {

namespace {

// Each object hears the event, then its children in order, each from a snapshot of its child
// list taken after its own dispatch: handlers may change the list, and each object present then
// hears the event once. An explicit stack, so a deep tree cannot exhaust the call stack.
void dispatchPreOrder(DisplayObject& root, const char* type) {
    // One depth of the walk. The references keep the listed objects alive even if a handler
    // removes them, and next is the position of the child to visit.
    struct Level {
        std::vector<Ref<DisplayObject>> children;
        std::size_t next = 0;
    };
    std::vector<Level> levels;
    auto visit = [&](const Ref<DisplayObject>& object) {
        Ref<Event> event = EventDispatcher::noticeEvent(type, false);
        object->dispatchEvent(event);
        EventDispatcher::recycleNoticeEvent(std::move(event));
        if (auto* container = object->asContainer())
            levels.push_back({container->children(), 0});
    };
    visit(Ref<DisplayObject>(&root));
    while (!levels.empty()) {
        Level& top = levels.back();
        if (top.next == top.children.size()) {
            levels.pop_back();
            continue;
        }
        // The child is copied out and next is advanced before the visit, because the visit may
        // push a level and reallocate the vector, which leaves top dangling.
        Ref<DisplayObject> child = top.children[top.next++];
        visit(child);
    }
}

}  // namespace

void dispatchToSubtree(DisplayObject& object, const char* type) { dispatchPreOrder(object, type); }

DisplayObjectContainer::DisplayObjectContainer() = default;

// Children may live on through other references, so their raw parent pointers are cleared. No
// removal events are sent.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (Ref<DisplayObject>& child : children_)
        if (child->parent_ == this) child->parent_ = nullptr;
}

// Re-adding a child moves it to the end. The list does not grow then, so the last place is one
// lower: index 2 in a list of three.
Ref<DisplayObject> DisplayObjectContainer::addChild(Ref<DisplayObject> child) {
    if (!child) throw TypeError("Parameter child must be non-null.");
    int index = numChildren();
    if (child->parent_ == this) --index;
    return addChildAt(std::move(child), index);
}

// All checks come before any change, so a rejected call leaves the child with its old parent. The
// ancestor test keeps the tree free of cycles, which would make the walks up the parent links
// endless.
Ref<DisplayObject> DisplayObjectContainer::addChildAt(Ref<DisplayObject> child, int index) {
    if (!child) throw TypeError("Parameter child must be non-null.");
    if (child.get() == this) throw ArgumentError("An object cannot be added as a child of itself.");
    if (auto* container = child->asContainer(); container && container->contains(this))
        throw ArgumentError("An object cannot be added as a child to one of its children (or children's children, etc.).");
    if (child->asStage()) throw ArgumentError("The stage cannot be added as a child.");
    // A child already here is only reordered, without added or removed events, and the index must
    // name an existing place. For a new child, an index equal to the child count is allowed too
    // and appends.
    if (child->parent_ == this) {
        if (index < 0 || index >= numChildren()) throw RangeError("The supplied index is out of bounds.");
        setChildIndex(child, index);
        return child;
    }
    if (index < 0 || index > numChildren()) throw RangeError("The supplied index is out of bounds.");
    if (DisplayObjectContainer* old = child->parent_) {
        old->removeChild(child);
        // The old parent's handlers may have changed this list.
        index = std::min(index, numChildren());
        if (child->parent_) return child;  // re-parented by a handler; leave it there
    }
    insertChild(child, index);
    return child;
}

// Expects an index of 0 up to the child count and a child without a parent. List, parent link and
// counts are all settled before the first event, so handlers see a finished insertion.
void DisplayObjectContainer::insertChild(Ref<DisplayObject> child, int index) {
    // From here on the stage is found through parent_, so the link used during construction is
    // dropped.
    child->constructionParent_ = nullptr;
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    if (child->holdsMarkedClips()) touchMarkedClips();
    // The child's counts already cover its whole subtree: one with two playing clips adds 2 to
    // this container and to each ancestor.
    adjustSubtreeCounts(static_cast<int>(child->playingClipsInSubtree_), static_cast<int>(child->pendingScriptsInSubtree_));
    Ref<Event> added = noticeEvent(Event::ADDED, true);
    child->dispatchEvent(added);
    recycleNoticeEvent(std::move(added));
    // The handler of the first event may have removed or moved the child, so its place is checked
    // before the subtree is told about the stage.
    if (child->parent_ == this && isOnStage()) dispatchToSubtree(*child, Event::ADDED_TO_STAGE);
}

// Events go out while the child is still linked, so handlers can read its parent and stage. The
// child is returned even if a handler has already moved it elsewhere.
Ref<DisplayObject> DisplayObjectContainer::removeChild(Ref<DisplayObject> child) {
    if (!child) throw TypeError("Parameter child must be non-null.");
    if (child->parent_ != this) throw ArgumentError("The supplied DisplayObject must be a child of the caller.");
    Ref<DisplayObject> keep = child;
    if (!child->beingRemoved_) {
        // A handler of these events that removes the child again removes it without events.
        child->beingRemoved_ = true;
        runContained("removing a child", [&] {
            Ref<Event> removed = noticeEvent(Event::REMOVED, true);
            child->dispatchEvent(removed);
            recycleNoticeEvent(std::move(removed));
            // Skipped when a handler of the first event has already taken the child away.
            if (child->parent_ == this && isOnStage()) dispatchToSubtree(*child, Event::REMOVED_FROM_STAGE);
        });
        child->beingRemoved_ = false;
    }
    // Handlers may have moved it already.
    if (child->parent_ == this) {
        // Looked up only now, because handlers may have changed the order of the list.
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it != children_.end()) children_.erase(it);
        if (child->holdsMarkedClips()) touchMarkedClips();
        // Takes back what insertChild() added, using the counts as they stand after the handlers
        // ran.
        adjustSubtreeCounts(-static_cast<int>(child->playingClipsInSubtree_),
                            -static_cast<int>(child->pendingScriptsInSubtree_));
        child->parent_ = nullptr;
    }
    return child;
}

Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    return removeChild(getChildAt(index));
}

// The end index is inclusive and cut to the last child: with five children, 2 to 100 removes
// indexes 2, 3 and 4.
void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    // Without this return, an empty list would cut the end index to -1 and the range check would
    // throw.
    if (numChildren() == 0 && beginIndex == 0) return;
    endIndex = std::min(endIndex, numChildren() - 1);
    if (beginIndex < 0 || beginIndex > endIndex) throw RangeError("The supplied index is out of bounds.");
    // Works from a copy, since each removal changes the list and its handlers may do so too.
    // Children that a handler has already taken out are passed over.
    std::vector<Ref<DisplayObject>> doomed(children_.begin() + beginIndex, children_.begin() + endIndex + 1);
    for (const Ref<DisplayObject>& child : doomed)
        if (child->parent_ == this) removeChild(child);
}

Ref<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw RangeError("The supplied index is out of bounds.");
    return children_[index];
}

// Looks at direct children only and returns the first match in list order, or null. Reading a name
// may write a child's default name.
Ref<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const Ref<DisplayObject>& child : children_)
        if (child->name() == name) return child;
    return nullptr;
}

// Null is refused as well, with the same error as an object that is not a child.
int DisplayObjectContainer::getChildIndex(const Ref<DisplayObject>& child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (!child || it == children_.end()) throw ArgumentError("The supplied DisplayObject must be a child of the caller.");
    return static_cast<int>(it - children_.begin());
}

// The index is the place in the finished list, since the child is taken out before it is put back:
// moving A to 2 in A, B, C gives B, C, A. Parent and counts stay the same and no event is sent.
void DisplayObjectContainer::setChildIndex(Ref<DisplayObject> child, int index) {
    int from = getChildIndex(child);
    if (index < 0 || index >= numChildren()) throw RangeError("The supplied index is out of bounds.");
    // The set of clips is unchanged, but the order in which they are visited may not be.
    if (child->holdsMarkedClips()) touchMarkedClips();
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, child);
}

void DisplayObjectContainer::swapChildren(const Ref<DisplayObject>& a, const Ref<DisplayObject>& b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || a >= numChildren() || b < 0 || b >= numChildren())
        throw RangeError("The supplied index is out of bounds.");
    // One marked branch is enough, because it may pass other marked branches lying between the two
    // places.
    if (children_[a]->holdsMarkedClips() || children_[b]->holdsMarkedClips()) touchMarkedClips();
    std::swap(children_[a], children_[b]);
}

// Climbs from the object, so the cost is its depth and not the size of this subtree. A container
// contains itself; null is contained nowhere.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

// Lists a container before its descendants and children in list order. A container is listed only
// for its own drawing, not for a hit on a child. The point stays in stage space, and each object
// converts it for itself.
void DisplayObjectContainer::collectObjectsUnderPoint(const Point& stagePoint,
                                                      std::vector<Ref<DisplayObject>>& out) const {
    for (const Ref<DisplayObject>& child : children_) {
        // The const view selects the const overload of asContainer().
        if (const auto* container = std::as_const(*child).asContainer()) {
            Point local = child->globalToLocal(stagePoint);
            if (container->hitTestOwnShape(local.x, local.y)) out.push_back(child);
            container->collectObjectsUnderPoint(stagePoint, out);
        } else {
            Point local = child->globalToLocal(stagePoint);
            if (child->hitTestShapeLocal(local.x, local.y)) out.push_back(child);
        }
    }
}

std::vector<Ref<DisplayObject>> DisplayObjectContainer::getObjectsUnderPoint(const Point& stagePoint) const {
    std::vector<Ref<DisplayObject>> out;
    collectObjectsUnderPoint(stagePoint, out);
    return out;
}

// Stops at the first hit. The point is taken into each child's space by the inverse of its matrix:
// for a child at x 100 with scaleX 2, x 140 becomes 20. Masks are passed over because they are not
// drawn.
bool DisplayObjectContainer::hitTestShapeLocal(double localX, double localY) const {
    if (hitTestOwnShape(localX, localY)) return true;
    for (const Ref<DisplayObject>& child : children_) {
        if (child->isMask()) continue;
        Point p = child->transformMatrix().inverted().transformPoint({localX, localY});
        if (child->hitTestShapeLocal(p.x, p.y)) return true;
    }
    return false;
}

// Adds the own content through the base version, then each child with its matrix applied before
// the mapping to the target; the other order would move the child in the wrong space.
void DisplayObjectContainer::accumulateBounds(BoundsBuilder& builder, const Matrix& toTarget, bool withStrokes) const {
    DisplayObject::accumulateBounds(builder, toTarget, withStrokes);
    for (const Ref<DisplayObject>& child : children_) {
        Matrix m = child->transformMatrix();
        m.concat(toTarget);
        child->accumulateBounds(builder, m, withStrokes);
    }
}

// A container made by code has no symbol and gets no timeline. The timeline is stored before its
// first frame is shown, so anything reached from that call already finds it.
void DisplayObjectContainer::buildFirstFrame() {
    if (!symbolDefinition()) return;
    timeline_ = std::make_unique<TimelineInstance>(*this, symbolDefinition());
    timeline_->showFrame(1);
}

// Built on first use and linked to InteractiveObject's table, whose own link leads on to
// DisplayObject's, so inherited names need no entry here.
const PropertyTable& DisplayObjectContainer::classProperties() {
    static const PropertyTable table(&InteractiveObject::classProperties(), {
        readOnlyNumberProperty<DisplayObjectContainer, &DisplayObjectContainer::numChildren>("numChildren"),
        boolProperty<DisplayObjectContainer, &DisplayObjectContainer::mouseChildren,
                     &DisplayObjectContainer::setMouseChildren>("mouseChildren"),
    });
    return table;
}

const PropertyTable& InteractiveObject::classProperties() {
    static const PropertyTable table(&DisplayObject::classProperties(), {
        boolProperty<InteractiveObject, &InteractiveObject::mouseEnabled, &InteractiveObject::setMouseEnabled>(
            "mouseEnabled"),
    });
    return table;
}

}  // namespace platform
