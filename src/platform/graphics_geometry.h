#pragma once
// The geometry of a recorded drawing: fills flattened to polygons (even-odd per fill) and
// stroked polylines, for hit tests and bounds.

#include <vector>

#include "platform/graphics_command.h"
#include "platform/rectangle.h"

namespace platform {

class GraphicsGeometry {
public:
    explicit GraphicsGeometry(const GraphicsCommands& commands);

    bool containsInFill(double x, double y) const;
    // Adds the drawn fills and lines, mapped by m (strokes widened by half their thickness).
    void addTransformed(BoundsBuilder& out, const Matrix& m, bool withStrokes) const;
    // The untransformed bounds, computed once: an empty builder when nothing is drawn.
    const BoundsBuilder& localBounds(bool withStrokes) const { return withStrokes ? boundsWithStrokes_ : boundsWithoutStrokes_; }

private:
    using Contour = std::vector<Point>;
    struct Fill {
        std::vector<Contour> contours;
    };
    struct Stroke {
        std::vector<Point> points;
        double halfWidth;
    };

    std::vector<Fill> fills_;
    std::vector<Stroke> strokes_;
    BoundsBuilder boundsWithStrokes_;
    BoundsBuilder boundsWithoutStrokes_;
};

}  // namespace platform
