/*
 * Holds the hull and rock outlines and runs the car's one-shot reaction to `stone1`. `create` arms
 * the rule and switches contact reporting on before the base class creates the body, then starts
 * listening. `handleContact` filters the contacts, calls the level and disarms the rule.
 */
#include "objects/stone_car.h"

#include "platform/core/class_registry.h"
#include "platform/core/errors.h"
#include "platform/core/trace.h"

namespace objects {

namespace {
const platform::RegisterClass<carSubaruImprezaBody> registerHull("carSubaruImprezaBody");
const platform::RegisterClass<stone1> registerStone1("stone1");
const platform::RegisterClass<stone2> registerStone2("stone2");
}  // namespace

const OutlinedBody::Outline& carSubaruImprezaBody::outline() {
    // One Box2D polygon takes at most eight vertices by default, and this outline uses all eight.
    static const Outline outline{{{27.25, -24.65}, {43.65, -1.65}, {39.25, 20.15}, {-0.15, 24.15}, {-39.55, 20.15},
                                  {-43.95, -1.65}, {-27.55, -24.65}, {-0.15, -26.85}}};
    return outline;
}

const OutlinedBody::Outline& stone1::outline() {
    static const Outline outline{{{5, -26.5}, {22, -10}, {19.5, 18}, {-7.55, 24.9}, {-24.5, -4.5}}};
    return outline;
}

const OutlinedBody::Outline& stone2::outline() {
    static const Outline outline{{{-8.2, 18.7}, {-18.4, 6.95}, {-2.15, -17.45}, {17.35, -6.4}, {13.25, 13.3}}};
    return outline;
}

void carSubaruImprezaBody::create() {
    STONE_IMP1 = true;
    // Stored: the hull fixture made later carries both switches.
    setReportBeginContact(true);
    setReportEndContact(true);
    OutlinedBody::create();
    listenWhileVisible(this, kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &carSubaruImprezaBody::handleContact));
}

void carSubaruImprezaBody::handleContact(kit::ContactEvent& event) {
    kit::FixtureRecord* record = event.otherRecord();
    // The record can be null, and its user data is a weak reference that may have expired; both
    // cases leave the rule armed, as does a hit by `stone2`.
    if (!record || !platform::as<stone1>(record->m_userData.lock()) || !STONE_IMP1) return;
    auto* host = dynamic_cast<StoneCarHost*>(levelParent.lock().get());
    if (!host) platform::throwNullReference();
    host->destroyCar();
    host->visibleCar();
    // Reached only when a host was found; from here on further `stone1` contacts stop at the guard
    // above.
    STONE_IMP1 = false;
    platform::trace("stone1");
}

}  // namespace objects
