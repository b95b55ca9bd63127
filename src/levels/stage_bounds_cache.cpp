#include "levels/stage_bounds_cache.h"

#include "platform/display/display_object_container.h"
#include "platform/display/stage.h"

namespace levels {

const StageBoundsCache::Placed& StageBoundsCache::of(const platform::DisplayObject& object) {
    if (!holds(object)) take(object);
    return placed_;
}

bool StageBoundsCache::hit(const Placed& a, StageBoundsCache& bBounds, const platform::DisplayObject& b) {
    if (!a.stage) return false;
    const Placed& second = bBounds.of(b);
    if (a.stage != second.stage) return false;
    return a.bounds.intersects(second.bounds);
}

bool StageBoundsCache::holds(const platform::DisplayObject& object) const {
    // What moves most often first: the object itself and its ancestors.
    return subtree_.rootHolds(object) && ancestors_.holds(object.parentPointer()) && subtree_.holds(object);
}

void StageBoundsCache::take(const platform::DisplayObject& object) {
    // Exactly what hitTestObject asks.
    placed_.stage = object.stagePointer();
    placed_.bounds = placed_.stage ? object.getBounds(placed_.stage) : platform::Rectangle();
    subtree_.forget();
    ancestors_.forget();
    // Kept only where the parent chain itself reaches that stage (an object being built finds
    // its stage through the parent building it) and the object is not the stage.
    if (!placed_.stage || object.asStage()) return;
    if (ancestors_.record(object.parentPointer()) == placed_.stage) subtree_.record(object);
    else ancestors_.forget();
}

}  // namespace levels
