#pragma once
// carJaguarXFScrollChild: a driverless side-view car on two box wheels held by sliding
// suspension joints. It rolls as gravity and the ground make it; when its body runs into an
// obstacle (boxDyn) or a figure's part (boxDynX) it switches its headlight on once (a figure
// also sounds "bodyCarHit" once) and, half a second after each such contact, freezes: body and
// wheels become static where they are.

#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "misc/scroller.h"
#include "platform/display/sprite.h"
#include "platform/events/event.h"

namespace objects {

class carJaguarXFScrollChild : public misc::ScrollerChild {
public:
    carJaguarXFScrollChild();

    bool CAR_SIGNAL = false;
    platform::Ref<kit::BodyShape> carJaguarBody, leftWheel, rightWheel;
    platform::Ref<platform::MovieClip> leftWheelSprite, rightWheelSprite, farsSprite;
    platform::Ref<platform::Sprite> carSprite;

    void create() override;
    void parseInput(platform::Event& event);
    void handleContact(kit::ContactEvent& event);
    void carStatic();

    std::string className() const override { return "carJaguarXFScrollChild"; }

private:
    void signal();
};

// The side-view sports car's hull, outlined by a polygon.
class carJaguarXF : public kit::BodyShape {
public:
    void shapes() override;
    std::string className() const override { return "carJaguarXF"; }
};

}  // namespace objects
