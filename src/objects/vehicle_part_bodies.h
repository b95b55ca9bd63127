#pragma once
// Vehicle body symbols that add no behaviour: hulls outlined in code, and wheels, doors, parked
// cars and motorcycles whose fixtures are the primitive clips nested in their symbols. A nested
// class only gives its inner clips their parameters; the fixtures take the inner clips' values,
// and what a holder sets on the part clip itself reaches only its body. The quest cars' hulls
// and wheels (Levels 7 and 8) are in quest_cars.h.

#include "kit/body_shape.h"
#include "objects/street_cars.h"

namespace objects {

// --- outlined hulls ---
class carChryslerVoyag : public OutlinedBody {
public:
    static const Outline& outline();
    carChryslerVoyag() : OutlinedBody(outline()) {}
    std::string className() const override { return "carChryslerVoyag"; }
};
class carOnAvtovoz : public OutlinedBody {
public:
    static const Outline& outline();
    carOnAvtovoz() : OutlinedBody(outline()) {}
    std::string className() const override { return "carOnAvtovoz"; }
};

// --- parts built from nested shape clips ---
class car1XGames : public kit::BodyShape {
public:
    car1XGames();
    std::string className() const override { return "car1XGames"; }
};
class car2XGames : public kit::BodyShape {
public:
    car2XGames();
    std::string className() const override { return "car2XGames"; }
};
class carChryslerVoyagDoor : public kit::BodyShape {
public:
    carChryslerVoyagDoor();
    std::string className() const override { return "carChryslerVoyagDoor"; }
};
class carChryslerVoyagWheel : public kit::BodyShape {
public:
    carChryslerVoyagWheel();
    std::string className() const override { return "carChryslerVoyagWheel"; }
};
class wheelSubaru : public kit::BodyShape {
public:
    wheelSubaru();
    std::string className() const override { return "wheelSubaru"; }
};

// Constructor only: their fixtures are whatever shape clips their symbols hold, as placed.
class carOnAvtovozWheel : public kit::BodyShape {
public:
    std::string className() const override { return "carOnAvtovozWheel"; }
};
// The eight pieces of the sports car that a shot breaks apart in level 16.
class carTestarossaPiece : public kit::BodyShape {
public:
    explicit carTestarossaPiece(int number) : number_(number) {}
    std::string className() const override { return "carTestarossaP" + std::to_string(number_); }

private:
    int number_;
};
template <int N>
class carTestarossaP : public carTestarossaPiece {
public:
    carTestarossaP() : carTestarossaPiece(N) {}
};

// --- motorcycles of four boxes (layer 0x1000) ---
class MotorcycleOfBoxes : public kit::BodyShape {
protected:
    // The four box clips in order, and their densities.
    MotorcycleOfBoxes(const char* const (&boxes)[4], const double (&densities)[4]);
};
class moto1Lev12 : public MotorcycleOfBoxes {
public:
    moto1Lev12();
    std::string className() const override { return "moto1Lev12"; }
};
class moto2Lev12 : public MotorcycleOfBoxes {
public:
    moto2Lev12();
    std::string className() const override { return "moto2Lev12"; }
};
class moto3Lev12 : public MotorcycleOfBoxes {
public:
    moto3Lev12();
    std::string className() const override { return "moto3Lev12"; }
};
class moto4Lev12 : public MotorcycleOfBoxes {
public:
    moto4Lev12();
    std::string className() const override { return "moto4Lev12"; }
};

}  // namespace objects

namespace objects {
using carTestarossaP1 = carTestarossaP<1>;
using carTestarossaP2 = carTestarossaP<2>;
using carTestarossaP3 = carTestarossaP<3>;
using carTestarossaP4 = carTestarossaP<4>;
using carTestarossaP5 = carTestarossaP<5>;
using carTestarossaP6 = carTestarossaP<6>;
using carTestarossaP7 = carTestarossaP<7>;
using carTestarossaP8 = carTestarossaP<8>;
}  // namespace objects
