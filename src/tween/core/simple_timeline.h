#pragma once
// A timeline that keeps its children in a doubly linked list (render order) and renders them
// against its own time. Only the two root timelines of the engine exist.

#include "tween/core/tween_core.h"

namespace tween::core {

class SimpleTimeline : public TweenCore {
public:
    explicit SimpleTimeline(platform::Ref<platform::PlainObject> vars = nullptr);
    std::string className() const override { return "SimpleTimeline"; }

    // Appends the tween at the tail, starting at `time` plus its delay.
    platform::Ref<TweenCore> insert(platform::Ref<TweenCore> tween, double time = 0);
    void remove(platform::Ref<TweenCore> tween, bool skipDisable = false);
    void renderTime(double time, bool suppressEvents = false, bool force = false) override;
    double rawTime() const { return cachedTotalTime; }

    bool autoRemoveChildren = false;
    platform::Ref<TweenCore> _firstChild;
    TweenCore* _lastChild = nullptr;
};

}  // namespace tween::core
