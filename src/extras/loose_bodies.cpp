/*
 * Gives two body classes their physics by writing one parameter table into the collision box found
 * among their children, with only friction, restitution and damping differing between the two
 * constructors.
 */
#include "extras/loose_bodies.h"

#include <utility>

#include "platform/core/class_registry.h"
#include "shapes/primitives.h"

namespace extras {

namespace {
// Registered during static initialization under the same strings that className() returns, so keep
// the two in step.
const platform::RegisterClass<boxRaceBody> registerRaceBody("boxRaceBody");
const platform::RegisterClass<brevnoBody> registerBrevnoBody("brevnoBody");

using platform::Value;

// Assigns all 37 parameters of the unnamed collision box, as the generated setters do.
void configureCollisionBox(kit::BodyShape& holder, double friction, double restitution, double damping) {
    platform::Ref<shapes::boxDyn> box;
    // Takes the first child that is a boxDyn. A child of another type leaves box null and the loop
    // goes on, so box is null afterwards when nothing matches or there are no children.
    for (const auto& child : holder.children()) {
        if ((box = platform::as<shapes::boxDyn>(child))) break;
    }
    if (!box) return;
    const std::pair<const char*, Value> parameters[] = {
        {"active", true}, {"allowDragging", true}, {"angularDamping", damping}, {"angularVelocity", 0.0},
        {"applyGravity", true}, {"autoSleep", true}, {"awake", true}, {"bubbleContacts", true}, {"bullet", false},
        {"categoryBits", "0x0011"}, {"conveyorBeltSpeed", 0.0}, {"customGravityName", ""}, {"density", 1.0},
        {"disabled", false}, {"fixedRotation", false}, {"focusOn", false}, {"friction", friction},
        {"gravityAngle", 0.0}, {"gravityMod", false}, {"gravityScale", 1.0}, {"groupIndex", 0}, {"inertiaScale", 1.0},
        {"isGround", false}, {"isGuideShape", false}, {"isSensor", false}, {"linearDamping", damping},
        {"linearVelocityX", 0.0}, {"linearVelocityY", 0.0}, {"maskBits", "0x0011"}, {"regions", ""},
        {"reportBeginContact", false}, {"reportEndContact", false}, {"reportPostSolve", false},
        {"reportPreSolve", false}, {"restitution", restitution}, {"tweened", false}, {"type", "Dynamic"},
    };
    for (const auto& [name, value] : parameters) box->setParameter(name, value);
}
}  // namespace

// Damping 4 goes into both angularDamping and linearDamping, so a pushed box soon slows down;
// brevnoBody passes 0 and has no damping to slow it.
boxRaceBody::boxRaceBody() { configureCollisionBox(*this, 0.5, 0.2, 4); }
brevnoBody::brevnoBody() { configureCollisionBox(*this, 0.2, 0, 0); }

}  // namespace extras
