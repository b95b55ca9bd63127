#pragma once
// rotaryDial: a physical dial. A disc on a revolute joint whose motor turns it towards the upper
// end of its range, with a finger circle welded to it that strikes a static stop. The symbol
// places the three bodies and two joints; the class gives them their parameters and widens the
// disc joint's limits when the dial is created, before the joint is built.

#include "kit/body_shape.h"
#include "kit/joint.h"
#include "misc/scroller.h"
#include "platform/input/mouse_event.h"
#include "shapes/primitives.h"

namespace objects {

class rotaryDial : public misc::ScrollerChild {
public:
    static constexpr const char* kSymbol = "rotaryDial";
    static constexpr double kLowerLimit = -3.14159265;
    static constexpr double kUpperLimit = 1.570796325;

    rotaryDial();

    platform::Ref<shapes::boxStatic> __id807_;
    platform::Ref<kit::Joint1> discJ;
    platform::Ref<shapes::circleHead> fingerTouch;
    platform::Ref<shapes::boxDyn> rotaryDisc;
    platform::Ref<kit::Joint1> weldJ;
    platform::Ref<kit::BodyShape> rotaryDiscBody;
    platform::Ref<kit::Joint> discJoint;

    void create() override;
    void mousePressed(platform::MouseEvent& event);

    std::string className() const override { return kSymbol; }
};

}  // namespace objects
