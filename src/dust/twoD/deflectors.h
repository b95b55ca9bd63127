#pragma once
// Particle2D and the deflectors: a deflector answers, for one particle, where it must be put
// and how fast it must move after touching an obstacle. The circle deflector pushes an
// overlapping particle out to its rim and reflects the velocity component along the line
// through the centre with the bounce factor; the tangential component stays.

#include "dust/common/dust_element.h"
#include "dust/common/particle.h"
#include "dust/twoD/vec2d.h"

namespace dust::twoD {

class Particle2D : public common::Particle {
public:
    double x = kNaN, y = kNaN, vx = kNaN, vy = kNaN, rotation = kNaN, omega = kNaN;
    void init() override;
    std::string className() const override { return "Particle2D"; }
};

class Deflector : public common::DustElement {
public:
    Deflector() : Deflector("Deflector") {}

    bool active = true;
    double bounce = 0.8;

    // Null when inactive or when the particle is not deflected.
    platform::Ref<MotionData4D> getMotionData4D(const Particle2D& particle);
    virtual platform::Ref<MotionData4D> calculateMotionData4D(const Particle2D&) { return nullptr; }

    std::string getXMLTagName() const override { return "Deflector"; }
    std::string getElementTypeXMLTag() const override { return "deflectors"; }
    pugi::xml_node toXML(pugi::xml_node parent) const override;
    void parseXML(const pugi::xml_node& node, common::xml::XMLBuilder* builder = nullptr) override;
    std::string className() const override { return "Deflector"; }

protected:
    explicit Deflector(const std::string& tag) : DustElement(tag) {}
};

class CircleDeflector : public Deflector {
public:
    CircleDeflector(double x = 0, double y = 0, double radius = 100);

    double x, y, radius;
    // Scratch values of the last calculation.
    double cr = 0, len = 0, factor = 0;
    platform::Ref<Vec2D> r, v;

    platform::Ref<MotionData4D> calculateMotionData4D(const Particle2D& particle) override;

    std::string getXMLTagName() const override { return "CircleDeflector"; }
    pugi::xml_node toXML(pugi::xml_node parent) const override;
    void parseXML(const pugi::xml_node& node, common::xml::XMLBuilder* builder = nullptr) override;
    std::string className() const override { return "CircleDeflector"; }
};

}  // namespace dust::twoD
