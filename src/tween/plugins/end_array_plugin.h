#pragma once
// "endArray": the target is an array of numbers; every element moves to the element at the same
// index of the end array. Elements that do not change, or have no start value, are never written.

#include <cstdint>
#include <vector>

#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

struct ArrayTweenInfo {
    ArrayTweenInfo(std::uint32_t index, double start, double change) : index(index), start(start), change(change) {}
    std::uint32_t index;
    double start;
    double change;
};

class EndArrayPlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    EndArrayPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void setChangeFactor(double factor) override;
    void init(const platform::Ref<platform::Array>& start, const platform::Ref<platform::Array>& end);

    platform::Ref<platform::Array> _a;
    std::vector<ArrayTweenInfo> _info;
};

}  // namespace tween::plugins
