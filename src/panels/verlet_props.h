#pragma once
// Library symbols of the curtain and the particle obstacle: the peg clip, the circle marker,
// the obstacle that turns its four markers into circle deflectors, and the curtain texture.

#include "dust/twoD/deflectors.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/movie_clip.h"

namespace panels {

// The clothes peg of the curtain; its drawing is its hit area.
class prishepka : public platform::MovieClip {
public:
    std::string className() const override { return "prishepka"; }
};

// A circle marker centred on its origin; its position and width define one deflector.
class circDef : public platform::MovieClip {
public:
    std::string className() const override { return "circDef"; }
};

// Builds one circle deflector (bounce 0) per placed marker "circ1".."circ4". A missing marker
// leaves its field null, with a trace line naming it.
class ObstacleLev1 : public platform::MovieClip {
public:
    ObstacleLev1();

    platform::Ref<dust::twoD::CircleDeflector> circleDeflector, circleDeflector2, circleDeflector3, circleDeflector4;

    std::string className() const override { return "ObstacleLev1"; }
};

// The curtain texture. (0, 0) gives a fresh copy of the library image "curtainText"; other
// sizes a white image of that size.
class curtainText : public platform::BitmapData {
public:
    static constexpr int kWidth = 571;
    static constexpr int kHeight = 552;
    explicit curtainText(int width = kWidth, int height = kHeight);
    std::string className() const override { return "curtainText"; }
};

}  // namespace panels
