#pragma once
// Props of the first sniper missions: the tree branch that a shot cuts (level 2), the head and
// the ponytail of that level's man, and the painters' tools (level 6). Each placement sets the
// body's values; where a symbol nests shape clips, those bring the fixtures and their filters.

#include "kit/body_shape.h"
#include "shapes/primitives.h"
#include "shapes/shapes.h"

namespace objects {

// The branch: one box from its art; "treeBranchImg" is the picture the shot is tested against.
class boxBranchTree : public shapes::Box {
public:
    static constexpr const char* kSymbol = "boxBranchTree";
    std::string className() const override { return kSymbol; }
};

// The collision circle nested in level 2's head: its fixture goes onto the head's body.
class circleHeadLev2Body : public shapes::Circle {
public:
    static constexpr const char* kSymbol = "circleHeadLev2Body";
    std::string className() const override { return kSymbol; }
};

// Level 2's head: no shape of its own; the nested circle `__id35_` reports begin contacts,
// which bubble up to the head. "holeH" is the bullet hole.
class circleHeadLev2 : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "circleHeadLev2";
    circleHeadLev2();
    platform::Ref<circleHeadLev2Body> __id35_;
    platform::Ref<platform::MovieClip> holeH() const { return child<platform::MovieClip>("holeH"); }
    std::string className() const override { return kSymbol; }
};

// The appendage hanging from level 2's head; fixtures from the shape clips of its symbol.
class tailMan : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "tailMan";
    std::string className() const override { return kSymbol; }
};

// The first painter's brush; fixtures from its symbol's shape clip.
class brushBody : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "brushBody";
    std::string className() const override { return kSymbol; }
};

// The second painter's roller: two light boxes (density 0.1) give its fixtures, in their own
// default filter whatever the placement sets.
class rollerBrush : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "rollerBrush";
    rollerBrush();
    platform::Ref<shapes::boxDyn> __id153_;
    platform::Ref<shapes::boxDyn> __id154_;
    std::string className() const override { return kSymbol; }
};

}  // namespace objects
