#pragma once
// A stage with a World on it, and helpers to place body and joint clips.

#include "kit/body_shape.h"
#include "kit/joint.h"
#include "kit/world.h"
#include "misc/input.h"
#include "platform/display/stage.h"
#include "shapes/primitives.h"

namespace kit::test {

template <class T>
platform::Ref<T> drawnBox(double x, double y, double width, double height, const char* type = "Dynamic") {
    auto clip = platform::make<T>();
    clip->graphics().beginFill(0x336699);
    clip->graphics().drawRect(-width / 2, -height / 2, width, height);
    clip->graphics().endFill();
    clip->setX(x);
    clip->setY(y);
    clip->setType(type);
    return clip;
}

struct StageFixture {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<World> world = platform::make<World>();

    StageFixture() {
        misc::Input::reset();
        world->scale = 30;
        stage->addChild(world);
    }
    ~StageFixture() {
        if (world->parentPointer()) stage->removeChild(world);
        misc::Input::reset();
    }
    // Destroys a body clip's body the toolkit's way, with goodbyes to its joints.
    void physicsDestroy(BodyShape* clip) { world->physics()->destroyBody(clip->b2body().get()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
};

}  // namespace kit::test
