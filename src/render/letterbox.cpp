/*
 * Fits an image centred into an output area without changing its aspect, and maps output positions
 * back to the stage.
 */
#include "render/letterbox.h"

#include <cmath>

namespace render {

Letterbox fitLetterbox(int outputWidth, int outputHeight, int imageWidth, int imageHeight) {
    if (outputWidth <= 0 || outputHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) return {};
    // Compare aspects in integers so an exact fit has no bars from rounding.
    Letterbox box;
    // Output 1000x600 with image 400x300 compares 300000 to 240000, so the height limits: the box
    // is 800x600 at x 100. The wide type keeps the products from overflowing.
    if (static_cast<long long>(outputWidth) * imageHeight <= static_cast<long long>(outputHeight) * imageWidth) {
        box.width = outputWidth;
        box.height = static_cast<int>(std::lround(static_cast<double>(outputWidth) * imageHeight / imageWidth));
    } else {
        box.height = outputHeight;
        box.width = static_cast<int>(std::lround(static_cast<double>(outputHeight) * imageWidth / imageHeight));
    }
    box.x = (outputWidth - box.width) / 2;
    box.y = (outputHeight - box.height) / 2;
    return box;
}

// Positions on the bars give results outside the stage; an empty box gives -1, -1.
StagePoint outputToStage(const Letterbox& box, double outputX, double outputY, double stageWidth, double stageHeight) {
    if (box.width <= 0 || box.height <= 0) return {-1, -1};
    return {(outputX - box.x) * stageWidth / box.width, (outputY - box.y) * stageHeight / box.height};
}

}  // namespace render
