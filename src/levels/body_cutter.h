#pragma once
// BodyCutter: cuts polygon bodies of a level along straight lines through a shot point, at a
// random angle within the level's range. Each line is cast twice over the world: the first cast
// records where it enters each body being cut, the second where it leaves, and records the cut.
// The cuts are made after the second cast (Box2D forbids changing the world inside a ray cast),
// in the order recorded: both pieces, then the body's joints as welds to the piece holding each
// anchor, then the old body's clip leaves the level. Pieces made by one line may be cut by the
// next. A piece smaller than the smallest piece, or whose outline the toolkit refuses (no
// fixture), is not made; a joint goes to the piece made, and is dropped when none was.

#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "extras/sliced_bodies.h"
#include "kit/body_shape.h"
#include "kit/joint.h"
#include "kit/v2.h"
#include "kit/world.h"

class b2Body;
class b2Fixture;

namespace levels {

// Makes a piece clip: outline in pixels about its origin, position, rotation (degrees), linear
// and angular velocity, and its artwork's position and rotation inside it.
using PieceMaker = std::function<platform::Ref<extras::SlicedBodyShape>(
    const std::vector<std::pair<double, double>>& outline, double x, double y, double rotation, double velocityX,
    double velocityY, double angularVelocity, double artX, double artY, double artRotation)>;

template <class Piece>
PieceMaker piecesOf() {
    return [](const std::vector<std::pair<double, double>>& outline, double x, double y, double rotation, double vx,
              double vy, double w, double ax, double ay, double ar) -> platform::Ref<extras::SlicedBodyShape> {
        return platform::make<Piece>(outline, x, y, rotation, vx, vy, w, ax, ay, ar);
    };
}

struct CutSettings {
    // The line's angle is 2 pi (firstTurn + r x turnSpan), r uniform in [0, 1).
    double firstTurn = 0;
    double turnSpan = 0;
    double halfLength = 200;  // pixels each side of the shot point
    PieceMaker makePiece;
};

class BodyCutter {
public:
    BodyCutter(kit::World& level, CutSettings settings);

    // The cut of the current shot.
    std::vector<b2Body*> explodingBodies;
    std::vector<b2Body*> affectedByLaser;
    std::vector<kit::V2> entryPoint;
    struct Segment {
        kit::V2 p1, p2;
    };
    std::optional<Segment> laserSegment;
    double explosionCenterX = std::numeric_limits<double>::quiet_NaN();
    double explosionCenterY = std::numeric_limits<double>::quiet_NaN();
    int number_of_laser_lines = 1;

    // Cuts `body` (a body clip's body of this level) along the lines through (x, y) pixels.
    void cutThrough(double x, double y, b2Body* body);
    // Makes a piece of `body` from its outline (world points, metres); null when the outline is
    // smaller than the smallest piece or the toolkit made no fixture of it.
    platform::Ref<extras::SlicedBodyShape> createSlice(const std::vector<kit::V2>& vertices, b2Body* body);

    // Called with each cut body's clip just before it leaves the level.
    std::function<void(kit::BodyShape&)> beforeRemoval;

private:
    struct PendingCut {
        b2Body* body;
        b2Fixture* fixture;
        kit::V2 entry, exit;
    };
    void cutLine(int k);
    void cutBody(const PendingCut& cut);
    std::vector<platform::Ref<kit::Joint>> moveJoints(b2Body* body, const platform::Ref<extras::SlicedBodyShape>& piece1,
                                                      const platform::Ref<extras::SlicedBodyShape>& piece2);
    platform::Ref<kit::BodyShape> bodyUnder(const kit::V2& point, std::vector<b2Body*> leftOut) const;

    kit::World& level_;
    CutSettings settings_;
};

}  // namespace levels
