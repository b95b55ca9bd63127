/*
 * Checks how Box2D contacts turn into ContactEvents on clips and how listeners can act back on the
 * contact. The record attached to each fixture names the clip to notify and holds the report
 * switches, the bubbling flag and the belt speed. Each test drops a box on the ground, having set
 * the records and listeners before the first step so that they are in force at the first touch.
 * The results are then read from recorded events or from the motion of the box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/contact_event.h"
#include "physics_fixture.h"

namespace kit::test {
namespace {

using platform::Event;
using platform::Listener;
using platform::make;
using platform::Ref;

// Records the contact events that reach a dispatcher.
struct Recorder {
    // Copies the values out of the event, so they can be compared after the steps are done. The
    // normal is optional because a sensor contact has none.
    struct Seen {
        std::string type;
        std::string at;
        b2Fixture* fixture;
        b2Fixture* other;
        std::optional<V2> normal;
    };
    std::vector<Seen> seen;

    // The listener keeps a pointer to this recorder, so the recorder must neither move nor die
    // while steps can still raise events. The name is copied into it.
    void listen(platform::EventDispatcher& d, const std::string& name, const char* type) {
        d.addEventListener(type, Listener([this, name](Event& e) {
            auto& c = dynamic_cast<ContactEvent&>(e);
            seen.push_back({c.type(), name, c.fixture, c.other, c.normal()});
        }, &d));
    }
};

// A dynamic box dropped onto a static ground box.
struct DropFixture : PhysicsFixture {
    // Both clips are made with the world clip as parent, which is where the bubbling test listens.
    Ref<Node> groundClip = make<Node>(worldClip.get());
    Ref<Node> boxClip = make<Node>(worldClip.get());
    b2Body* ground = body(b2_staticBody, 0, 5);
    // y grows downwards, so the box starts above the ground body's centre at y 5. It comes to rest
    // before reaching 5, which is why a position beyond 6.5 proves that it passed through.
    b2Body* falling = body(b2_dynamicBody, 0, 3.5f);
    b2Fixture* groundFixture = nullptr;
    b2Fixture* boxFixture = nullptr;

    DropFixture(FixtureRecord groundRecord, FixtureRecord boxRecord) {
        groundFixture = box(ground, 5, 0.5f, groundRecord);
        boxFixture = box(falling, 0.5f, 0.5f, boxRecord);
    }
};

// One switch on either fixture is enough for both clips to be told, and two switches must not
// double the events. Expected are therefore two events, one per clip, or none.
TEST(ContactRelay, BothClipsAreServedFixtureAFirstWhicheverSideReports) {
    struct Row {
        bool groundReports;
        bool boxReports;
        bool expectEvents;
        const char* reason;
    };
    const Row rows[] = {
        {false, false, false, "no switch on: nothing is reported"},
        {true, false, true, "the first fixture's switch serves both clips"},
        {false, true, true, "the second fixture's switch serves both clips"},
        {true, true, true, "both on: still one event per clip"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        DropFixture f(PhysicsFixture::recordFor(nullptr), PhysicsFixture::recordFor(nullptr));
        recordOf(f.groundFixture)->eventTarget = f.groundClip;
        recordOf(f.groundFixture)->m_userData = f.groundClip;
        recordOf(f.groundFixture)->m_reportBeginContact = row.groundReports;
        recordOf(f.boxFixture)->eventTarget = f.boxClip;
        recordOf(f.boxFixture)->m_userData = f.boxClip;
        recordOf(f.boxFixture)->m_reportBeginContact = row.boxReports;
        Recorder r;
        r.listen(*f.groundClip, "ground", ContactEvent::BEGIN_CONTACT);
        r.listen(*f.boxClip, "box", ContactEvent::BEGIN_CONTACT);
        f.step(30);
        if (!row.expectEvents) {
            EXPECT_TRUE(r.seen.empty());
            continue;
        }
        ASSERT_EQ(r.seen.size(), 2u);
        // Which fixture becomes A is Box2D's choice, so the expected order is read from the
        // contact and not assumed. The contact is still in the list because the box rests on the
        // ground.
        b2Contact* contact = f.physics->b2()->GetContactList();
        ASSERT_NE(contact, nullptr);
        const std::string firstAt = contact->GetFixtureA() == f.groundFixture ? "ground" : "box";
        EXPECT_EQ(r.seen[0].at, firstAt);
        for (const auto& s : r.seen) {
            // Each clip sees the contact from its own side: fixture is its own and other is the
            // one it touched, so the two swap between the events.
            EXPECT_EQ(s.fixture, s.at == "ground" ? f.groundFixture : f.boxFixture);
            EXPECT_EQ(s.other, s.at == "ground" ? f.boxFixture : f.groundFixture);
        }
        // Opposite normals, each pointing from its own fixture to the other.
        ASSERT_TRUE(r.seen[0].normal && r.seen[1].normal);
        EXPECT_FLOAT_EQ(r.seen[0].normal->y, -r.seen[1].normal->y);
        const auto& onGround = r.seen[0].at == "ground" ? r.seen[0] : r.seen[1];
        EXPECT_LT(onGround.normal->y, -0.9);  // from the ground up towards the box
    }
}

TEST(ContactRelay, EventsBubbleToTheParentOnlyWhenTheFixtureSaysSo) {
    for (bool bubble : {true, false}) {
        SCOPED_TRACE(bubble ? "bubbling on" : "bubbling off");
        DropFixture f(PhysicsFixture::recordFor(nullptr), PhysicsFixture::recordFor(nullptr));
        for (auto [fixture, clip] : {std::pair{f.groundFixture, f.groundClip}, std::pair{f.boxFixture, f.boxClip}}) {
            recordOf(fixture)->eventTarget = clip;
            recordOf(fixture)->m_bubbleContacts = bubble;
        }
        recordOf(f.boxFixture)->m_reportBeginContact = true;
        Recorder r;
        r.listen(*f.worldClip, "world", ContactEvent::BEGIN_CONTACT);
        f.step(30);
        // The listener sits on the parent only, so whatever it sees has bubbled. Both clips are
        // served by the box's single switch, which gives two events with bubbling and none
        // without.
        EXPECT_EQ(r.seen.size(), bubble ? 2u : 0u);
    }
}

TEST(ContactRelay, ADisabledContactStaysDisabledUntilReEnabledOrEnded) {
    DropFixture f(PhysicsFixture::recordFor(nullptr), PhysicsFixture::recordFor(nullptr));
    recordOf(f.boxFixture)->eventTarget = f.boxClip;
    recordOf(f.boxFixture)->m_reportBeginContact = true;
    recordOf(f.boxFixture)->m_reportEndContact = true;
    int ends = 0;
    // preventDefault on the begin event disables the contact. The relay has to remember this and
    // apply it again in each later step, or the box would land one step later.
    f.boxClip->addEventListener(ContactEvent::BEGIN_CONTACT, Listener([](Event& e) { e.preventDefault(); }, &f));
    f.boxClip->addEventListener(ContactEvent::END_CONTACT, Listener([&](Event& e) {
        ++ends;
        dynamic_cast<ContactEvent&>(e).setContactEnabled(true);
    }, &ends));
    f.step(60);
    // Box2D re-enables contacts on every update; the box must still have fallen through.
    EXPECT_GT(f.falling->GetPosition().y, 6.5f);
    // A contact that was disabled throughout still ends, and does so once, when the box has left
    // the ground behind.
    EXPECT_EQ(ends, 1) << f.falling->GetPosition().y;
}

TEST(ContactRelay, ContactDisabledWithBox2DsOwnSwitchIsRememberedToo) {
    DropFixture f(PhysicsFixture::recordFor(nullptr), PhysicsFixture::recordFor(nullptr));
    recordOf(f.boxFixture)->eventTarget = f.boxClip;
    recordOf(f.boxFixture)->m_reportBeginContact = true;
    f.boxClip->addEventListener(ContactEvent::BEGIN_CONTACT, Listener([](Event& e) {
        // This sets the flag on the Box2D contact directly, without going through the event. The
        // relay must therefore look at the contact itself after the listeners have run.
        dynamic_cast<ContactEvent&>(e).contact->SetEnabled(false);
    }, &f));
    f.step(60);
    EXPECT_GT(f.falling->GetPosition().y, 6.5f);
}

// The ground is static and never moves; the belt speed acts only through the contact. Both signs
// are tried to catch a wrong direction, and the 60 steps give the box time to land and reach the
// speed.
TEST(ContactRelay, ConveyorSpeedCarriesARestingBodyAlongWithoutAnyReportSwitch) {
    for (float speed : {2.0f, -2.0f}) {
        DropFixture f(PhysicsFixture::recordFor(nullptr), PhysicsFixture::recordFor(nullptr));
        recordOf(f.groundFixture)->m_conveyorBeltSpeed = speed;
        f.step(60);
        EXPECT_NEAR(f.falling->GetLinearVelocity().x, speed, 0.3f) << "belt speed " << speed;
    }
}

TEST(ContactRelay, PostSolveCarriesImpulsesAndSensorsGetNoSolveEvents) {
    DropFixture f(PhysicsFixture::recordFor(nullptr), PhysicsFixture::recordFor(nullptr));
    recordOf(f.boxFixture)->eventTarget = f.boxClip;
    recordOf(f.boxFixture)->m_reportPostSolve = true;
    float largest = 0;
    f.boxClip->addEventListener(ContactEvent::POST_SOLVE, Listener([&](Event& e) {
        auto& c = dynamic_cast<ContactEvent&>(e);
        ASSERT_TRUE(c.impulses.has_value());
        // Impulses differ from step to step, so the largest one is kept: a single weak step must
        // not decide the result.
        largest = std::max(largest, c.impulses->normalImpulse1);
    }, &largest));
    f.step(30);
    EXPECT_GT(largest, 0.0f);

    DropFixture sensor(PhysicsFixture::recordFor(nullptr), PhysicsFixture::recordFor(nullptr));
    sensor.boxFixture->SetSensor(true);
    auto* r = recordOf(sensor.boxFixture);
    r->eventTarget = sensor.boxClip;
    // All three switches are on, so a missing solve event can only come from the fixture being a
    // sensor.
    r->m_reportBeginContact = r->m_reportPreSolve = r->m_reportPostSolve = true;
    Recorder seen;
    for (const char* type : {ContactEvent::BEGIN_CONTACT, ContactEvent::PRE_SOLVE, ContactEvent::POST_SOLVE}) {
        seen.listen(*sensor.boxClip, "box", type);
    }
    sensor.step(30);
    // Sensors detect overlap but get no collision response, so there is nothing to solve and no
    // normal. The begin event is the only one of the three to arrive.
    ASSERT_EQ(seen.seen.size(), 1u);
    EXPECT_EQ(seen.seen[0].type, ContactEvent::BEGIN_CONTACT);
    EXPECT_FALSE(seen.seen[0].normal.has_value());
}

}  // namespace
}  // namespace kit::test
