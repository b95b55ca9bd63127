/*
 * Registers three rocks and the car's door by symbol name and supplies the rocks' outlines, which
 * their constructors hand to OutlinedBody; the door needs only its registration.
 */
#include "objects/level14_rocks.h"

#include "platform/core/class_registry.h"

namespace objects {

namespace {
const platform::RegisterClass<stone3> registerStone3("stone3");
const platform::RegisterClass<stone4> registerStone4("stone4");
const platform::RegisterClass<stone5> registerStone5("stone5");
const platform::RegisterClass<doorDMCMirror> registerDoor("doorDMCMirror");
}  // namespace

const OutlinedBody::Outline& stone3::outline() {
    // Built on the first call and then shared by every stone3, so it is ready whenever a
    // constructor asks for it. The three outlines wind the same way.
    static const Outline outline{{{-0.95, 13.65}, {-10.65, 6.2}, {-7.3, -7.45}, {7.45, -12.1}, {10.95, 6.3}}};
    return outline;
}

const OutlinedBody::Outline& stone4::outline() {
    static const Outline outline{{{1.1, -9.25}, {9.3, -1.75}, {6.75, 8.3}, {-7.55, 9.35}, {-8.5, 1.7}}};
    return outline;
}

const OutlinedBody::Outline& stone5::outline() {
    static const Outline outline{{{-0.4, 16.15}, {-14.15, 2.7}, {-8.95, -9.7}, {7, -15.15}, {12.2, 1.85}}};
    return outline;
}

}  // namespace objects
