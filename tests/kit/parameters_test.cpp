/*
 * Checks how body and joint parameters are named, converted, stored and passed on to Box2D. A
 * value set on a clip is stored until a body or joint is attached; after that, most setters and
 * getters work on the live object, with exceptions that the tests pin down. Two harnesses open the
 * protected hooks, so a test can attach a hand-made body or joint without placing a clip in a
 * world. When the link to the live object ends, the stored values show again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

#include "kit/body_parameters.h"
#include "kit/joint_parameters.h"
#include "physics_fixture.h"

namespace kit::test {
namespace {

using platform::Value;

// A body clip's parameters with a hand-made body behind them.
struct BodyHarness : BodyParameters {
    bool owns = true;
    int typeChanges = 0;
    // The body is attached first and then an empty fixture list is started. From here body
    // parameters are live, while fixture parameters have nothing to act on until add is called.
    void attach(PhysicsFixture& f, b2Body* body) {
        attachBody(f.physics, body);
        startFixtureList();
    }
    void add(b2Fixture* fixture) { addFixture(fixture); }
    void detach() { detachBody(); }

protected:
    bool ownsBody() const override { return owns; }
    void typeChanged() override { ++typeChanges; }
};

struct JointHarness : JointParameters {
    void attach(PhysicsFixture& f, b2Joint* joint) {
        physics_ = f.physics;
        joint_ = joint;
    }
    // Drops the clip's link without destroying the joint, so the getters turn back to the stored
    // values.
    void detach() { joint_ = nullptr; }
    // Goes up in createSpring and down in destroySpring, so it holds the number of springs
    // standing, not the number of calls.
    int springs = 0;

protected:
    void createSpring() override { ++springs; }
    void destroySpring() override { --springs; }
};

// The vectors are compared element by element, so order matters as well as content: a new
// parameter needs its alphabetical place in the table and in this list.
TEST(BodyParameters, TheTableHoldsThe37NamesInAlphabeticalOrder) {
    std::vector<std::string> names;
    for (const auto& e : bodyParameterTable().entries()) names.push_back(e.name);
    const std::vector<std::string> expected{
        "active", "allowDragging", "angularDamping", "angularVelocity", "applyGravity", "autoSleep", "awake",
        "bubbleContacts", "bullet", "categoryBits", "conveyorBeltSpeed", "customGravityName", "density", "disabled",
        "fixedRotation", "focusOn", "friction", "gravityAngle", "gravityMod", "gravityScale", "groupIndex",
        "inertiaScale", "isGround", "isGuideShape", "isSensor", "linearDamping", "linearVelocityX", "linearVelocityY",
        "maskBits", "regions", "reportBeginContact", "reportEndContact", "reportPostSolve", "reportPreSolve",
        "restitution", "tweened", "type"};
    EXPECT_EQ(names, expected);
}

TEST(BodyParameters, PlacedValuesAreConvertedTheRuntimesWay) {
    struct Row {
        const char* name;
        Value value;
        Value expected;
        const char* reason;
    };
    // Each row goes in and out through the table by name. The mask strings may be hex or decimal,
    // so "0x0010" reads back as 16 and "12" as 12, while text that is no number gives 0 instead of
    // an error.
    const Row rows[] = {
        {"categoryBits", Value("0x0010"), Value(16), "hex strings of the placed clips"},
        {"maskBits", Value("0xFFFF"), Value(65535), "the full mask"},
        {"maskBits", Value("12"), Value(12), "decimal strings"},
        {"categoryBits", Value("bits"), Value(0), "not a number gives 0"},
        {"categoryBits", Value(4.0), Value(4), "numbers are taken as they are"},
        {"friction", Value(0.5), Value(0.5), "numbers"},
        {"awake", Value(false), Value(false), "Booleans"},
        {"type", Value("Kinematic"), Value("Kinematic"), "strings"},
        {"regions", Value("a,b"), Value("a,b"), "plain string fields"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        BodyHarness body;
        ASSERT_TRUE(bodyParameterTable().set(body, row.name, row.value));
        EXPECT_TRUE(bodyParameterTable().get(body, row.name).looseEquals(row.expected));
    }
    BodyHarness body;
    // An unknown name is reported by the return value and does not throw.
    EXPECT_FALSE(bodyParameterTable().set(body, "noSuchParameter", Value(1)));
}

TEST(BodyParameters, TweenedDecidesTheTypeWhateverOrderTheyArrive) {
    struct Row {
        bool tweened;
        const char* type;
        const char* expected;
    };
    const Row rows[] = {{false, "Static", "Static"}, {true, "Static", "Animated"}, {true, "Dynamic", "Animated"}};
    for (const Row& row : rows) {
        BodyHarness body;
        // Set first here, so the type written after it must not undo it: Static and Dynamic both
        // read back as Animated, and Static stays Static when the flag is off.
        bodyParameterTable().set(body, "tweened", Value(row.tweened));
        bodyParameterTable().set(body, "type", Value(row.type));
        EXPECT_EQ(body.type(), row.expected);
    }
}

TEST(BodyParameters, LiveOnceTheBodyExistsStoredBefore) {
    PhysicsFixture f;
    BodyHarness clip;
    // Both values are set before there is a body, so they land in the stored settings that the end
    // of the test falls back to.
    clip.setAwake(false);
    clip.setFriction(0.7);
    b2Body* b = f.body(b2_dynamicBody, 0, 0);
    clip.attach(f, b);
    // A fixture list that is still empty: fixture parameters read the stored values.
    clip.setFriction(0.1);
    // The write of 0.1 is lost: with a body but no fixture it is neither applied nor stored, so
    // the earlier 0.7 is still read.
    EXPECT_DOUBLE_EQ(clip.friction(), 0.7);
    // Unlike friction, the mask is stored even while the fixture list is empty.
    clip.setMaskBits(3);
    EXPECT_EQ(clip.stored().maskBits, 3);
    // With a first fixture in the list, the fixture setters below reach Box2D.
    clip.add(f.box(b, 0.5f, 0.5f));
    clip.setFriction(0.4);
    EXPECT_FLOAT_EQ(b->GetFixtureList()->GetFriction(), 0.4f);
    EXPECT_DOUBLE_EQ(clip.stored().friction, 0.7);  // nothing stored while live
    clip.setReportBeginContact(true);
    // The report flag belongs to the record kept for the fixture, not to the Box2D fixture itself.
    EXPECT_TRUE(recordOf(b->GetFixtureList())->m_reportBeginContact);
    clip.setCategoryBits(8);
    EXPECT_EQ(b->GetFixtureList()->GetFilterData().categoryBits, 8);
    // Body parameters read the body, not the stored value.
    EXPECT_TRUE(clip.awake());
    clip.setGroupIndex(-2);  // stored only, always
    EXPECT_EQ(b->GetFixtureList()->GetFilterData().groupIndex, 0);
    // A live type write changes the body at once and calls the typeChanged hook one time.
    clip.setType("Static");
    EXPECT_EQ(b->GetType(), b2_staticBody);
    EXPECT_EQ(clip.typeChanges, 1);
    // Once the world is gone the clip falls back to its stored values.
    f.physics->destroy();
    EXPECT_FALSE(clip.b2body());
    EXPECT_FALSE(clip.awake());
    EXPECT_DOUBLE_EQ(clip.friction(), 0.7);
    EXPECT_THROW(clip.b2body()->GetMass(), platform::NullReferenceError);
}

// Order counts here as in the body table.
TEST(JointParameters, TheTableHoldsThe27NamesInAlphabeticalOrder) {
    std::vector<std::string> names;
    for (const auto& e : jointParameterTable().entries()) names.push_back(e.name);
    const std::vector<std::string> expected{
        "axisX", "axisY", "collideConnected", "connectorClassName", "connectorColor", "connectorThickness",
        "dampingRatio", "disabled", "enableLimit", "enableMotor", "focusOn", "frequencyHz", "gearCollideConnected",
        "lowerLimit", "maxForce", "maxTorque", "motorSpeed", "pulleyGearPartnerName", "pulleyGearRatio", "spring",
        "springConstant", "springDamping", "target1Name", "target2Name", "tweened", "type", "upperLimit"};
    EXPECT_EQ(names, expected);
}

TEST(JointParameters, LiveWritesGoToTheJointTypesOwnSettingsOnly) {
    PhysicsFixture f;
    b2Body* car = f.body(b2_dynamicBody, 0, 0);
    b2Body* wheel = f.body(b2_dynamicBody, 1, 1);
    f.box(car, 1, 0.5f);
    f.box(wheel, 0.3f, 0.3f);
    JointHarness clip;
    clip.type = "Line";
    // Set before the request is filled, since buildJoint takes the torque from the settings: the
    // new joint starts with 3.
    clip.setMaxTorque(3);
    JointRequest r;
    r.type = "Line";
    r.body1 = car;
    r.body2 = wheel;
    r.targetPoint = V2(1, 1);
    r.settings = clip.stored();
    clip.attach(f, buildJoint(*f.physics, r));
    // A "Line" request is built as a wheel joint, which is what makes this static_cast valid.
    auto* live = static_cast<b2WheelJoint*>(clip.b2joint().get());
    EXPECT_FLOAT_EQ(live->GetMaxMotorTorque(), 3);
    clip.setMaxTorque(40);
    EXPECT_FLOAT_EQ(live->GetMaxMotorTorque(), 40);
    EXPECT_DOUBLE_EQ(clip.maxTorque(), 40);
    clip.setFrequencyHz(9);  // the Line joint ignores live spring writes
    // Neither the 9 just written nor the stored 5 is read: while the joint is live this type gives
    // 0. The limit switch below is ignored in the same way and reads false.
    EXPECT_EQ(clip.frequencyHz(), 0);
    clip.setEnableLimit(true);
    EXPECT_FALSE(clip.enableLimit());
    // On a live joint this calls the createSpring hook straight away.
    clip.setSpring(true);
    EXPECT_EQ(clip.springs, 1);
    clip.detach();
    // The live write of 40 went to the joint alone and left the stored 3 untouched.
    EXPECT_DOUBLE_EQ(clip.maxTorque(), 3);  // the value stored before the joint was built
    EXPECT_DOUBLE_EQ(clip.frequencyHz(), 5);
}

TEST(JointParameters, LiveLimitsNeverReachBox2DOutOfOrder) {
    PhysicsFixture f;
    b2Body* a = f.body(b2_dynamicBody, 0, 0);
    b2Body* b = f.body(b2_dynamicBody, 1, 0);
    f.box(a, 0.5f, 0.5f);
    f.box(b, 0.5f, 0.5f);
    JointHarness clip;
    clip.type = "Revolute";
    // The stored range of -0.5 to 2 is in order, so the joint can be built with it before the live
    // write tries to reverse it.
    clip.setLowerLimit(-0.5);
    clip.setUpperLimit(2);
    JointRequest r;
    r.type = "Revolute";
    r.body1 = a;
    r.body2 = b;
    r.jointPoint = V2(0.5, 0);
    r.settings = clip.stored();
    clip.attach(f, buildJoint(*f.physics, r));
    EXPECT_FLOAT_EQ(clip.lowerLimit(), -0.5f);
    // Box2D asserts that the lower limit is not above the upper one. Writing 3 against an upper
    // limit of 2 therefore raises the upper to 3 as well, leaving a range of a single angle.
    clip.setLowerLimit(3);  // above the upper limit: both move
    EXPECT_FLOAT_EQ(clip.lowerLimit(), 3);
    EXPECT_FLOAT_EQ(clip.upperLimit(), 3);
    // Reaches the live joint too, although Box2D takes this flag from the joint's definition.
    clip.setCollideConnected(true);
    EXPECT_TRUE(clip.b2joint()->GetCollideConnected());
}

}  // namespace
}  // namespace kit::test
