#pragma once
// DisplayObjectContainer: an ordered list of children, back (index 0) to front.
//
// Events: addChild sends `added` (bubbling) to the child and, if the container is on the
// stage, `addedToStage` to the child and then to each of its descendants (a container hears it
// before its descendants). Removal sends `removed`, then `removedFromStage` in the same order,
// while `parent` and `stage` are still set. Adding a child that has another parent removes it
// there first (its removed events, then the added events).

#include <string_view>
#include <vector>

#include "platform/display/interactive_object.h"

namespace platform {

class TimelineInstance;

class DisplayObjectContainer : public InteractiveObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // An existing child moves to the top. Adding null throws TypeError; adding the container
    // to itself or to its own descendant throws ArgumentError.
    Ref<DisplayObject> addChild(Ref<DisplayObject> child);
    // index 0..numChildren, else RangeError.
    Ref<DisplayObject> addChildAt(Ref<DisplayObject> child, int index);
    // A non-child throws ArgumentError.
    Ref<DisplayObject> removeChild(Ref<DisplayObject> child);
    Ref<DisplayObject> removeChildAt(int index);
    void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff);
    Ref<DisplayObject> getChildAt(int index) const;
    // The first child of that name (case-sensitive), or null.
    Ref<DisplayObject> getChildByName(std::string_view name) const;
    int getChildIndex(const Ref<DisplayObject>& child) const;
    void setChildIndex(Ref<DisplayObject> child, int index);
    void swapChildren(const Ref<DisplayObject>& a, const Ref<DisplayObject>& b);
    void swapChildrenAt(int a, int b);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // The object itself or one of its descendants.
    bool contains(const DisplayObject* object) const;
    bool contains(const Ref<DisplayObject>& object) const { return contains(object.get()); }
    // Objects under a stage point, back to front (the last is the topmost), descendants of
    // this container only. Hidden objects count: the test is about shapes, not about what is
    // drawn (bodies hidden by a level are still physical).
    std::vector<Ref<DisplayObject>> getObjectsUnderPoint(const Point& stagePoint) const;

    // A typed child lookup: getChildByName cast to T, null if absent or of another class.
    template <class T>
    Ref<T> child(std::string_view name) const { return as<T>(getChildByName(name)); }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool tabChildren() const { return tabChildren_; }
    void setTabChildren(bool v) { tabChildren_ = v; }

    const std::vector<Ref<DisplayObject>>& children() const { return children_; }

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

    bool hitTestShapeLocal(double localX, double localY) const override;
    void accumulateBounds(BoundsBuilder& builder, const Matrix& toTarget, bool withStrokes) const override;

    std::string className() const override { return "DisplayObjectContainer"; }
    const PropertyTable& propertyTable() const override { return classProperties(); }
    static const PropertyTable& classProperties();

    // The timeline state of a symbol-built container (null for containers made by code).
    TimelineInstance* timeline() const { return timeline_.get(); }

protected:
    // Builds the first frame of the symbol this container was constructed from (if any).
    void buildFirstFrame();
    std::unique_ptr<TimelineInstance> timeline_;

private:
    friend class TimelineInstance;
    void insertChild(Ref<DisplayObject> child, int index);
    void collectObjectsUnderPoint(const Point& stagePoint, std::vector<Ref<DisplayObject>>& out) const;

    std::vector<Ref<DisplayObject>> children_;
    bool mouseChildren_ = true;
    bool tabChildren_ = true;
};

// Sends an event to the object and then to each descendant, pre-order (stage events).
void dispatchToSubtree(DisplayObject& object, const char* type);

}  // namespace platform
