#pragma once
// Vector art of content files: colours, fills, strokes, primitives and path strings.

#include <string>
#include <vector>

#include "content/json_node.h"
#include "content/records.h"

namespace content {

// "#rgb" or "#rrggbb"; alpha 1.
Color parseColor(const JsonNode& node);
// "#rrggbb", or {"color": "#rrggbb", "alpha": a}.
Fill parseFill(const JsonNode& node);
// "#rrggbb" (width 1), or {"width": w, "color": "#rrggbb", "alpha": a}.
Stroke parseStroke(const JsonNode& node);
// One primitive: {"rect": [x, y, w, h], "fill": ..., "stroke": ...} and the other kinds.
ArtPrimitive parseArtPrimitive(const JsonNode& node);
std::vector<ArtPrimitive> parseArt(const JsonNode& node);

// An absolute path string: M x y, L x y, Q cx cy x y (quadratic curve), Z; numbers separated
// by spaces or commas. Throws ContentError at `place` naming the character where it went wrong.
std::vector<PathCommand> parsePathString(const std::string& text, const std::string& place);

}  // namespace content
