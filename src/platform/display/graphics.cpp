/*
 * Records drawing calls as commands and answers hit tests and bounds from geometry derived from
 * them. Drawing methods pass through record(), which first detaches from a shared list; the
 * queries go through geometry(), which builds the cache on demand. Every path that changes the
 * list must drop that cache.
 */
#include "platform/display/graphics.h"

#include "platform/display/bitmap_data.h"
#include "platform/display/graphics_geometry.h"

namespace platform {

// The copy has to come before the reset, since this drawing may be the list's last owner.
void Graphics::record(GraphicsCommand command) {
    if (shared_) {
        // Copy on write: the shared list stays as the other drawings show it.
        own_ = *shared_;
        shared_.reset();
    }
    own_.push_back(std::move(command));
    geometry_.reset();
}

void Graphics::clear() {
    shared_.reset();
    own_.clear();
    geometry_.reset();
}

void Graphics::setCommands(GraphicsCommands commands) {
    shared_.reset();
    own_ = std::move(commands);
    geometry_.reset();
}

// Clearing own_ keeps the rule that only one of the two lists is in use; with null, commands()
// falls back to that empty list.
void Graphics::shareCommands(std::shared_ptr<const GraphicsCommands> commands) {
    own_.clear();
    shared_ = std::move(commands);
    geometry_.reset();
}

void Graphics::copyFrom(const Graphics& other) {
    // Copying onto itself would leave the same list but throw away the cached geometry.
    if (&other == this) return;
    // A shared list is passed on by pointer, an own list is copied. Both calls reset geometry_, so
    // it must be taken over after them.
    if (other.shared_) shareCommands(other.shared_);
    else setCommands(other.own_);
    // Worked out from an equal list, the geometry holds for this copy too.
    geometry_ = other.geometry_;
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    // The mask drops the top byte, so 0xFF112233 is stored as 0x112233; opacity comes from alpha
    // alone.
    record(draw::LineStyle{thickness, color & 0xFFFFFF, alpha});
}
void Graphics::beginFill(std::uint32_t color, double alpha) { record(draw::BeginFill{color & 0xFFFFFF, alpha}); }
void Graphics::beginBitmapFill(Ref<BitmapData> bitmap, const Matrix& matrix, bool repeat, bool smooth) {
    record(draw::BeginBitmapFill{std::move(bitmap), matrix, repeat, smooth});
}
void Graphics::endFill() { record(draw::EndFill{}); }
void Graphics::moveTo(double x, double y) { record(draw::MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { record(draw::LineTo{x, y}); }
void Graphics::curveTo(double cx, double cy, double ax, double ay) { record(draw::CurveTo{cx, cy, ax, ay}); }
void Graphics::drawRect(double x, double y, double w, double h) { record(draw::DrawRect{x, y, w, h}); }
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    record(draw::DrawRoundRect{x, y, w, h, ew, eh});
}
void Graphics::drawCircle(double x, double y, double r) { record(draw::DrawCircle{x, y, r}); }
void Graphics::drawEllipse(double x, double y, double w, double h) { record(draw::DrawEllipse{x, y, w, h}); }
void Graphics::drawTriangles(std::vector<double> vertices, std::vector<int> indices, std::vector<double> uvtData) {
    record(draw::DrawTriangles{std::move(vertices), std::move(indices), std::move(uvtData)});
}

// Lazy, hence the mutable cache in a const method. Don't keep the returned reference across a
// change to the drawing, which releases the geometry.
const GraphicsGeometry& Graphics::geometry() const {
    if (!geometry_)
        geometry_ = shared_ ? GraphicsGeometry::ofShared(shared_) : std::make_shared<const GraphicsGeometry>(own_);
    return *geometry_;
}

bool Graphics::hitTestFill(double x, double y) const {
    if (commands().empty()) return false;
    return geometry().containsInFill(x, y);
}

Rectangle Graphics::bounds(bool withStrokes) const {
    if (commands().empty()) return Rectangle();
    return geometry().localBounds(withStrokes).rectangle();
}

// Strokes count here, so a drawing needs no fill to have bounds.
bool Graphics::hasBounds() const {
    if (commands().empty()) return false;
    return !geometry().localBounds(true).empty();
}

bool Graphics::boundsIfAny(Rectangle& out, bool withStrokes) const {
    if (commands().empty()) return false;
    const GraphicsGeometry& shape = geometry();
    // Presence is tested with strokes whatever withStrokes says, to agree with hasBounds. On
    // false, out is left untouched.
    if (shape.localBounds(true).empty()) return false;
    out = shape.localBounds(withStrokes).rectangle();
    return true;
}

// An empty drawing adds nothing, leaving the builder as it was.
void Graphics::addBounds(BoundsBuilder& builder, const Matrix& m, bool withStrokes) const {
    if (!commands().empty()) geometry().addTransformed(builder, m, withStrokes);
}

Rectangle Graphics::transformedBounds(const Matrix& m, bool withStrokes) const {
    if (commands().empty()) return Rectangle();
    BoundsBuilder b;
    geometry().addTransformed(b, m, withStrokes);
    return b.rectangle();
}

}  // namespace platform
