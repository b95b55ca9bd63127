#pragma once
// Scroller: the camera. It moves, turns and shakes itself so that a point of its focus object
// stays at the centre of the stage; a focus tween glides from the old view to the new target.
// ScrollerChild: a clip that can claim the focus of the scroller it is placed in.

#include <cmath>
#include <optional>
#include <string>

#include "misc/entity.h"
#include "misc/util.h"

namespace misc {

class Scroller : public Entity {
public:
    Scroller();

    bool scrolling = false;
    std::string focusOn;
    platform::Ref<platform::DisplayObject> focus;
    std::optional<platform::Point> localPos;
    platform::Point pos;
    double rot = 0;
    double mouseNudgeX = 0;
    double mouseNudgeY = 0;
    std::optional<platform::Point> shake;
    EaseFunction tFunc = nullptr;
    std::int32_t tFrames = 0;
    std::int32_t tFramesTot = 0;
    platform::Point tPos;
    double tRot = std::nan("");
    double tMX = std::nan("");
    double tMY = std::nan("");

    void create() override;
    void updateScroll(platform::Event& event);
    void updateScroll();
    // The rotation the camera should have, degrees; the world turns it with gravity.
    virtual double scrollRotation() { return rot; }
    // Glides from the present view to the target over `frames` frames (null ease: linear).
    void startFocusTween(std::uint32_t frames = 30, EaseFunction ease = nullptr);

    std::string className() const override { return "Scroller"; }
};

class ScrollerChild : public Entity {
public:
    bool focusOn = false;
    void create() override;
    std::string className() const override { return "ScrollerChild"; }
};

}  // namespace misc
