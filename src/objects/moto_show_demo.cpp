/*
 * Stages the jump show so that it runs by itself. The constructor lays out the street, ramp,
 * sensors and flags; create() then starts the world, places both bikes and raises MOTO1_START.
 * From there the bikes drive the show through the MotoShowHost calls, while a frame listener
 * watches the second bike's flags and throws its rider off shortly after slow motion begins.
 */
#include "objects/moto_show_demo.h"

#include "misc/input.h"
#include "objects/demo_scenery.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"

namespace objects {

namespace {
const platform::RegisterClass<MotoShowDemo> registerDemo("MotoShowDemo");
constexpr double kGround = 300;  // the top of the street
// Box2D mixes two frictions as the square root of their product, so with a wheel's 30 this gives
// sqrt(0.15), about 0.39.
constexpr double kTrackFriction = 0.005;
constexpr double kBikeScale = 1.5;
constexpr double kWheelBottom = 17;  // the wheels' lowest point below a bike's origin, unscaled
}  // namespace

MotoShowDemo::MotoShowDemo() {
    scale = 30;
    scrolling = true;
    demo::addScenery(*this, 0x9bc4e2, 0x8d6e63, kGround);
    // The street, met by the bikes and by the riders' limbs (layer 0x0010).
    // A smooth track: the wheels' friction of 30 grips it with about 0.4, so the bikes ride
    // rather than rear up.
    auto street = demo::staticBox(900, kGround + 10, 3600, 20, "0x0011", 0);
    street->setFriction(kTrackFriction);
    addChild(street);
    // The take-off ramp.
    auto ramp = demo::staticBox(490, kGround - 17, 170, 12, "0x0011", 0);
    // With y pointing down, -22 degrees lifts the right end. The left end's centre line sinks to
    // about 315, below the street's top at 300, so the wheels meet no step.
    ramp->setRotation(-22);
    ramp->setFriction(kTrackFriction);
    addChild(ramp);
    demo::drawBlock(*this, 490, kGround - 17, 170, 12, 0xa04000, -22);
    addChild(demo::sensor<shapes::boxSens2>("boxSens2", 30, kGround - 20, 16, 40));
    addChild(demo::sensor<shapes::boxSens1>("boxSens1", 640, kGround - 110, 30, 160));
    addChild(demo::sensor<shapes::boxSens3>("boxSens3", 1200, kGround - 20, 16, 40));
    // Flags at the sensors.
    for (const auto& [x, color] : {std::pair{30.0, 0x27ae60u}, std::pair{640.0, 0xf1c40fu}, std::pair{1200.0, 0xc0392bu}}) {
        demo::drawBlock(*this, x, kGround - 30, 3, 60, 0x2c3e50);
        demo::drawBlock(*this, x + 8, kGround - 54, 14, 10, color);
    }
}

void MotoShowDemo::create() {
    misc::Input::initialize(stagePointer());
    World::create();
    moto1_ = platform::createSymbolAs<carKawasakiScrollChildFake>("carKawasakiScrollChildFake");
    moto2_ = platform::createSymbolAs<carKawasakiScrollChild>("carKawasakiScrollChild");
    if (!moto1_ || !moto2_) return;
    const std::pair<platform::Ref<MotoShowBike>, double> bikes[] = {{moto1_, 130}, {moto2_, 220}};
    for (const auto& [bike, x] : bikes) {
        // Set before addChild, because a bike finds its level only through this reference.
        bike->levelParent = platform::WeakRef<platform::DisplayObjectContainer>(this);
        bike->setX(x);
        // The unscaled 17 grows to 25.5, so an origin at 274.5 rests the wheels on 300.
        bike->setY(kGround - kWheelBottom * kBikeScale);
        bike->setScaleX(kBikeScale);
        bike->setScaleY(kBikeScale);
        addChild(bike);
    }
    moto1_->setName("moto1");
    moto2_->setName("moto2");
    MOTO1_START = true;
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &MotoShowDemo::direct));
}

void MotoShowDemo::direct(platform::Event&) {
    if (!moto2_ || !moto2_->SLOW_TIME || moto2_->MOTO2_KILL) return;
    // The count advances only on slow frames, and the equality lets the shot fire once, on the
    // twelfth.
    if (++slowFrames_ == kShotFramesAfterSlowMotion) {
        moto2_->headHole->setVisible(true);
        moto2_->kill();
    }
}

void MotoShowDemo::activateBody() { activateMotoBodies(*moto2_); }

void MotoShowDemo::gameOverScreen() {
    // The first outcome stands: a thrown rider or an earlier failure makes further calls do
    // nothing.
    if (moto2_->MOTO2_KILL || gameOver) return;
    gameOver = true;
    platform::trace("endGame");
}

}  // namespace objects
