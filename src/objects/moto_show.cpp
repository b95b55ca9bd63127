/*
 * Builds and drives two motorcycles with riders, whose bodies and joints are clips placed in their
 * symbols. The constructors write parameters from one table per bike; create() then resolves the
 * children into fields and starts a frame handler that spins the wheels while the level's flags
 * allow it. The bikes meet through those flags: bike 1's front wheel touching a boxSens2 sets
 * MOTO2_START, on which bike 2 has its bodies activated and drives off, and bike 2's own contacts
 * bring slow motion and the game over. kill() cuts the joints between rider and bike and pushes
 * the head.
 */
#include "objects/moto_show.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/errors.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "shapes/primitives.h"

namespace objects {

namespace {
const platform::RegisterClass<carKawasakiScrollChild> registerBike2("carKawasakiScrollChild");
const platform::RegisterClass<carKawasakiScrollChildFake> registerBike1("carKawasakiScrollChildFake");
const platform::RegisterClass<carKawasaki> registerFrame2("carKawasaki");
const platform::RegisterClass<carKawasakiFake> registerFrame1("carKawasakiFake");
const platform::RegisterClass<carKawasakiWheel> registerWheel("carKawasakiWheel");
const platform::RegisterClass<mSwingarmBody> registerSwingarm("mSwingarmBody");

using platform::Value;

// The placed joints of one bike; `torso` is the rider's torso clip, `jointIds` the generated
// names of the four unnamed bike joints.
struct BikeJoints {
    const char* torso;
    const char* jointIds[4];
    double swingarmLimit;   // the swingarm's hinge swings within ± this
    double shockDamping;    // damping ratio of the rear shock
    // Lower and upper angle limits of jBodyB1, jArmT1 and jFootT1, in that order.
    double bodyB1[2], armT1[2], footT1[2];
    // The shoulder's range is 0 to 0, so enabling its limit holds the arm at its starting angle,
    // and disabling it lets the arm turn freely.
    bool shoulderLocked;
    const char* footMotoType;
};
constexpr BikeJoints kBike2{"bodyM", {"__id5_", "__id6_", "__id7_", "__id8_"}, 0.1, 2, {-1.7, 0.5}, {-0.2, 2.0},
                            {-1.5, 1.2}, false, "Weld"};
// The limb ranges are bike 2's negated and swapped, since this bike faces the other way: -1.7 to
// 0.5 becomes -0.5 to 1.7. Change them in pairs.
constexpr BikeJoints kBike1{"body", {"__id10_", "__id11_", "__id12_", "__id13_"}, 0.05, 15, {-0.5, 1.7}, {-2.0, 0.2},
                            {-1.2, 1.5}, true, "Revolute"};

std::vector<JointRow> bikeJointRows(const BikeJoints& b) {
    const auto spring = [](double frequency, double damping) {
        return ParameterValues{{"dampingRatio", Value(damping)}, {"frequencyHz", Value(frequency)}};
    };
    // A "None" row names a single body and serves as the far end of the joint that has it as
    // second target: the Line joint runs from motoBody to jointMotoBody, which sits on motoWheel2,
    // and the Distance joint reaches motoSwingarm the same way. The back wheel instead turns on
    // the swingarm, which is hinged to the frame.
    return {
        {b.jointIds[0], "Line", "motoBody", "jointMotoBody", false, -1, 1, spring(50, 0)},
        {"jointMotoBody", "None", "motoWheel2", "", false, 0, 0, {}},
        {b.jointIds[1], "Revolute", "motoWheel1", "motoSwingarm", false, 0, 0, {}},
        {b.jointIds[2], "Revolute", "motoSwingarm", "motoBody", true, -b.swingarmLimit, b.swingarmLimit, spring(20, 2)},
        {b.jointIds[3], "Distance", "motoBody", "jointMotoSwingarm", false, 0, 0, spring(20, b.shockDamping)},
        {"jointMotoSwingarm", "None", "motoSwingarm", "", false, 0, 0, spring(20, b.shockDamping)},
    };
}

// The first five rows hold the rider together; the last three, jArmMoto, jFootMoto and jFootMoto2,
// tie him to the frame and are the ones kill() removes.
std::vector<JointRow> riderJointRows(const BikeJoints& b) {
    return {
        {"jHead", "Weld", b.torso, "headB", true, -0.5, 0.5, {}},
        {"jBodyB1", "Revolute", "footB1", b.torso, true, b.bodyB1[0], b.bodyB1[1], {}},
        {"jArmB1", "Revolute", "armB1", b.torso, b.shoulderLocked, 0, 0, {}},
        {"jArmT1", "Revolute", "armT1", "armB1", true, b.armT1[0], b.armT1[1], {}},
        {"jFootT1", "Revolute", "footB1", "footT1", true, b.footT1[0], b.footT1[1], {}},
        {"jArmMoto", "Weld", "armT1", "motoBody", false, 0, 0, {}},
        {"jFootMoto", b.footMotoType, "footT1", "motoBody", false, 0, 0, {}},
        {"jFootMoto2", "Revolute", "footB1", "motoBody", false, 0, 0, {}},
    };
}

void assignJoints(platform::DisplayObjectContainer& bike, const std::vector<JointRow>& rows) {
    for (const JointRow& row : rows) assignJointParameters(bike.child<kit::Joint>(row.instance), jointValues(row));
}

void assignBody(platform::DisplayObjectContainer& bike, const char* name, const ParameterValues& values) {
    assignBodyParameters(bike.child<kit::BodyShape>(name), values);
}

const ParameterValues kLimbLayer{{"categoryBits", Value("0x0010")}, {"maskBits", Value("0x0010")}};

// Puts the two switches in front of the given values, so a body starts outside the simulation. The
// list is taken by value, which leaves the shared kLimbLayer unchanged.
ParameterValues dormant(ParameterValues values) {
    values.insert(values.begin(), {{"active", Value(false)}, {"awake", Value(false)}});
    return values;
}

std::vector<std::string> bikeInstances(const BikeJoints& b) {
    std::vector<std::string> names{"motoBody", "motoWheel1", "motoWheel2", "motoSwingarm", b.torso, "headB", "armB1",
                                   "armT1", "footB1", "footT1"};
    // Joint names are read from the rows the constructors use, so table and requirement cannot
    // drift apart: 10 bodies, 6 bike joints and 8 rider joints make 24 names.
    for (const auto& rows : {bikeJointRows(b), riderJointRows(b)})
        for (const JointRow& row : rows) names.push_back(row.instance);
    return names;
}
const content::RegisterRequirement bikeSymbols[] = {
    content::RegisterRequirement({.symbol = "carKawasakiScrollChild", .instances = bikeInstances(kBike2), .labels = {},
                                  .minimumFrames = 1, .declaredBy = "carKawasakiScrollChild"}),
    content::RegisterRequirement({.symbol = "carKawasakiScrollChildFake", .instances = bikeInstances(kBike1),
                                  .labels = {}, .minimumFrames = 1, .declaredBy = "carKawasakiScrollChildFake"}),
    content::RegisterRequirement({.symbol = "carKawasakiWheel", .instances = {"__id9_"}, .labels = {},
                                  .minimumFrames = 1, .declaredBy = "carKawasakiWheel"}),
};
}  // namespace

// Wakes the same ten bodies the constructor made dormant; a body added there must be added here,
// or it stays out of the simulation. Five come from fields that create() fills, so it has to run
// first.
void activateMotoBodies(carKawasakiScrollChild& bike) {
    const platform::Ref<kit::BodyShape> bodies[] = {
        bike.body, bike.frontWheel, bike.backWheel, bike.swingarm, bike.headBody,
        bike.child<kit::BodyShape>("bodyM"), bike.child<kit::BodyShape>("armB1"), bike.child<kit::BodyShape>("armT1"),
        bike.child<kit::BodyShape>("footB1"), bike.child<kit::BodyShape>("footT1")};
    for (const auto& clip : bodies) {
        clip->setActive(true);
        clip->setAwake(true);
    }
}

// --- shared -------------------------------------------------------------------------------

void MotoShowBike::create() {
    ScrollerChild::create();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &MotoShowBike::parseInput), false, 10);
    body = child<kit::BodyShape>("motoBody");
    frontWheel = child<kit::BodyShape>("motoWheel2");
    backWheel = child<kit::BodyShape>("motoWheel1");
    swingarm = child<kit::BodyShape>("motoSwingarm");
    jointArmMoto = child<kit::Joint>("jArmMoto");
    jointFootMoto = child<kit::Joint>("jFootMoto");
    jointFootMoto2 = child<kit::Joint>("jFootMoto2");
    for (const auto& part : {body, frontWheel, backWheel, swingarm}) shapes::cacheAsBitmapAtOwnScale(*part);
    headBody = child<kit::BodyShape>("headB");
    headHole = headBody->child<platform::Sprite>("holeHB");
    headHole->setVisible(false);
    // Must follow the lookups above, because the overrides attach their listeners to frontWheel.
    listenToFrontWheel();
}

MotoShowHost& MotoShowBike::host() const { return showLevel_.required(levelParent.unsafeGet()); }

kit::World& MotoShowBike::world() const { return worldLevel_.required(levelParent.unsafeGet()); }

// Null when the contact has no record for the other fixture, or when the object that record refers
// to is gone.
platform::Ref<platform::Object> MotoShowBike::otherClip(const kit::ContactEvent& event) {
    kit::FixtureRecord* record = event.otherRecord();
    return record ? record->m_userData.lock() : nullptr;
}

// Sets the speed outright instead of applying a torque, so the wheel's mass and whatever friction
// took since the last frame do not matter.
void MotoShowBike::spinWheel(kit::BodyShape& wheel, double omega) {
    b2Body* b2 = &*wheel.b2body();
    wheel.physics()->setAngularVelocityQuietly(b2, static_cast<float>(omega));
}

// An impulse through the centre of mass changes the body's velocity without adding spin.
void MotoShowBike::impulseAtCentre(kit::BodyShape& clip, double x, double y) {
    b2Body* b2 = &*clip.b2body();
    b2->ApplyLinearImpulse(b2Vec2(static_cast<float>(x), static_cast<float>(y)), b2->GetWorldCenter(), true);
}

// --- bike 2 -------------------------------------------------------------------------------

carKawasakiScrollChild::carKawasakiScrollChild() {
    assignBody(*this, "motoBody", dormant({{"focusOn", Value(true)}}));
    assignBody(*this, "motoSwingarm", dormant({}));
    assignBody(*this, "motoWheel1", dormant({{"friction", Value(30.0)}}));
    assignBody(*this, "motoWheel2", dormant({{"friction", Value(30.0)}, {"reportBeginContact", Value(true)},
                                             {"reportEndContact", Value(true)}}));
    assignJoints(*this, bikeJointRows(kBike2));
    ParameterValues head = kLimbLayer;
    head.emplace_back("density", Value(0.1));
    assignBody(*this, "headB", dormant(head));
    for (const char* part : {"bodyM", "armB1", "armT1", "footB1", "footT1"}) assignBody(*this, part, dormant(kLimbLayer));
    assignJoints(*this, riderJointRows(kBike2));
}

void carKawasakiScrollChild::create() {
    // Cleared before the base class attaches the listeners that read these flags.
    MOTO2_KILL = MOTO2_ACTIVE = SLOW_TIME = GAME_OVER = false;
    MotoShowBike::create();
}

void carKawasakiScrollChild::listenToFrontWheel() {
    listenWhileVisible(frontWheel.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &carKawasakiScrollChild::handleContact));
    listenWhileVisible(frontWheel.get(), kit::ContactEvent::END_CONTACT,
                       platform::listener(this, &carKawasakiScrollChild::handleEndContact));
}

void carKawasakiScrollChild::parseInput(platform::Event&) {
    MotoShowHost& show = host();
    // MOTO2_START works as the throttle: clearing it, as the slow-motion contact and kill() do,
    // stops the driving below without touching the bodies.
    if (show.MOTO1_KILL || !show.MOTO2_START) return;
    // Activation happens once, on the first driven frame, and before the spin, since the bodies
    // are still dormant until then.
    if (!MOTO2_ACTIVE) {
        show.activateBody();
        MOTO2_ACTIVE = true;
    }
    spinWheel(*frontWheel, kFrontSpin);
    spinWheel(*backWheel, kBackSpin);
}

void carKawasakiScrollChild::handleContact(kit::ContactEvent& event) {
    const platform::Ref<platform::Object> other = otherClip(event);
    if (platform::as<shapes::boxSens1>(other)) {
        platform::trace("Contact");
        // SLOW_TIME is not cleared when the contact ends, so slow motion starts only once until
        // create() runs again.
        if (!SLOW_TIME) {
            SLOW_TIME = true;
            // Without this the next parseInput() would spin the wheels up again.
            host().MOTO2_START = false;
            spinWheel(*frontWheel, 0);
            spinWheel(*backWheel, 0);
            // The step belongs to the whole world, so everything simulated in it slows down, not
            // just this bike.
            world().timeStep = kSlowTimeStep;
        }
    }
    // The two flags keep the screen from being asked for twice, or after the bike has been killed.
    if (platform::as<shapes::boxSens3>(other) && !MOTO2_KILL && !GAME_OVER) {
        GAME_OVER = true;
        host().gameOverScreen();
    }
}

void carKawasakiScrollChild::handleEndContact(kit::ContactEvent& event) {
    if (!platform::as<shapes::boxSens1>(otherClip(event))) return;
    platform::trace("Is'nt contact");
    // Only the world's step goes back to normal; MOTO2_START stays as it is, so the bike does not
    // drive on by itself.
    world().timeStep = kNormalTimeStep;
}

void carKawasakiScrollChild::kill() {
    MOTO2_KILL = true;
    // A joint removed before has no parent and stays removed.
    jointFootMoto->remove();
    jointFootMoto2->remove();
    jointArmMoto->remove();
    host().MOTO2_START = false;
    const double r1 = platform::math::random();
    const double r2 = platform::math::random();
    // With random numbers from 0 up to 1, the sideways push lies between -1 and 0.2 and the
    // vertical one between -0.2 and 0.5; two draws of 0.5 give -0.4 and 0.15.
    impulseAtCentre(*headBody, 1.2 * r1 - 1, 0.7 * r2 - 0.2);
    const double r3 = platform::math::random();
    b2Body* frame = &*body->b2body();
    // The torque falls between -50 and 50, so the frame may tip either way.
    frame->ApplyTorque(static_cast<float>(100 * r3 - 50), true);
    impulseAtCentre(*body, -1.3, 1);
}

// --- bike 1 -------------------------------------------------------------------------------

carKawasakiScrollChildFake::carKawasakiScrollChildFake() {
    assignBody(*this, "motoWheel1", {{"friction", Value(30.0)}});
    // Only the beginning of a contact is reported, as this bike has no handler for its end. None
    // of its bodies is made dormant here, unlike bike 2's.
    assignBody(*this, "motoWheel2", {{"friction", Value(30.0)}, {"reportBeginContact", Value(true)}});
    assignJoints(*this, bikeJointRows(kBike1));
    assignBody(*this, "headB", {{"density", Value(0.1)}});
    for (const char* part : {"armB1", "armT1", "footB1", "footT1"}) assignBody(*this, part, kLimbLayer);
    assignJoints(*this, riderJointRows(kBike1));
}

void carKawasakiScrollChildFake::listenToFrontWheel() {
    listenWhileVisible(frontWheel.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &carKawasakiScrollChildFake::handleContact));
}

void carKawasakiScrollChildFake::parseInput(platform::Event&) {
    if (!host().MOTO1_START) return;
    // Box2D puts bodies at rest to sleep and stops simulating them, which can happen while the
    // bike waits for MOTO1_START.
    frontWheel->setAwake(true);
    backWheel->setAwake(true);
    spinWheel(*frontWheel, kSpin);
    spinWheel(*backWheel, kSpin);
}

void carKawasakiScrollChildFake::handleContact(kit::ContactEvent& event) {
    if (!platform::as<shapes::boxSens2>(otherClip(event))) return;
    platform::trace("Contact");
    // Bike 2 reads this in its own parseInput(), and still stays put if MOTO1_KILL is set.
    host().MOTO2_START = true;
}

// No flag changes here, so parseInput() goes on spinning the wheels for as long as MOTO1_START is
// set.
void carKawasakiScrollChildFake::kill() {
    jointArmMoto->remove();
    jointFootMoto->remove();
    jointFootMoto2->remove();
    impulseAtCentre(*headBody, 0.3, 0.1);
}

// --- body symbols -------------------------------------------------------------------------

const OutlinedBody::Outline& carKawasaki::outline() {
    // The whole outline has a dent at (-4, -3.25), and Box2D polygons must be convex, so it is cut
    // into three convex pieces that all share that corner.
    static const Outline outline{
        {{16.5, -2.25}, {8.75, -1.75}, {-4, -3.25}, {5, -9}},
        {{-16.75, -5.25}, {-4, -3.25}, {-5, 6.5}},
        {{-4, -3.25}, {8.75, -1.75}, {4, 6.5}, {-5, 6.5}},
    };
    return outline;
}

const OutlinedBody::Outline& carKawasakiFake::outline() {
    // The outline of carKawasaki mirrored by x to -0.5 - x, so 16.5 becomes -17 and -4 becomes
    // 3.5. The first piece lists its corners in reverse, which keeps them turning the same way
    // after mirroring.
    static const Outline outline{
        {{-5.5, -9}, {3.5, -3.25}, {-9.25, -1.75}, {-17, -2.25}},
        {{-9.25, -1.75}, {3.5, -3.25}, {-4.5, 6.5}},
        {{3.5, -3.25}, {16.25, -5.25}, {4.5, 6.5}, {-4.5, 6.5}},
    };
    return outline;
}

carKawasakiWheel::carKawasakiWheel() {
    configureBodyChild(*this, "__id9_",
                       {{"friction", 30.0}, {"reportBeginContact", true}, {"reportEndContact", true}});
}

}  // namespace objects
