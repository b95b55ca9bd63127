#pragma once
// Graphics: the vector drawing of a Sprite or Shape, recorded as a command list that the
// renderer replays (commands()). Fills use the even-odd rule. Hit tests and bounds are computed
// from the recorded commands and cached until the next change.
//
// A drawing may show a list shared with others (a timeline's art, placed again and again): it is
// copied only when this drawing is first recorded into, and the geometry worked out from it is
// shared by every drawing showing that same list.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/rectangle.h"
#include "platform/display/graphics_command.h"

namespace platform {

class GraphicsGeometry;

class Graphics {
public:
    Graphics() = default;
    ~Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();
    // lineStyle() with no thickness ends the line style.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), std::uint32_t color = 0,
                   double alpha = 1);
    void beginFill(std::uint32_t color, double alpha = 1);
    void beginBitmapFill(Ref<BitmapData> bitmap, const Matrix& matrix = Matrix(), bool repeat = true,
                         bool smooth = false);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawTriangles(std::vector<double> vertices, std::vector<int> indices = {}, std::vector<double> uvtData = {});
    // Replaces the whole list (content loading, copies of art).
    void setCommands(GraphicsCommands commands);
    // Shows a list shared with others (null: nothing drawn). The list itself never changes: a
    // later drawing call works on this drawing's own copy of it.
    void shareCommands(std::shared_ptr<const GraphicsCommands> commands);
    void copyFrom(const Graphics& other);

    const GraphicsCommands& commands() const { return shared_ ? *shared_ : own_; }
    bool empty() const { return commands().empty(); }

    // Local point inside a drawn fill (strokes do not count).
    bool hitTestFill(double x, double y) const;
    // Bounds in local coordinates, with or without strokes; an empty drawing gives an empty
    // rectangle and `empty` true from hasBounds.
    Rectangle bounds(bool withStrokes) const;
    bool hasBounds() const;
    // Both at once: false where hasBounds is, else the bounds in `out`.
    bool boundsIfAny(Rectangle& out, bool withStrokes) const;
    // The bounds of the drawing after a transform, tighter than transforming the box.
    Rectangle transformedBounds(const Matrix& m, bool withStrokes) const;
    void addBounds(BoundsBuilder& builder, const Matrix& m, bool withStrokes) const;

private:
    void record(GraphicsCommand command);
    const GraphicsGeometry& geometry() const;

    // While set, the list shown (own_ is then empty); dropped by the first change.
    std::shared_ptr<const GraphicsCommands> shared_;
    GraphicsCommands own_;
    mutable std::shared_ptr<const GraphicsGeometry> geometry_;
};

}  // namespace platform
