/*
 * Holds a reference to pixel data and takes its box from that data at each bounds or hit query, so
 * replacing the data changes both at once. With no data it has no bounds and cannot be hit.
 */
#pragma once
// Bitmap: shows a BitmapData at (0, 0) .. (width, height) of its local space; not interactive.

#include <string>

#include "platform/display/bitmap_data.h"
#include "platform/display/display_object.h"

namespace platform {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(Ref<BitmapData> data = nullptr, std::string pixelSnapping = "auto", bool smoothing = false)
        : data_(std::move(data)), pixelSnapping_(std::move(pixelSnapping)), smoothing_(smoothing) {}

    Ref<BitmapData> bitmapData() const { return data_; }
    void setBitmapData(Ref<BitmapData> data) { data_ = std::move(data); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { smoothing_ = v; }
    const std::string& pixelSnapping() const { return pixelSnapping_; }

    bool localContentBounds(Rectangle& out, bool withStrokes) const override;
    bool hitTestOwnShape(double localX, double localY) const override;

    std::string className() const override { return "Bitmap"; }

private:
    // May be null; localContentBounds() and hitTestOwnShape() check it before use.
    Ref<BitmapData> data_;
    std::string pixelSnapping_;
    bool smoothing_;
};

}  // namespace platform
