#include "levels/drawn_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace levels {

namespace {

std::string limbName(const std::string& body, const std::string& suffix) {
    if (!suffix.empty() && body.size() > suffix.size() && body.ends_with(suffix))
        return body.substr(0, body.size() - suffix.size());
    return body;
}

// A point of `from`'s own space in `to`'s.
platform::Point carried(const platform::DisplayObject& from, const platform::DisplayObject& to, platform::Point p) {
    return to.globalToLocal(from.localToGlobal(p));
}

}  // namespace

void takeDrawnPose(const std::vector<platform::Ref<kit::BodyShape>>& bodies,
                   const platform::DisplayObjectContainer& drawing, const std::string& suffix) {
    std::vector<std::pair<int, platform::Ref<kit::BodyShape>>> stacked;  // drawing's depth, body
    std::vector<int> depths;                                              // the bodies' own depths
    platform::DisplayObjectContainer* holder = nullptr;  // where the bodies are stacked
    for (const auto& body : bodies) {
        auto* parent = body ? body->parentPointer() : nullptr;
        auto limb = body ? drawing.getChildByName(limbName(body->name(), suffix)) : nullptr;
        if (!parent || !limb) continue;
        // The limb's middle: the centre of its drawing in its own space (a limb is drawn from its
        // joint along +x, the head around its centre), as the body is centred on its shape.
        const platform::Rectangle own = limb->getBounds(limb.get());
        const platform::Point middle = carried(*limb, *parent, {own.x + own.width / 2, own.y + own.height / 2});
        const platform::Point origin = carried(*limb, *parent, {0, 0});
        const platform::Point along = carried(*limb, *parent, {1, 0});
        body->setX(middle.x);
        body->setY(middle.y);
        body->setRotation(std::atan2(along.y - origin.y, along.x - origin.x) * 180 / std::numbers::pi);
        body->syncTransform();
        if (holder && holder != parent) continue;  // stacking is among one holder's children
        holder = parent;
        stacked.emplace_back(drawing.getChildIndex(limb), body);
        depths.push_back(holder->getChildIndex(body));
    }
    if (!holder) return;
    std::sort(depths.begin(), depths.end());
    std::stable_sort(stacked.begin(), stacked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < stacked.size(); ++i) holder->setChildIndex(stacked[i].second, depths[i]);
}

}  // namespace levels
