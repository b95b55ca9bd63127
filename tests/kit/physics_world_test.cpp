/*
 * Tests PhysicsWorld through a PhysicsFixture that each test makes anew. Bodies and boxes go in
 * through the fixture; its step() adds gravity to awake dynamic bodies, runs a 0.05 s step and
 * then the deferred calls, and the results are read from the Box2D bodies and joints. Events come
 * back on Node clips: contacts on the clip in the fixture's record, step events on worldClip,
 * goodbyes on the clip in the joint's user data. Gravity is positive, so y grows downwards and a
 * ground at y 5 lies below a body at y 3.5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>

#include "kit/contact_event.h"
#include "kit/joint_factory.h"
#include "physics_fixture.h"

namespace kit::test {
namespace {

using platform::Event;
using platform::Listener;
using platform::make;
using platform::Ref;

TEST(PhysicsWorld, CreationAskedForInsideAStepHappensRightAfterItInOrder) {
    PhysicsFixture f;
    b2Body* ground = f.body(b2_staticBody, 0, 5);
    auto groundClip = make<Node>();
    auto record = PhysicsFixture::recordFor(groundClip.get());
    record.m_reportBeginContact = true;
    f.box(ground, 5, 0.5f, record);
    // The box's lower side is at 3.5 + 0.5 = 4 and the ground's top at 5 - 0.5 = 4.5, so it has
    // half a unit to fall and the contact begins inside a later step.
    f.box(f.body(b2_dynamicBody, 0, 3.5f), 0.5f, 0.5f);

    std::vector<std::string> order;
    b2Body* made = nullptr;
    // Contacts are reported while Box2D has the world locked, so creating a body directly throws
    // here and the work has to go through runOutsideStep().
    groundClip->addEventListener(ContactEvent::BEGIN_CONTACT, Listener([&](Event&) {
        EXPECT_TRUE(f.physics->isLocked());
        EXPECT_THROW(f.physics->createBody(b2BodyDef()), platform::IllegalOperationError);
        f.physics->runOutsideStep([&] {
            order.push_back("first");
            made = f.physics->createBody(b2BodyDef());
            // Deferred again once the world is unlocked: runs at once.
            f.physics->runOutsideStep([&] { order.push_back("nested"); });
        });
        f.physics->runOutsideStep([&] { order.push_back("second"); });
    }, &order));
    // Stops at the first contact; the bound of 40 steps (2 s) turns a contact that fails to come
    // into a failed assertion instead of an endless loop.
    for (int i = 0; i < 40 && !made; ++i) f.step();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(f.physics->containsBody(made));
    // "nested" comes before "second" because the world is already unlocked when the queue runs:
    // the inner call runs on the spot, not at the queue's end.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "nested", "second"}));
}

TEST(PhysicsWorld, StepEventsRunAroundTheBox2DStepByPriority) {
    PhysicsFixture f;
    b2Body* b = f.body(b2_dynamicBody, 0, 0);
    f.box(b, 0.5f, 0.5f);
    b->SetLinearVelocity(b2Vec2(1, 0));
    std::vector<float> seen;
    std::vector<double> stepTimes;
    f.worldClip->addEventListener(StepEvent::STEP, Listener([&](Event& e) {
        seen.push_back(b->GetPosition().x);
        stepTimes.push_back(dynamic_cast<StepEvent&>(e).stepTime);
    }, &seen), false, 10);
    // Box2D's own step falls between priorities 10 and 0, so this listener sees the moved body: 1
    // unit/s for 0.05 s gives x = 0.05.
    f.worldClip->addEventListener(StepEvent::STEP, Listener([&](Event&) { seen.push_back(b->GetPosition().x); }, &stepTimes), false, 0);
    // Steps the world directly, since the fixture's step() would add gravity as well.
    f.physics->step(0.05, 10, 10);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 0.0f);   // before Box2D's step
    EXPECT_NEAR(seen[1], 0.05f, 1e-4);  // after it
    // stepTime counts steps, not seconds: it is 1 after a step of 0.05 s.
    EXPECT_EQ(stepTimes, std::vector<double>{1});
}

// A joint clip that records its goodbyes.
struct JointClip : Node {
    int goodbyes = 0;
    // The joint the goodbye must name; null once the goodbye has come, so a second one would fail
    // the comparison as well as the count.
    b2Joint* joint = nullptr;
};

TEST(PhysicsWorld, DestroyingABodySaysGoodbyeToEachJointOnceAndNeverDestroysOneTwice) {
    PhysicsFixture f;
    b2Body* hub = f.body(b2_dynamicBody, 0, 0);
    f.box(hub, 0.5f, 0.5f);
    std::vector<Ref<JointClip>> clips;
    for (float x : {2.0f, -2.0f}) {
        b2Body* other = f.body(b2_dynamicBody, x, 0);
        f.box(other, 0.5f, 0.5f);
        auto clip = make<JointClip>();
        b2RevoluteJointDef def;
        def.Initialize(hub, other, b2Vec2(x / 2, 0));
        // The goodbye finds its clip through this pointer, so the clip has to outlive the joint;
        // the clips vector holds it until the end of the test.
        def.userData.pointer = clipPointer(clip.get());
        clip->joint = f.physics->createJoint(def);
        clip->addEventListener(GoodbyeJointEvent::GOODBYE_JOINT, Listener([c = clip.get()](Event& e) {
            auto& g = dynamic_cast<GoodbyeJointEvent&>(e);
            EXPECT_EQ(g.joint, c->joint);
            ++c->goodbyes;
            c->joint = nullptr;
        }, clip.get()));
        clips.push_back(clip);
    }
    // Taken before the hub goes. Afterwards it is a stale address, which destroyJoint() must
    // recognise as gone without reading through it.
    b2Joint* first = f.physics->b2()->GetJointList();
    f.physics->destroyBody(hub);
    for (auto& c : clips) EXPECT_EQ(c->goodbyes, 1);
    EXPECT_EQ(f.physics->b2()->GetJointCount(), 0);
    // A late destruction of a joint that went with its body does nothing.
    f.physics->destroyJoint(first);
    f.physics->destroyBody(hub);
    EXPECT_EQ(f.physics->b2()->GetBodyCount(), 3);  // ground and the two others
}

TEST(PhysicsWorld, AGoneWorldIsACheckedNull) {
    PhysicsFixture f;
    b2Body* b = f.body(b2_dynamicBody, 0, 0);
    f.box(b, 1, 1);
    f.physics->destroy();
    EXPECT_FALSE(f.physics->alive());
    // After destroy(), reaching through b2() or groundBody() raises a NullReferenceError, and so
    // does step(). destroyBody() differs: it accepts the stale body and does nothing, so late
    // clean-up code can still call it.
    EXPECT_THROW(f.physics->b2()->GetBodyCount(), platform::NullReferenceError);
    EXPECT_THROW(f.physics->groundBody()->GetMass(), platform::NullReferenceError);
    EXPECT_THROW(f.physics->step(0.05, 10, 10), platform::NullReferenceError);
    f.physics->destroyBody(b);  // nothing to do, nothing freed twice
}

TEST(PhysicsWorld, RopeNeverGrowsBeyondItsLengthButMayShorten) {
    struct Row {
        double upperLimit;
        float expectedLength;
        const char* reason;
    };
    // The rope is asked for between (0, 0) and (0, 3). A limit of 0 therefore gives length 3; a
    // limit of 2 gives 2, and the weight, which starts at 3, has to be drawn in.
    const Row rows[] = {
        {0, 3, "0 keeps the distance at creation"},
        {2, 2, "a given maximum length wins over the distance"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        PhysicsFixture f;
        b2Body* weight = f.body(b2_dynamicBody, 0, 3);
        f.box(weight, 0.2f, 0.2f);
        JointRequest r;
        r.type = "Rope";
        r.body1 = f.physics->groundBody().get();
        r.body2 = weight;
        r.jointPoint = V2(0, 0);
        r.targetPoint = V2(0, 3);
        r.settings.upperLimit = row.upperLimit;
        b2Joint* rope = buildJoint(*f.physics, r);
        ASSERT_NE(rope, nullptr);
        EXPECT_EQ(rope->GetType(), e_distanceJoint);
        // Two seconds of gravity pull the weight away from the anchor, so it ends hanging at the
        // rope's full length.
        f.step(40);
        EXPECT_NEAR(weight->GetPosition().Length(), row.expectedLength, 0.05f);
        // Pushed towards the anchor, the rope goes slack.
        weight->SetTransform(b2Vec2(0, 1), 0);
        // SetTransform() leaves the velocity alone, so it is cleared here, and the next step runs
        // without gravity. What could still move the weight from y 1 is the joint, and a rigid one
        // would push it back out.
        weight->SetLinearVelocity(b2Vec2(0, 0));
        f.step(1, 0);
        EXPECT_NEAR(weight->GetPosition().y, 1.0f, 0.05f);
    }
}

TEST(PhysicsWorld, SpringStiffnessFollowsFrequencyAndTheBodiesMasses) {
    PhysicsFixture f;
    b2Body* a = f.body(b2_staticBody, 0, 0);
    b2Body* b = f.body(b2_dynamicBody, 0, 2);
    f.box(b, 0.5f, 0.5f);
    JointRequest r;
    r.type = "Distance";
    r.body1 = a;
    r.body2 = b;
    r.targetPoint = V2(0, 2);
    r.settings.frequencyHz = 2;
    r.settings.dampingRatio = 0.5;
    auto* joint = static_cast<b2DistanceJoint*>(buildJoint(*f.physics, r));
    ASSERT_NE(joint, nullptr);
    // The stiffness for a given frequency grows with the mass. Body a is static, so b's mass alone
    // counts: 1 for a 1 by 1 box of density 1, then 2 with the second box, which doubles the
    // stiffness.
    const float before = joint->GetStiffness();
    EXPECT_GT(before, 0.0f);
    EXPECT_LT(joint->GetMinLength(), joint->GetMaxLength());  // soft, not rigid
    f.box(b, 0.5f, 0.5f);  // twice the mass
    f.step();
    EXPECT_NEAR(joint->GetStiffness(), 2 * before, before * 1e-3);
    // The frequency asked for is kept beside the joint, as Box2D's joint holds just the stiffness
    // worked out from it.
    EXPECT_EQ(f.physics->spring(joint)->first, 2);
}

TEST(PhysicsWorld, GravityAddedQuietlyLetsRestingBodiesSleep) {
    PhysicsFixture f;
    f.box(f.body(b2_staticBody, 0, 5), 5, 0.5f);
    b2Body* b = f.body(b2_dynamicBody, 0, 4);
    f.box(b, 0.5f, 0.5f);
    // Six seconds, far more than the half second of rest Box2D wants before it lets a body sleep.
    // The box starts with its lower side on the ground's top, at 4.5.
    f.step(120);
    EXPECT_FALSE(b->IsAwake());
    const b2Vec2 resting = b->GetPosition();
    f.step(10);  // sleeping bodies get no gravity and are not woken by it
    EXPECT_FALSE(b->IsAwake());
    EXPECT_EQ(b->GetPosition(), resting);
}

TEST(PhysicsWorld, ChangesAskedForDuringAStepWaitForItsEnd) {
    PhysicsFixture f;
    b2Body* ground = f.body(b2_staticBody, 0, 5);
    auto groundClip = make<Node>();
    auto record = PhysicsFixture::recordFor(groundClip.get());
    record.m_reportBeginContact = true;
    f.box(ground, 5, 0.5f, record);
    b2Body* b = f.body(b2_dynamicBody, 0, 3.5f);
    f.box(b, 0.5f, 0.5f);
    groundClip->addEventListener(ContactEvent::BEGIN_CONTACT, Listener([&](Event&) {
        // Box2D does not allow these changes while the world is locked, so the four calls must
        // hold them back and carry them out after the step.
        f.physics->setBodyType(b, b2_staticBody);
        f.physics->setTransform(b, b2Vec2(10, 0), 0);
        f.physics->setBodyEnabled(ground, false);
        f.physics->destroyBody(ground);
    }, &f));
    f.step(40);
    EXPECT_EQ(b->GetType(), b2_staticBody);
    // The exact comparison holds because the body is static by then: the remaining steps add no
    // gravity to it and do not move it.
    EXPECT_EQ(b->GetPosition(), b2Vec2(10, 0));
    EXPECT_FALSE(f.physics->containsBody(ground));
}

TEST(PhysicsWorld, InertiaScaleIsAppliedAboutTheCentreAndKeptWhenFixturesChange) {
    PhysicsFixture f;
    b2Body* b = f.body(b2_dynamicBody, 0, 0);
    f.box(b, 1, 1);
    // The box is centred on the body's origin, so the inertia GetInertia() gives about the origin
    // is also the one about the centre.
    const float plain = b->GetInertia();
    f.physics->setInertiaScale(b, 2);
    EXPECT_NEAR(b->GetInertia(), 2 * plain, 1e-4);
    f.box(b, 1, 1);  // Box2D recomputes the mass; the scale is applied again
    // A second equal box doubles the plain inertia and the scale of 2 doubles it again, hence 4.
    EXPECT_NEAR(b->GetInertia(), 4 * plain, 1e-3);
    f.physics->setInertiaScale(b, 0);  // no rotation, and no assertion in Box2D
    EXPECT_EQ(b->GetInertia(), 0.0f);
}

TEST(PhysicsWorld, QuietVelocityWritesNeitherWakeNorKeepAwake) {
    PhysicsFixture f;
    b2Body* b = f.body(b2_dynamicBody, 0, 0);
    f.box(b, 0.5f, 0.5f);
    f.physics->setLinearVelocityQuietly(b, b2Vec2(3, 0));
    EXPECT_FLOAT_EQ(b->GetLinearVelocity().x, 3);
    b->SetAwake(false);
    f.physics->setLinearVelocityQuietly(b, b2Vec2(5, 0));
    EXPECT_FALSE(b->IsAwake());
    // A NaN must not reach the body, where it would spread through the simulation.
    f.physics->setLinearVelocityQuietly(b, b2Vec2(NAN, 0));
    EXPECT_TRUE(b->GetLinearVelocity().IsValid());
}

TEST(PhysicsWorld, QuietSpinWritesSetTheSpinWithoutWaking) {
    PhysicsFixture f;
    b2Body* b = f.body(b2_dynamicBody, 0, 0);
    f.box(b, 0.5f, 0.5f);
    f.physics->setAngularVelocityQuietly(b, 16);
    EXPECT_NEAR(b->GetAngularVelocity(), 16, 1e-4);
    f.physics->setAngularVelocityQuietly(b, NAN);
    EXPECT_NEAR(b->GetAngularVelocity(), 16, 1e-4);
    b->SetAwake(false);
    f.physics->setAngularVelocityQuietly(b, 5);
    EXPECT_FALSE(b->IsAwake());
    // Box2D clears a body's velocities when it is put to sleep, and the write of 5 leaves the spin
    // at 0.
    EXPECT_EQ(b->GetAngularVelocity(), 0.0f);
}

}  // namespace
}  // namespace kit::test
