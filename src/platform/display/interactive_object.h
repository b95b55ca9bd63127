#pragma once
// InteractiveObject: a display object that can be the target of pointer and key events.

#include "platform/display/display_object.h"

namespace platform {

class InteractiveObject : public DisplayObject {
public:
    // False: this object is never the target; its children still can be.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v) { tabEnabled_ = v; }

    std::string className() const override { return "InteractiveObject"; }
    const PropertyTable& propertyTable() const override { return classProperties(); }
    static const PropertyTable& classProperties();

private:
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
    bool tabEnabled_ = false;
};

}  // namespace platform
