#pragma once
// The body parts of level 3's woman: one class per part and pose (babeHeadLev3, babeArmB1Lev3,
// ..., babeFootB2BefKiss). Each is a body whose fixtures come from the shape clips its symbol
// nests; the four arms of the kiss pose set their nested box's collision bits themselves.

#include <string>

#include "kit/body_shape.h"

namespace objects {

class WomanBodyPart : public kit::BodyShape {
public:
    // `nestedBox`: the arm's box clip whose bits the part sets ("" for the plain parts).
    WomanBodyPart(std::string className, const std::string& nestedBox);
    std::string className() const override { return className_; }

private:
    std::string className_;
};

}  // namespace objects
