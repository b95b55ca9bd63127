// The display-list and coordinate helpers of Util.
#include "misc/util.h"

#include <string>

#include "platform/core/value.h"
#include "platform/display/stage.h"

namespace misc {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Point;
using platform::Ref;

// A null obj or one without a parent is left as it is, so relocate can call this for an object
// that is on no list yet.
void Util::remove(DisplayObject* obj) {
    if (!obj) return;
    if (auto parent = obj->parent()) parent->removeChild(Ref<DisplayObject>(obj));
}

void Util::setPos(DisplayObject& obj, const Point& pos) {
    obj.setX(pos.x);
    obj.setY(pos.y);
}

void Util::addChildAtPos(DisplayObjectContainer& parent, Ref<DisplayObject> child, const Point& pos, int index) {
    setPos(*child, pos);
    // The default of -1 puts the child on top; other values go to addChildAt as given.
    if (index == -1) parent.addChild(child);
    else parent.addChildAt(child, index);
}

void Util::addChildAtPosOf(DisplayObjectContainer& parent, Ref<DisplayObject> child, const DisplayObject& other,
                           int index, const Point* offset) {
    // The offset is a point in other's own space; without one, other's origin is mapped into
    // parent's space.
    addChildAtPos(parent, child, localizePoint(parent, other, offset ? *offset : Point()), index);
}

namespace {
void insertBeside(Ref<DisplayObject> child, DisplayObject* target, bool setPosition, int shift) {
    if (!target) platform::throwNullReference();
    auto parent = target->parent();
    if (!parent) return;
    // The child leaves first because its removal can shift target. In [child, target, c] target
    // moves from 1 to 0, so a shift of 1 inserts at 1 and gives [target, child, c]; the index read
    // earlier would have led to 2.
    if (child->parentPointer() == parent.get()) parent->removeChild(child);
    parent->addChildAt(child, parent->getChildIndex(Ref<DisplayObject>(target)) + shift);
    // Both now share one parent, so target's x and y need no conversion.
    if (setPosition) Util::setPos(*child, Point(target->x(), target->y()));
}
}  // namespace

void Util::addChildAbove(Ref<DisplayObject> child, DisplayObject* target, bool setPosition) {
    insertBeside(std::move(child), target, setPosition, 1);
}

void Util::addChildUnder(Ref<DisplayObject> child, DisplayObject* target, bool setPosition) {
    insertBeside(std::move(child), target, setPosition, 0);
}

void Util::addChildAboveNested(DisplayObject& container, Ref<DisplayObject> child, DisplayObject* nested, bool setPosition) {
    // The child lands beside the branch of container that holds nested. If nested is not below
    // container, the search gives null and insertBeside throws.
    addChildAbove(std::move(child), findChildContaining(&container, nested), setPosition);
}

void Util::addChildUnderNested(DisplayObject& container, Ref<DisplayObject> child, DisplayObject* nested, bool setPosition) {
    addChildUnder(std::move(child), findChildContaining(&container, nested), setPosition);
}

// Climbs from obj until the parent is container, so a direct child is returned itself. With a
// non-null container, the result is null when container is not among obj's ancestors.
DisplayObject* Util::findChildContaining(const DisplayObject* container, DisplayObject* obj) {
    for (DisplayObject* o = obj; o; o = o->parentPointer()) {
        if (o->parentPointer() == container) return o;
    }
    return nullptr;
}

void Util::replace(DisplayObject* old, Ref<DisplayObject> replacement) {
    if (!old) return;
    auto parent = old->parent();
    if (!parent) return;
    // The slot must be read before the removal, after which old has no index. Only the slot is
    // passed on; the replacement keeps its own position and name.
    const int index = parent->getChildIndex(Ref<DisplayObject>(old));
    remove(old);
    parent->addChildAt(std::move(replacement), index);
}

void Util::removeChildren(DisplayObjectContainer& container) {
    while (container.numChildren() > 0) container.removeChildAt(0);
}

void Util::relocate(Ref<DisplayObject> obj, DisplayObjectContainer* newParent, int index,
                    const std::function<void()>& beforeAdd) {
    if (!newParent) platform::throwNullReference();
    // Computed while obj still hangs under its old parent, because its concatenated matrix depends
    // on those ancestors. This keeps obj in place on screen.
    obj->setTransformMatrix(localizeMatrix(*newParent, *obj));
    remove(obj.get());
    if (beforeAdd) beforeAdd();
    // Counted after the removal and the callback, both of which may change the number of children.
    // Moving one of three children within the same parent gives index 2, the top.
    if (index == -1) index = newParent->numChildren();
    newParent->addChildAt(obj, index);
}

DisplayObject* Util::getRoot(const DisplayObject* obj) {
    if (!obj) platform::throwNullReference();
    auto* o = const_cast<DisplayObject*>(obj);
    while (o->parentPointer()) o = o->parentPointer();
    return o;
}

Ref<DisplayObject> Util::getDisplayObjectByPath(const DisplayObject* obj, std::string_view path, DisplayObject* root) {
    Ref<DisplayObject> current(const_cast<DisplayObject*>(obj));
    if (!path.empty() && path.front() == '/') {
        current = Ref<DisplayObject>(root ? root : getRoot(obj));
        path.remove_prefix(1);
    } else if (!path.empty() && path.front() == '.') {
        path.remove_prefix(1);
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        // The last part has no slash after it, so its end is the path's size. For "a/b" the parts
        // are 0 to 1 and 2 to 3.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        // Empty parts and "." stay at the current object, so "a//b" equals "a/b" and "a/" gives a.
        if (part.empty() || part == ".") {
            if (end == path.size()) break;
            continue;
        }
        if (part == "..") {
            current = Ref<DisplayObject>(current->parentPointer());
        } else {
            auto container = platform::as<DisplayObjectContainer>(current);
            if (!container) platform::throwNullReference();
            current = container->getChildByName(part);
        }
        if (end == path.size()) break;
    }
    return current;
}

// The container only leads to the stage, so it must be on one, and hits outside the container are
// included.
std::vector<Ref<DisplayObject>> Util::objectsUnderPoint(const DisplayObject* container, const Point& point) {
    if (!container) platform::throwNullReference();
    auto stage = container->stage();
    if (!stage) platform::throwNullReference();
    auto hits = stage->getObjectsUnderPoint(point);
    return std::vector<Ref<DisplayObject>>(hits.rbegin(), hits.rend());
}

platform::Rectangle Util::bounds(const DisplayObject* obj, bool withStrokes) {
    if (!obj) platform::throwNullReference();
    return withStrokes ? obj->getBounds(obj) : obj->getRect(obj);
}

Point Util::localizePoint(const DisplayObject& to, const DisplayObject& from, const Point& p) {
    // The shortcut returns p exactly, without the rounding of a trip through global space.
    if (&to == &from) return p;
    return to.globalToLocal(from.localToGlobal(p));
}

platform::Matrix Util::localizeMatrix(const DisplayObject& to, const DisplayObject& from) {
    platform::Matrix m = from.concatenatedMatrix();
    m.concat(to.concatenatedMatrix().inverted());
    // With bitmap caching on either object, the translation comes from mapping from's origin as a
    // point; the scale and rotation terms stay as computed.
    if (from.cacheAsBitmap() || to.cacheAsBitmap()) {
        const Point origin = localizePoint(to, from);
        m.tx = origin.x;
        m.ty = origin.y;
    }
    return m;
}

// The sum is not normalised: 170 inside 20 gives 190, not -170.
double Util::globalRotation(const DisplayObject& obj) {
    double sum = 0;
    for (const DisplayObject* o = &obj; o; o = o->parentPointer()) sum += o->rotation();
    return sum;
}

// With global rotations of 30 for from and 90 for to, a rotation of 10 becomes 30 + 10 - 90 = -50.
double Util::localizeRotation(const DisplayObject& to, const DisplayObject& from, double rotation) {
    return globalRotation(from) + rotation - globalRotation(to);
}

bool Util::dictionaryIsEmpty(const platform::Object* d) {
    if (!d) return true;
    auto* props = d->dynamicProperties();
    return !props || props->entries.empty();
}

}  // namespace misc
