#pragma once
// The bitmap filters, approximated on a premultiplied ARGB32 Cairo image of one object: blur as
// repeated box blurs (one per quality step), glow and drop shadow from the blurred alpha, bevel
// as light and dark edges from the offset alpha, and the colour matrix per pixel.

#include <cairo.h>

#include "platform/display/filters.h"

namespace render {

// How far (in image pixels) a filter can draw outside the object at this render scale.
double filterMargin(const platform::BitmapFilter& filter, double scale);

// Applies the filter to the image in place. Distances and blur sizes are in stage points and
// are multiplied by `scale`.
void applyFilter(cairo_surface_t* image, const platform::BitmapFilter& filter, double scale);

}  // namespace render
