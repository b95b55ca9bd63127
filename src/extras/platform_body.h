#pragma once
// Platform: a one-way platform. Bodies land on it from above and pass through it from below
// and from the sides: each contact is decided once, when it begins, and stays so until it ends
// (or, with end-contact reports, until the end handler enables it again).

#include "kit/contact_event.h"
#include "shapes/shapes.h"

namespace extras {

class Platform : public shapes::Box {
public:
    void create() override;
    void handleBeginContact(kit::ContactEvent& event);
    void handleEndContact(kit::ContactEvent& event);
    std::string className() const override { return "extras.Platform"; }
};

// The content symbol over Platform, with its own artwork.
class boxTwoSide : public Platform {
public:
    std::string className() const override { return "boxTwoSide"; }
};

}  // namespace extras
