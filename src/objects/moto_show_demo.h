#pragma once
// MotoShowDemo (--scene): the jump show without the rifle. Bike 1 rides left to the start
// sensor, which starts bike 2; bike 2 rides right up the ramp and jumps, in slow
// motion over the slow sensor, and its rider is thrown off in the air (the demo "shoots" him
// a moment after the slow motion begins), so the end sensor fails nothing.

#include "kit/world.h"
#include "objects/moto_show.h"

namespace objects {

class MotoShowDemo : public kit::World, public MotoShowHost {
public:
    static constexpr int kShotFramesAfterSlowMotion = 12;

    MotoShowDemo();
    void create() override;
    void activateBody() override;
    void gameOverScreen() override;
    bool gameOver = false;
    std::string className() const override { return "MotoShowDemo"; }

private:
    void direct(platform::Event& event);
    platform::Ref<carKawasakiScrollChildFake> moto1_;
    platform::Ref<carKawasakiScrollChild> moto2_;
    int slowFrames_ = 0;
};

}  // namespace objects
