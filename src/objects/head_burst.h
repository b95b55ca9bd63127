#pragma once
// The bursting head: five polygon pieces that replace a destroyed head. `explode` throws the
// first three away from the point of impact at one impulse of 6; the other two fall loose.

#include <string>

#include "kit/body_shape.h"
#include "misc/scroller.h"
#include "platform/core/point.h"

namespace objects {

// One piece: a dynamic body with one polygon, attached by its frame-1 script.
class HeadPiece : public kit::BodyShape {
public:
    HeadPiece(std::string className, std::vector<std::pair<double, double>> polygon);
    std::string className() const override { return className_; }

private:
    std::string className_;
    std::vector<std::pair<double, double>> polygon_;
};

class headFullBodyLev1 : public misc::ScrollerChild {
public:
    static constexpr double kImpulse = 6;

    void create() override;
    // `point` in pixels of the level (the world clip); a point on the first piece's centre
    // gives no direction and therefore no impulse.
    void explode(const platform::Point& point);

    platform::Ref<kit::BodyShape> headP1, headP2, headP3, headP4, headP5;
    std::string className() const override { return "headFullBodyLev1"; }
};

}  // namespace objects
