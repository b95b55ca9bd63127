#pragma once
// The four steering flags of the magnet crane. The level that hosts the crane joysticks derives
// from this; each joystick writes its two flags every frame, the level reads them.

namespace panels {

class CraneControls {
public:
    virtual ~CraneControls() = default;

    bool BOOL_BUTT_LEFT = false;
    bool BOOL_BUTT_RIGHT = false;
    bool BOOL_BUTT_UP = false;
    bool BOOL_BUTT_DOWN = false;
};

}  // namespace panels
