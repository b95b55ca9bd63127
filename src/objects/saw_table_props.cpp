/*
 * Runs a log from its contact with the blade to the two halves that fly on. Contact events only
 * set a flag on the log; its frame handler combines that flag with the level's saw state and,
 * once, passes the log's motion and place to the level through SawTableHost. The broken log's
 * explode() takes such a motion and gives it to both halves. The constructors assign the collision
 * bits that decide which of these bodies can meet.
 */
#include "objects/saw_table_props.h"

#include <cmath>

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"

namespace objects {

namespace {

const platform::RegisterClass<sawBody> registerSaw(sawBody::kSymbol);
const platform::RegisterClass<brevno> registerLog(brevno::kSymbol);
const platform::RegisterClass<brevnoCutP1> registerHalf1(brevnoCutP1::kSymbol);
const platform::RegisterClass<brevnoCutP2> registerHalf2(brevnoCutP2::kSymbol);
const platform::RegisterClass<brevnoBroken> registerBroken(brevnoBroken::kSymbol);

const content::RegisterRequirement sawNeeds({.symbol = sawBody::kSymbol,
                                             .instances = {"__id218_", "sawImg", "sawAnim"},
                                             .labels = {},
                                             .minimumFrames = 1,
                                             .declaredBy = "objects::sawBody"});
const content::RegisterRequirement logNeeds(
    {.symbol = brevno::kSymbol, .instances = {"__id219_"}, .labels = {}, .minimumFrames = 1, .declaredBy = "objects::brevno"});
const content::RegisterRequirement half1Needs({.symbol = brevnoCutP1::kSymbol,
                                               .instances = {"__id789_"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "objects::brevnoCutP1"});
const content::RegisterRequirement half2Needs({.symbol = brevnoCutP2::kSymbol,
                                               .instances = {"__id790_"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "objects::brevnoCutP2"});
const content::RegisterRequirement brokenNeeds({.symbol = brevnoBroken::kSymbol,
                                                .instances = {"brevnoPart1", "brevnoPart2"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "objects::brevnoBroken"});

}  // namespace

sawBody::sawBody() {
    __id218_ = child<shapes::circleDyn>("__id218_");
    assignBodyParameters(__id218_, {{"allowDragging", false},
                                    {"categoryBits", "0x1000"},
                                    {"density", 10000.0},
                                    {"friction", 10.0},
                                    {"maskBits", "0x1000"}});
}

// Box2D needs a match both ways: the log's category 0x1001 and mask 0x1011 each share 0x1000 with
// the blade's mask and category, so the two collide. Dropping that bit from either value would end
// the contacts that the break depends on.
brevno::brevno() {
    __id219_ = child<shapes::boxDyn>("__id219_");
    assignBodyParameters(__id219_, {{"categoryBits", "0x1001"},
                                    {"maskBits", "0x1011"},
                                    {"reportBeginContact", true},
                                    {"reportEndContact", true}});
}

void brevno::create() {
    setReportBeginContact(true);
    setReportEndContact(true);
    BodyShape::create();
    listenWhileVisible(this, kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &brevno::handleContact));
    listenWhileVisible(this, kit::ContactEvent::END_CONTACT, platform::listener(this, &brevno::handleEndContact));
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &brevno::parseInput), false, 10);
}

// Only records the contact and leaves the break to parseInput. A log that already rests against a
// still blade therefore breaks once the saw starts, without needing a new contact.
void brevno::handleContact(kit::ContactEvent& event) {
    if (dynamic_cast<const shapes::circleDyn*>(event.relatedObject.get())) BREVNO_CONTACT = true;
}

void brevno::handleEndContact(kit::ContactEvent& event) {
    if (dynamic_cast<const shapes::circleDyn*>(event.relatedObject.get())) BREVNO_CONTACT = false;
}

// Null when the log has no parent or its parent is not a SawTableHost; both callers test for that.
SawTableHost* brevno::host() const { return dynamic_cast<SawTableHost*>(parentPointer()); }

void brevno::parseInput(platform::Event&) {
    if (BREVNO_BROKE || !BREVNO_CONTACT) return;
    SawTableHost* level = host();
    if (!level || !level->sawRunning()) return;
    // Set before the hand-over, so that the log counts as broken while the level handles it, and
    // later frames stop at the first test.
    BREVNO_BROKE = true;
    brokeFunc();
    platform::trace("saw");
}

// Copies the motion from the physics body and the place from the display object, hence metres for
// one and pixels for the other. Without a body the motion members keep their earlier values and
// the place is still handed over. The level receives the velocity as a reference into this log, so
// it must copy the value if it needs it after the log is gone.
void brevno::brokeFunc() {
    if (b2Body* body = b2body().get()) {
        m_velocity = kit::V2(body->GetLinearVelocity().x, body->GetLinearVelocity().y);
        m_angularVelocity = body->GetAngularVelocity();
    }
    xPos = x();
    yPos = y();
    rotPos = rotation();
    if (SawTableHost* level = host()) level->brokeFunction(*this, m_velocity, m_angularVelocity, xPos, yPos, rotPos);
}

// The first half uses only bit 0x0100 and the second only 0x0010. They share no bit with each
// other or with the blade's 0x1000, so the halves can separate through one another and are not
// caught by the blade.
brevnoCutP1::brevnoCutP1() {
    __id789_ = child<shapes::boxDyn>("__id789_");
    assignBodyParameters(__id789_, {{"categoryBits", "0x0100"}, {"maskBits", "0x0100"}});
}

brevnoCutP2::brevnoCutP2() {
    __id790_ = child<shapes::boxDyn>("__id790_");
    assignBodyParameters(__id790_, {{"categoryBits", "0x0010"}, {"maskBits", "0x0010"}});
}

brevnoBroken::brevnoBroken() {
    brevnoPart1 = child<brevnoCutP1>("brevnoPart1");
    brevnoPart2 = child<brevnoCutP2>("brevnoPart2");
}

// The same two clips as in the constructor, held here as plain BodyShapes, which is how explode()
// reaches their physics bodies.
void brevnoBroken::create() {
    ScrollerChild::create();
    platform::trace("Brevno");
    brevnoPart1Body = child<kit::BodyShape>("brevnoPart1");
    brevnoPart2Body = child<kit::BodyShape>("brevnoPart2");
}

void brevnoBroken::explode(const kit::V2& velocity, double angularVelocity) {
    b2Body* half1 = brevnoPart1Body ? brevnoPart1Body->b2body().get() : nullptr;
    b2Body* half2 = brevnoPart2Body ? brevnoPart2Body->b2body().get() : nullptr;
    const b2Vec2 v(static_cast<float>(velocity.x), static_cast<float>(velocity.y));
    // A NaN or infinite value would spread through the physics bodies, so the whole call is
    // dropped before either half is touched.
    if (!v.IsValid() || !std::isfinite(angularVelocity)) return;
    for (b2Body* half : {half1, half2})
        if (half) half->SetLinearVelocity(v);
    for (b2Body* half : {half1, half2})
        if (half) half->SetAngularVelocity(static_cast<float>(angularVelocity));
    // Applied after both halves have the log's motion: +7 and -7 add up to 0, so the pair gains no
    // net twist. The last argument wakes a sleeping half, for which the torque would otherwise be
    // ignored.
    if (half1) half1->ApplyTorque(static_cast<float>(kTwist), true);
    if (half2) half2->ApplyTorque(static_cast<float>(-kTwist), true);
}

}  // namespace objects
