#pragma once
// motoFinalBody: the last mission's rider and his motorbike as a ragdoll, made by the level
// when the rider is shot. Thirteen bodies and eleven hinges; the bike and the rider never
// collide (the bike's pieces are in layer 0x1000 alone), and the rider's two sides keep to
// layers of their own. The level pushes bike and torso apart with one horizontal impulse.

#include "kit/body_shape.h"
#include "misc/scroller.h"
#include "objects/vehicle_part_bodies.h"
#include "platform/events/event.h"

namespace objects {

class motoFinalBody : public misc::ScrollerChild {
public:
    motoFinalBody();

    platform::Ref<kit::BodyShape> bodyC;  // the motorbike, "motoB"
    platform::Ref<kit::BodyShape> bodyM;  // the torso, "body"
    platform::Ref<kit::BodyShape> headB;  // the head, "head"

    void create() override;
    void parseInput(platform::Event&) {}
    // Pushes the bike with (scaleX n, 0) and the torso with a 2000th of it, at their centres.
    void pushBody(double n);
    void upDensity(double d);

    std::string className() const override { return "motoFinalBody"; }
};

// The bike of the last mission: four box pieces, heavy (the second half as heavy), in layer 0x1000.
class moto1Lev19 : public MotorcycleOfBoxes {
public:
    moto1Lev19();
    std::string className() const override { return "moto1Lev19"; }
};

// A helmeted head: one light circle.
class circleHeadHelmet : public kit::BodyShape {
public:
    circleHeadHelmet();
    std::string className() const override { return "circleHeadHelmet"; }
};

}  // namespace objects
