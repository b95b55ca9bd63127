#pragma once
// The road fragments and the manhole cover that the sewer charge throws up. Dormant until the
// blast: placed inactive and asleep, hidden by their level. The fragments are outlined by one
// polygon each; the cover takes its fixture from the shape clip nested in its symbol.

#include "objects/street_cars.h"

namespace objects {

class groundPiece1Lev4 : public OutlinedBody {
public:
    static const Outline& outline();
    groundPiece1Lev4() : OutlinedBody(outline()) {}
    std::string className() const override { return "groundPiece1Lev4"; }
};
class groundPiece3Lev4 : public OutlinedBody {
public:
    static const Outline& outline();
    groundPiece3Lev4() : OutlinedBody(outline()) {}
    std::string className() const override { return "groundPiece3Lev4"; }
};
class groundPiece4Lev4 : public OutlinedBody {
public:
    static const Outline& outline();
    groundPiece4Lev4() : OutlinedBody(outline()) {}
    std::string className() const override { return "groundPiece4Lev4"; }
};
class groundPiece5Lev4 : public OutlinedBody {
public:
    static const Outline& outline();
    groundPiece5Lev4() : OutlinedBody(outline()) {}
    std::string className() const override { return "groundPiece5Lev4"; }
};
class manholeCover : public kit::BodyShape {
public:
    std::string className() const override { return "manholeCover"; }
};

}  // namespace objects
