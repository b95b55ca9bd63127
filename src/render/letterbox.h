#pragma once
// Where the stage image goes in a window of another shape: as large as fits, centred, with its
// aspect kept (bars on two sides), and the inverse mapping for pointer positions.

namespace render {

struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of the image's aspect that fits the output, centred. Empty when either
// size is not positive.
Letterbox fitLetterbox(int outputWidth, int outputHeight, int imageWidth, int imageHeight);

struct StagePoint {
    double x = 0;
    double y = 0;
};

// An output pixel position in stage coordinates. Points on the bars map outside the stage
// (negative or beyond its size), as the runtime reports a pointer outside the stage.
StagePoint outputToStage(const Letterbox& box, double outputX, double outputY, double stageWidth, double stageHeight);

}  // namespace render
