#pragma once
// The rifle scope's clips: the scope with its shot and reload animations (aimMCAnim), the
// cross-hair inside it (aimMC), the read-out beside it (aimInfoAnimMC holding aimInfoMC), the
// marker left at each point of impact (Aim) and the push button of the levels (shootButton).
// Their behaviour is their frame scripts; levels drive them through these fields.

#include <string>

#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"

namespace panels {

class aimMCAnim : public platform::MovieClip {
public:
    aimMCAnim();
    // 1: after the shot and the reload the scope returns to "stand1" by itself.
    unsigned standType = 1;
    bool END_SHOOT = true;
    bool END_RELOAD = true;
    std::string className() const override { return "aimMCAnim"; }
};

class aimInfoMC : public platform::Sprite {
public:
    aimInfoMC();
    // Distance in decimal, durability in its shortest form (2, 0.4, 1.5).
    void dataEdit(int distance, double durability);
    platform::Ref<platform::TextField> distanceNumber;
    platform::Ref<platform::TextField> durabilityNumber;
    std::string className() const override { return "aimInfoMC"; }
};

class aimInfoAnimMC : public platform::MovieClip {
public:
    aimInfoAnimMC();
    bool MIRROR = false;
    bool VIS = false;
    double animPosX = -86;
    double animPosXMir = 86;
    platform::Ref<aimInfoMC> aimInfo() const;
    std::string className() const override { return "aimInfoAnimMC"; }

private:
    void showInfo(bool visible);
};

// Clips without behaviour of their own, bound to their symbols.
class aimMC : public platform::MovieClip {
public:
    std::string className() const override { return "aimMC"; }
};
class Aim : public platform::MovieClip {
public:
    std::string className() const override { return "Aim"; }
};
class shootButton : public platform::MovieClip {
public:
    std::string className() const override { return "shootButton"; }
};

}  // namespace panels
