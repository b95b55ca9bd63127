#pragma once
// Bitmaps made from small recipes at load time, so the package needs no binary images.

#include <cstdint>
#include <vector>

#include "content/records.h"

namespace content {

// The recipe's pixels as 0xAARRGGBB (not premultiplied), row by row. Deterministic: the same
// recipe gives the same pixels on every machine.
std::vector<std::uint32_t> renderBitmapRecipe(const BitmapRecord& recipe);

}  // namespace content
