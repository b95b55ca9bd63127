#include "extras/platform_body.h"

#include "platform/core/class_registry.h"

namespace extras {

namespace {
const platform::RegisterClass<Platform> registerPlatform("extras.Platform");
const platform::RegisterClass<boxTwoSide> registerBoxTwoSide("boxTwoSide");
}  // namespace

void Platform::create() {
    setReportBeginContact(true);  // before the fixture exists, so it is made reporting
    Box::create();
    listenWhileVisible(this, kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Platform::handleBeginContact));
    listenWhileVisible(this, kit::ContactEvent::END_CONTACT, platform::listener(this, &Platform::handleEndContact));
}

void Platform::handleBeginContact(kit::ContactEvent& event) {
    auto n = event.normal();
    if (!n || !b2body()) return;
    platform::Matrix m = matrix;
    m.tx = 0;
    m.ty = 0;
    m.invert();
    const b2Vec2 local = b2body()->GetLocalVector(n->toB2());
    const platform::Point p = m.transformPoint(platform::Point(local.x, local.y));
    // Enabled only when the other body touches the top face from above (y grows downward).
    event.setContactEnabled(p.y < -0.8);
}

void Platform::handleEndContact(kit::ContactEvent& event) { event.setContactEnabled(true); }

}  // namespace extras
