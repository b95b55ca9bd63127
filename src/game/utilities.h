#pragma once
// Utilities: the layout settings that start-up derives from the device, read by screens and
// levels, and the censorship option.

namespace game {

class Utilities {
public:
    // 0.6 on the tablet screens (horizontal resolution 768 or 1536), else 1.
    static double _dpiFinal;
    // 44 on the 1136-point-high phone screen, else 0: added to the x of on-screen buttons.
    static double _buttOffsetX;
    // When true, screens and levels show the censored variants; nothing sets it.
    static bool _CENSOR;
};

}  // namespace game
