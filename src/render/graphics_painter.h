#pragma once
// Replays a Graphics command list onto a Cairo context whose matrix is the object's local space.
//
// The drawing model of the runtime: a fill collects the segments drawn while it is open and is
// filled (even-odd) when it ends, by endFill, a new fill or the end of the list; lines stroke
// each segment with the line style current when it was drawn, above the fill they belong to.
// drawTriangles fills each triangle with the current fill; with a bitmap fill and UV data each
// triangle shows its part of the bitmap.

#include <cairo.h>

#include "platform/core/color_transform.h"
#include "platform/display/graphics_command.h"

namespace render {

class BitmapCache;

void paintGraphics(cairo_t* cr, const platform::GraphicsCommands& commands, const platform::ColorTransform& transform,
                   BitmapCache& bitmaps);

// Adds the filled areas of the commands to the current path (masks): strokes do not count.
void appendFillPath(cairo_t* cr, const platform::GraphicsCommands& commands);

}  // namespace render
