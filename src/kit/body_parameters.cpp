/*
 * Routes physical parameters either to the stored settings or to the live Box2D objects, depending
 * on whether the body or the fixture list exists yet. Getters make the same choice, so callers
 * read a value the same way before and after creation. Fixture setters write to the whole list,
 * while getters ask its first entry. The table at the end offers the accessors and plain fields by
 * name and converts platform values on the way in and out. Once the physics world is gone, access
 * falls back to the stored values.
 */
#include "kit/body_parameters.h"

#include <cmath>

#include "platform/core/number_parsing.h"

namespace kit {

using platform::Value;

// Matching is exact and case-sensitive, so "dynamic" gives a static body. "Kinematic" and
// "Animated" become the same Box2D type; only the string kept by setType() still tells them apart.
b2BodyType typeStringToInt(std::string_view type) {
    if (type == "Dynamic") return b2_dynamicBody;
    if (type == "Kinematic" || type == "Animated") return b2_kinematicBody;
    return b2_staticBody;
}

std::int32_t parseBits(const Value& value) {
    if (!value.isString()) return value.toInt();
    // parseInt with an automatic radix; no digits at all gives NaN, which becomes 0.
    return platform::toInt32(platform::parseInt(value.stringRef()));
}

namespace {
// A NaN or infinity handed to Box2D would spread through the solver into positions and velocities,
// so setters test with this before narrowing to float.
bool finiteValue(double v) { return std::isfinite(v); }
}  // namespace

// body_ keeps its old address when the world dies, so code here must test b2body() before using
// body_ directly.
Checked<b2Body> BodyParameters::b2body() const { return physicsAlive() ? body_ : nullptr; }

// Returns a copy of the list, so changing the result does not change the clip; the fixtures
// pointed to are still the live ones.
std::vector<b2Fixture*> BodyParameters::b2fixtures() const {
    return hasFixtureList() ? *fixtures_ : std::vector<b2Fixture*>{};
}

// Null both when there is no list and when the list is still empty, which is why the getters built
// on it fall back to the stored value in either case.
b2Fixture* BodyParameters::firstFixture() const {
    return hasFixtureList() && !fixtures_->empty() ? fixtures_->front() : nullptr;
}

// Makes body parameters live at once. Fixture parameters stay stored until startFixtureList() is
// called, because they depend on fixtures_ and not on body_.
void BodyParameters::attachBody(platform::Ref<PhysicsWorld> physics, b2Body* body) {
    physics_ = std::move(physics);
    body_ = body;
}

// Only forgets the pointers; it does not destroy the body. Resetting the list, rather than
// emptying it, makes fixture setters store values again.
void BodyParameters::detachBody() {
    physics_ = nullptr;
    body_ = nullptr;
    fixtures_.reset();
}

// Body parameters ---------------------------------------------------------------------------

bool BodyParameters::active() const { return b2body() ? body_->IsEnabled() : stored_.active; }
// Box2D does not allow a body to be enabled or disabled while its world is locked, so the change
// goes through the physics world instead of straight to the body.
void BodyParameters::setActive(bool v) {
    if (b2body()) physics_->setBodyEnabled(body_, v);
    else stored_.active = v;
}

double BodyParameters::angularDamping() const { return b2body() ? body_->GetAngularDamping() : stored_.angularDamping; }
// On a live body a negative or non-finite value is ignored and the old damping stays. Before
// creation the value is stored unchecked.
void BodyParameters::setAngularDamping(double v) {
    if (!b2body()) { stored_.angularDamping = v; return; }
    if (finiteValue(v) && v >= 0) body_->SetAngularDamping(static_cast<float>(v));
}

double BodyParameters::angularVelocity() const { return b2body() ? body_->GetAngularVelocity() : stored_.angularVelocity; }
void BodyParameters::setAngularVelocity(double v) {
    if (!b2body()) { stored_.angularVelocity = v; return; }
    if (finiteValue(v)) body_->SetAngularVelocity(static_cast<float>(v));
}

bool BodyParameters::autoSleep() const { return b2body() ? body_->IsSleepingAllowed() : stored_.autoSleep; }
// Forbidding sleep on a live body also wakes it in Box2D.
void BodyParameters::setAutoSleep(bool v) {
    if (b2body()) body_->SetSleepingAllowed(v);
    else stored_.autoSleep = v;
}

bool BodyParameters::awake() const { return b2body() ? body_->IsAwake() : stored_.awake; }
// Putting a live body to sleep also zeroes its velocities and forces in Box2D, so waking it later
// does not restore its motion.
void BodyParameters::setAwake(bool v) {
    if (b2body()) body_->SetAwake(v);
    else stored_.awake = v;
}

bool BodyParameters::bullet() const { return b2body() ? body_->IsBullet() : stored_.bullet; }
void BodyParameters::setBullet(bool v) {
    if (b2body()) body_->SetBullet(v);
    else stored_.bullet = v;
}

bool BodyParameters::fixedRotation() const { return b2body() ? body_->IsFixedRotation() : stored_.fixedRotation; }
void BodyParameters::setFixedRotation(bool v) {
    if (!b2body()) { stored_.fixedRotation = v; return; }
    if (physics_->isLocked()) {
        // During a step the change is handed over to run outside it, and fixedRotation() reports
        // the old value until then. The lambda captures the physics reference and the body, not
        // this, so it does not depend on the clip. The body may be destroyed in the meantime,
        // hence the containsBody() test before it is touched.
        physics_->runOutsideStep([physics = physics_, body = body_, v] {
            if (!physics->containsBody(body)) return;
            body->SetFixedRotation(v);
            physics->applyMassSettings(body);
        });
        return;
    }
    // SetFixedRotation() makes Box2D recompute the mass data from the fixtures, so the mass
    // settings must be applied after it; in the other order they would be overwritten.
    body_->SetFixedRotation(v);
    physics_->applyMassSettings(body_);
}

double BodyParameters::linearDamping() const { return b2body() ? body_->GetLinearDamping() : stored_.linearDamping; }
void BodyParameters::setLinearDamping(double v) {
    if (!b2body()) { stored_.linearDamping = v; return; }
    if (finiteValue(v) && v >= 0) body_->SetLinearDamping(static_cast<float>(v));
}

double BodyParameters::linearVelocityX() const { return b2body() ? body_->GetLinearVelocity().x : stored_.linearVelocity.x; }
// Changes one component and takes the other from the live body: a body moving at (3, 4) given 5
// here moves at (5, 4). The Y setter mirrors this.
void BodyParameters::setLinearVelocityX(double v) {
    if (!b2body()) { stored_.linearVelocity.x = v; return; }
    physics_->setLinearVelocityQuietly(body_, b2Vec2(static_cast<float>(v), body_->GetLinearVelocity().y));
}

double BodyParameters::linearVelocityY() const { return b2body() ? body_->GetLinearVelocity().y : stored_.linearVelocity.y; }
void BodyParameters::setLinearVelocityY(double v) {
    if (!b2body()) { stored_.linearVelocity.y = v; return; }
    physics_->setLinearVelocityQuietly(body_, b2Vec2(body_->GetLinearVelocity().x, static_cast<float>(v)));
}

V2 BodyParameters::linearVelocity() const {
    return b2body() ? V2::fromB2(body_->GetLinearVelocity()) : stored_.linearVelocity;
}
// Both components must be finite or the live velocity stays unchanged. A nonzero velocity also
// wakes the body in Box2D.
void BodyParameters::setLinearVelocity(const V2& v) {
    if (!b2body()) { stored_.linearVelocity = v; return; }
    if (v.isFinite()) body_->SetLinearVelocity(v.toB2());
}

// Unlike most setters here, this one stores the value even when the body is live, since type()
// reads only the stored string. The tweened test comes first, so on a tweened clip any requested
// type is stored as "Animated".
void BodyParameters::setType(std::string v) {
    if (stored_.tweened) v = "Animated";
    stored_.type = std::move(v);
    // A clip that does not own its body only records the string and leaves the body alone. For an
    // owner, typeChanged() runs after the body has its new type, so an override sees both updated.
    if (b2body() && ownsBody()) {
        physics_->setBodyType(body_, typeStringToInt(stored_.type));
        typeChanged();
    }
}

// The flag must be stored before setType() is called, because setType() reads it. In the parameter
// table "tweened" comes before "type", so a tweened clip stays "Animated" whatever type follows,
// while another clip takes the type assigned next.
void BodyParameters::setTweened(bool v) {
    stored_.tweened = v;
    setType("Animated");
}

// Fixture parameters ------------------------------------------------------------------------

double BodyParameters::friction() const { return firstFixture() ? firstFixture()->GetFriction() : stored_.friction; }
// In Box2D, contacts that already exist keep the friction they were made with; the new value shows
// in contacts created later. An existing but empty list takes the live path and changes nothing.
void BodyParameters::setFriction(double v) {
    if (!hasFixtureList()) { stored_.friction = v; return; }
    if (finiteValue(v) && v >= 0) forEachFixture([&](b2Fixture* f) { f->SetFriction(static_cast<float>(v)); });
}

double BodyParameters::restitution() const { return firstFixture() ? firstFixture()->GetRestitution() : stored_.restitution; }
// Follows the same rules as setFriction(): negative or non-finite values are ignored on live
// fixtures, and existing contacts keep their old restitution.
void BodyParameters::setRestitution(double v) {
    if (!hasFixtureList()) { stored_.restitution = v; return; }
    if (finiteValue(v) && v >= 0) forEachFixture([&](b2Fixture* f) { f->SetRestitution(static_cast<float>(v)); });
}

double BodyParameters::density() const { return firstFixture() ? firstFixture()->GetDensity() : stored_.density; }
void BodyParameters::setDensity(double v) {
    if (!hasFixtureList()) { stored_.density = v; return; }
    // The body's mass is not recomputed, as before.
    if (finiteValue(v) && v >= 0) forEachFixture([&](b2Fixture* f) { f->SetDensity(static_cast<float>(v)); });
}

bool BodyParameters::isSensor() const { return firstFixture() ? firstFixture()->IsSensor() : stored_.isSensor; }
void BodyParameters::setIsSensor(bool v) {
    if (!hasFixtureList()) { stored_.isSensor = v; return; }
    forEachFixture([&](b2Fixture* f) { f->SetSensor(v); });
}

std::int32_t BodyParameters::categoryBits() const {
    return firstFixture() ? firstFixture()->GetFilterData().categoryBits : stored_.categoryBits;
}
// Tests firstFixture() rather than hasFixtureList(), so with a list that is still empty the bits
// are stored instead of lost.
void BodyParameters::setCategoryBits(std::int32_t v) {
    if (!firstFixture()) { stored_.categoryBits = v; return; }
    forEachFixture([&](b2Fixture* f) {
        // The filter is copied and written back whole, so the mask and group of each fixture
        // survive. Only the low 16 bits are kept: 0x10001 becomes 1.
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = static_cast<uint16>(v);
        f->SetFilterData(filter);  // refilters
    });
}

std::int32_t BodyParameters::maskBits() const {
    return firstFixture() ? firstFixture()->GetFilterData().maskBits : stored_.maskBits;
}
// Narrowed to 16 bits like the category: -1 becomes 0xFFFF and reads back as 65535.
void BodyParameters::setMaskBits(std::int32_t v) {
    if (!firstFixture()) { stored_.maskBits = v; return; }
    forEachFixture([&](b2Fixture* f) {
        b2Filter filter = f->GetFilterData();
        filter.maskBits = static_cast<uint16>(v);
        f->SetFilterData(filter);
    });
}

// Generates a getter and setter for a flag that lives in the fixture's FixtureRecord, not in the
// Box2D fixture. Name must also be the name of the BodySettings field, since it is used for the
// stored fallback. A fixture without a record is skipped by the setter, and if the first fixture
// has none the getter returns the stored value.
#define KIT_RECORD_ACCESSOR(Name, setter, field, Type)                                                \
    Type BodyParameters::Name() const {                                                              \
        const FixtureRecord* r = recordOf(firstFixture());                                           \
        return r ? static_cast<Type>(r->field) : stored_.Name;                                       \
    }                                                                                                \
    void BodyParameters::setter(Type v) {                                                            \
        if (!hasFixtureList()) { stored_.Name = v; return; }                                         \
        forEachFixture([&](b2Fixture* f) { if (FixtureRecord* r = recordOf(f)) r->field = v; });     \
    }

KIT_RECORD_ACCESSOR(reportBeginContact, setReportBeginContact, m_reportBeginContact, bool)
KIT_RECORD_ACCESSOR(reportEndContact, setReportEndContact, m_reportEndContact, bool)
KIT_RECORD_ACCESSOR(reportPreSolve, setReportPreSolve, m_reportPreSolve, bool)
KIT_RECORD_ACCESSOR(reportPostSolve, setReportPostSolve, m_reportPostSolve, bool)
KIT_RECORD_ACCESSOR(bubbleContacts, setBubbleContacts, m_bubbleContacts, bool)
#undef KIT_RECORD_ACCESSOR

double BodyParameters::conveyorBeltSpeed() const {
    const FixtureRecord* r = recordOf(firstFixture());
    return r ? r->m_conveyorBeltSpeed : stored_.conveyorBeltSpeed;
}
// On live fixtures a non-finite speed becomes 0 and stops the belt, where the damping and friction
// setters would keep the old value.
void BodyParameters::setConveyorBeltSpeed(double v) {
    if (!hasFixtureList()) { stored_.conveyorBeltSpeed = v; return; }
    const float speed = finiteValue(v) ? static_cast<float>(v) : 0.0f;
    forEachFixture([&](b2Fixture* f) { if (FixtureRecord* r = recordOf(f)) r->m_conveyorBeltSpeed = speed; });
}

// The table ---------------------------------------------------------------------------------

namespace {
using Entry = ParameterTable<BodyParameters>::Entry;

// The accessors are template arguments rather than captured values, so the lambdas need no
// captures and the wrong signature fails to compile. Going through them keeps the choice between
// stored and live values for assignments made by name.
template <bool (BodyParameters::*Get)() const, void (BodyParameters::*Set)(bool)>
Entry boolAccessor(std::string name) {
    return {std::move(name), [](BodyParameters& c, const Value& v) { (c.*Set)(v.toBoolean()); },
            [](const BodyParameters& c) { return Value((c.*Get)()); }};
}
template <double (BodyParameters::*Get)() const, void (BodyParameters::*Set)(double)>
Entry numberAccessor(std::string name) {
    return {std::move(name), [](BodyParameters& c, const Value& v) { (c.*Set)(v.toNumber()); },
            [](const BodyParameters& c) { return Value((c.*Get)()); }};
}
template <std::int32_t (BodyParameters::*Get)() const, void (BodyParameters::*Set)(std::int32_t)>
Entry bitsAccessor(std::string name) {
    // Uses parseBits() instead of toInt(), so a placed clip may give its bits as text such as
    // "0x0010".
    return {std::move(name), [](BodyParameters& c, const Value& v) { (c.*Set)(parseBits(v)); },
            [](const BodyParameters& c) { return Value((c.*Get)()); }};
}
// For plain members with no live counterpart: the write goes straight to the field, whether or not
// the body exists.
template <bool BodyParameters::*Field>
Entry boolField(std::string name) {
    return {std::move(name), [](BodyParameters& c, const Value& v) { c.*Field = v.toBoolean(); },
            [](const BodyParameters& c) { return Value(c.*Field); }};
}
template <double BodyParameters::*Field>
Entry numberField(std::string name) {
    return {std::move(name), [](BodyParameters& c, const Value& v) { c.*Field = v.toNumber(); },
            [](const BodyParameters& c) { return Value(c.*Field); }};
}
template <std::string BodyParameters::*Field>
Entry stringField(std::string name) {
    return {std::move(name), [](BodyParameters& c, const Value& v) { c.*Field = v.toString(); },
            [](const BodyParameters& c) { return Value(c.*Field); }};
}
}  // namespace

// The table is built on the first call and shared by reference afterwards. Its entries act on
// whatever BodyParameters object they are given, so it holds no state of a particular clip.
const ParameterTable<BodyParameters>& bodyParameterTable() {
    using B = BodyParameters;
    // Keep the alphabetical order, as "type" relies on "tweened" being set before it. "disabled"
    // and "focusOn" go through virtual setters, so a derived class can react to them; "groupIndex"
    // and "inertiaScale" change only the stored settings, even when the body is live.
    static const ParameterTable<BodyParameters> table({
        boolAccessor<&B::active, &B::setActive>("active"),
        boolField<&B::allowDragging>("allowDragging"),
        numberAccessor<&B::angularDamping, &B::setAngularDamping>("angularDamping"),
        numberAccessor<&B::angularVelocity, &B::setAngularVelocity>("angularVelocity"),
        boolField<&B::applyGravity>("applyGravity"),
        boolAccessor<&B::autoSleep, &B::setAutoSleep>("autoSleep"),
        boolAccessor<&B::awake, &B::setAwake>("awake"),
        boolAccessor<&B::bubbleContacts, &B::setBubbleContacts>("bubbleContacts"),
        boolAccessor<&B::bullet, &B::setBullet>("bullet"),
        bitsAccessor<&B::categoryBits, &B::setCategoryBits>("categoryBits"),
        numberAccessor<&B::conveyorBeltSpeed, &B::setConveyorBeltSpeed>("conveyorBeltSpeed"),
        stringField<&B::customGravityName>("customGravityName"),
        numberAccessor<&B::density, &B::setDensity>("density"),
        {"disabled", [](B& c, const Value& v) { c.setDisabledParameter(v.toBoolean()); },
         [](const B& c) { return Value(c.disabledParameter()); }},
        boolAccessor<&B::fixedRotation, &B::setFixedRotation>("fixedRotation"),
        {"focusOn", [](B& c, const Value& v) { c.setFocusOnParameter(v.toBoolean()); },
         [](const B& c) { return Value(c.focusOnParameter()); }},
        numberAccessor<&B::friction, &B::setFriction>("friction"),
        numberField<&B::gravityAngle>("gravityAngle"),
        boolField<&B::gravityMod>("gravityMod"),
        numberField<&B::gravityScale>("gravityScale"),
        {"groupIndex", [](B& c, const Value& v) { c.setGroupIndex(v.toInt()); },
         [](const B& c) { return Value(c.groupIndex()); }},
        {"inertiaScale", [](B& c, const Value& v) { c.setInertiaScale(v.toNumber()); },
         [](const B& c) { return Value(c.inertiaScale()); }},
        boolField<&B::isGround>("isGround"),
        boolField<&B::isGuideShape>("isGuideShape"),
        boolAccessor<&B::isSensor, &B::setIsSensor>("isSensor"),
        numberAccessor<&B::linearDamping, &B::setLinearDamping>("linearDamping"),
        numberAccessor<&B::linearVelocityX, &B::setLinearVelocityX>("linearVelocityX"),
        numberAccessor<&B::linearVelocityY, &B::setLinearVelocityY>("linearVelocityY"),
        bitsAccessor<&B::maskBits, &B::setMaskBits>("maskBits"),
        stringField<&B::regions>("regions"),
        boolAccessor<&B::reportBeginContact, &B::setReportBeginContact>("reportBeginContact"),
        boolAccessor<&B::reportEndContact, &B::setReportEndContact>("reportEndContact"),
        boolAccessor<&B::reportPostSolve, &B::setReportPostSolve>("reportPostSolve"),
        boolAccessor<&B::reportPreSolve, &B::setReportPreSolve>("reportPreSolve"),
        numberAccessor<&B::restitution, &B::setRestitution>("restitution"),
        boolAccessor<&B::tweened, &B::setTweened>("tweened"),
        {"type", [](B& c, const Value& v) { c.setType(v.toString()); }, [](const B& c) { return Value(c.type()); }},
    });
    return table;
}

}  // namespace kit
