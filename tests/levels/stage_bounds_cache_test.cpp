// The kept stage bounds of an object answer as getBounds(stage) does after every kind of change
// that can move or reshape them, here made after the bounds were kept.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "levels/stage_bounds_cache.h"
#include "platform/display/shape.h"
#include "platform/display/simple_button.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "support/drawn_box.h"

using levels::StageBoundsCache;
using platform::make;
using platform::Ref;

namespace {

Ref<platform::Shape> box(double x, double y, double w, double h) { return test_support::drawnBox(x, y, w, h); }

// stage > holder > level (turned and scaled) > area > inner > art, with a second drawing in area.
struct Scene {
    Ref<platform::Stage> stage = make<platform::Stage>(480, 320);
    Ref<platform::Sprite> holder = make<platform::Sprite>();
    Ref<platform::Sprite> level = make<platform::Sprite>();
    Ref<platform::Sprite> area = make<platform::Sprite>();
    Ref<platform::Sprite> inner = make<platform::Sprite>();
    Ref<platform::Shape> art = box(0, 0, 10, 10);
    Ref<platform::Shape> mark = box(-4, -2, 3, 3);

    Scene() {
        stage->addChild(holder);
        holder->addChild(level);
        level->setX(40);
        level->setRotation(15);
        level->addChild(area);
        area->setX(100);
        area->setY(60);
        area->addChild(inner);
        inner->setX(7);
        area->addChild(mark);
        inner->addChild(art);
    }
    ~Scene() { stage->removeChildren(); }
};

struct Change {
    std::string what;
    std::function<void(Scene&)> change;
    std::function<void(Scene&)> before = [](Scene&) {};
};

void expectAnswersAsNow(StageBoundsCache& cache, const Scene& scene) {
    const StageBoundsCache::Placed& kept = cache.of(*scene.area);
    platform::Stage* stage = scene.area->stagePointer();
    EXPECT_EQ(kept.stage, stage);
    if (stage) {
        EXPECT_EQ(kept.bounds, scene.area->getBounds(stage)) << kept.bounds.toString();
    }
}

}  // namespace

TEST(StageBoundsCacheTest, EveryChangeThatMovesOrReshapesTheBoundsIsSeen) {
    const Change changes[] = {
        {"its own position", [](Scene& s) { s.area->setX(130); }},
        {"its own turn", [](Scene& s) { s.area->setRotation(40); }},
        {"its parent's scale", [](Scene& s) { s.level->setScaleX(2); }},
        {"a far ancestor's position", [](Scene& s) { s.holder->setY(25); }},
        {"a child's position", [](Scene& s) { s.inner->setX(-20); }},
        {"a grandchild's scale", [](Scene& s) { s.art->setScaleY(3); }},
        {"a drawing redrawn", [](Scene& s) {
             s.art->graphics().clear();
             s.art->graphics().beginFill(0);
             s.art->graphics().drawRect(0, 0, 10, 40);
         }},
        {"its own drawing", [](Scene& s) {
             s.area->graphics().beginFill(0);
             s.area->graphics().drawCircle(0, 0, 30);
         }},
        {"a child added", [](Scene& s) { s.inner->addChild(box(50, 50, 5, 5)); }},
        {"a child removed", [](Scene& s) { s.area->removeChild(s.mark); }},
        {"children reordered into another branch", [](Scene& s) { s.inner->addChild(s.mark); }},
        {"moved to another parent", [](Scene& s) { s.holder->addChild(s.area); }},
        {"taken off the stage", [](Scene& s) { s.stage->removeChild(s.holder); }},
        {"a button in it under the pointer",
         [](Scene& s) { platform::as<platform::SimpleButton>(s.inner->getChildAt(1))->setPointerState(true, false); },
         [](Scene& s) {
             // A button shows other art when the pointer is over it, here a tilted square whose
             // box is the up state's square: the same box in the button's space, a tighter one
             // when the level turns it further.
             auto tilted = make<platform::Sprite>();
             tilted->addChild(box(0, 0, 10, 10))->setRotation(45);
             const platform::Rectangle r = tilted->getBounds(tilted.get());
             auto button = make<platform::SimpleButton>(box(r.x, r.y, r.width, r.height), tilted);
             button->setX(60);
             s.inner->addChild(button);
         }},
    };
    for (const Change& row : changes) {
        SCOPED_TRACE(row.what);
        Scene scene;
        row.before(scene);
        StageBoundsCache cache;
        const StageBoundsCache::Placed kept = cache.of(*scene.area);
        ASSERT_TRUE(kept.stage);
        ASSERT_EQ(kept.bounds, scene.area->getBounds(scene.stage));
        row.change(scene);
        const bool moved = scene.area->stagePointer() != kept.stage || scene.area->getBounds(kept.stage) != kept.bounds;
        EXPECT_TRUE(moved) << "the change does not move the bounds";
        expectAnswersAsNow(cache, scene);
        expectAnswersAsNow(cache, scene);  // and again once taken anew
    }
}
