#include "app/checks/tap_check.h"

#include <array>
#include <cmath>
#include <algorithm>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/pointer_input.h"
#include "platform/display/stage.h"

namespace app {

namespace {

// Points across the box on a grid of 5 x 5, the middle first, then outwards.
std::vector<std::array<double, 2>> tapPoints(const layout::Box& box) {
    constexpr int kSteps = 5;
    std::vector<std::array<double, 2>> points;
    points.push_back({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    for (int ring = 1; ring <= kSteps / 2; ++ring)
        for (int row = -ring; row <= ring; ++row)
            for (int column = -ring; column <= ring; ++column) {
                if (std::max(std::abs(row), std::abs(column)) != ring) continue;
                const double fx = 0.5 + column / double(kSteps), fy = 0.5 + row / double(kSteps);
                points.push_back({box.left + box.width() * fx, box.top + box.height() * fy});
            }
    return points;
}

bool holds(const platform::DisplayObject& outer, const platform::DisplayObject* inner) {
    for (const platform::DisplayObject* o = inner; o; o = o->parentPointer())
        if (o == &outer) return true;
    return false;
}

}  // namespace

std::optional<TapMiss> tapControl(platform::Stage& stage, const platform::DisplayObject& control,
                                  const layout::Box& box) {
    if (box.empty()) return std::nullopt;
    std::optional<TapMiss> first;
    for (const auto& [x, y] : tapPoints(box)) {
        if (!control.hitTestPoint(x, y, true)) continue;
        const platform::Ref<platform::InteractiveObject> target = stage.pointerInput().findTarget(x, y);
        if (holds(control, target.get())) return std::nullopt;
        if (!first) first = TapMiss{x, y, target.get()};
    }
    return first;
}

std::string unseenAt(const platform::DisplayObject& object, double x, double y) {
    double alpha = 1;
    for (const platform::DisplayObject* o = &object; o; o = o->parentPointer()) {
        if (!o->visible()) return "hidden";
        alpha *= o->alpha();
        if (o->scaleX() == 0 || o->scaleY() == 0) return "at zero scale";
        if (const auto mask = o->mask(); mask && mask->isOnStage() && !mask->hitTestPoint(x, y, true))
            return "masked out";
    }
    return alpha <= 0 ? "at alpha 0" : "";
}

}  // namespace app
