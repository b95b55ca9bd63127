/*
 * Computes how a particle leaves an obstacle, and stores deflector settings as XML. Callers enter
 * through getMotionData4D, which checks `active` before the subclass calculation runs. Each toXML
 * and parseXML calls its base version first, then handles its own attributes.
 */
#include "dust/twoD/deflectors.h"

#include <cmath>

#include "platform/core/value.h"

namespace dust::twoD {

void Particle2D::init() {
    Particle::init();
    x = y = vx = vy = rotation = omega = 0;
}

platform::Ref<MotionData4D> Deflector::getMotionData4D(const Particle2D& particle) {
    return active ? calculateMotionData4D(particle) : nullptr;
}

pugi::xml_node Deflector::toXML(pugi::xml_node parent) const {
    pugi::xml_node node = getXMLTag(parent);
    node.append_attribute("active") = active ? "true" : "false";
    node.append_attribute("bounce") = platform::numberToString(bounce).c_str();
    return node;
}

void Deflector::parseXML(const pugi::xml_node& node, common::xml::XMLBuilder* builder) {
    DustElement::parseXML(node, builder);
    // An absent attribute keeps the current value; a present one turns the deflector on only if it
    // reads exactly "true".
    if (node.attribute("active")) active = std::string_view(node.attribute("active").value()) == "true";
    if (node.attribute("bounce")) bounce = common::readFiniteNumber(node, "bounce");
}

CircleDeflector::CircleDeflector(double cx, double cy, double circleRadius)
    : Deflector("CircleDeflector"), x(cx), y(cy), radius(circleRadius) {}

platform::Ref<MotionData4D> CircleDeflector::calculateMotionData4D(const Particle2D& particle) {
    cr = particle.collisionRadius * particle.scale;
    r = Vec2DPool::get(particle.x - x, particle.y - y);
    // Distance from the centre to the particle's near edge. With radius 100 and cr 10, a particle
    // 105 away gives 95, counts as touching and is moved out to 110.
    len = r->length() - cr;
    // Written as a negation so that a NaN distance, as from a particle not yet initialised, also
    // means no deflection.
    if (!(len <= radius)) {
        Vec2DPool::recycle(r);
        return nullptr;
    }
    r->setLength(radius + cr);
    v = Vec2DPool::get(particle.vx, particle.vy);
    v->projectThis(*r);
    // One share cancels the component along r and `bounce` adds the reverse: a speed of 10 with
    // bounce 0.8 becomes 10 - 18 = -8.
    factor = 1 + bounce;
    Vec2DPool::recycle(r);
    Vec2DPool::recycle(v);
    // r and v are still read after being recycled, so nothing may take from Vec2DPool in between.
    // The result occupies a slot of its own pool until it is recycled.
    return MotionData4DPool::get(x + r->x(), y + r->y(), particle.vx - v->x() * factor, particle.vy - v->y() * factor);
}

pugi::xml_node CircleDeflector::toXML(pugi::xml_node parent) const {
    pugi::xml_node node = Deflector::toXML(parent);
    node.append_attribute("x") = platform::numberToString(x).c_str();
    node.append_attribute("y") = platform::numberToString(y).c_str();
    node.append_attribute("radius") = platform::numberToString(radius).c_str();
    return node;
}

void CircleDeflector::parseXML(const pugi::xml_node& node, common::xml::XMLBuilder* builder) {
    Deflector::parseXML(node, builder);
    if (node.attribute("x")) x = common::readFiniteNumber(node, "x");
    if (node.attribute("y")) y = common::readFiniteNumber(node, "y");
    if (node.attribute("radius")) radius = common::readFiniteNumber(node, "radius");
}

}  // namespace dust::twoD
