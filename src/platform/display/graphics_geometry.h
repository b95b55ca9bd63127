#pragma once
// The geometry of a recorded drawing: fills flattened to polygons (even-odd per fill) and
// stroked polylines, for hit tests and bounds.

#include <memory>
#include <vector>

#include "platform/core/rectangle.h"
#include "platform/display/graphics_command.h"

namespace platform {

class GraphicsGeometry {
public:
    explicit GraphicsGeometry(const GraphicsCommands& commands);
    // The geometry of a list shared by several drawings: worked out once, kept while the list
    // lives.
    static std::shared_ptr<const GraphicsGeometry> ofShared(const std::shared_ptr<const GraphicsCommands>& commands);

    bool containsInFill(double x, double y) const;
    // Adds the drawn fills and lines, mapped by m (strokes widened by half their thickness).
    void addTransformed(BoundsBuilder& out, const Matrix& m, bool withStrokes) const;
    // The untransformed bounds, computed once: an empty builder when nothing is drawn.
    const BoundsBuilder& localBounds(bool withStrokes) const { return withStrokes ? boundsWithStrokes_ : boundsWithoutStrokes_; }

private:
    using Contour = std::vector<Point>;
    struct Fill {
        std::vector<Contour> contours;
        // The contours' extent, for rejecting points outside it without walking the edges
        // (not kept when a coordinate is not finite).
        bool bounded = false;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    static Fill boundedFill(std::vector<Contour> contours);
    static bool outsideExtent(const Fill& fill, double x, double y);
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
