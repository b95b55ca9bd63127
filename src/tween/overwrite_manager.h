#pragma once
// The overwrite rules: when a new tween of an object starts while older tweens of the same
// object run, decide which of the older tweens, or which of their properties, stop. Mode 1 is
// applied when a tween is made and mode 0 does nothing (see Tween); modes 2 to 5 act here, at
// the new tween's first render.

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "tween/core/prop_tween.h"
#include "tween/property_lookup.h"

namespace tween {

class Tween;
namespace core {
class TweenCore;
}

class OverwriteManager {
public:
    static constexpr double version = 6.1;
    static constexpr std::int32_t NONE = 0;
    static constexpr std::int32_t ALL_IMMEDIATE = 1;
    static constexpr std::int32_t AUTO = 2;
    static constexpr std::int32_t CONCURRENT = 3;
    static constexpr std::int32_t ALL_ONSTART = 4;
    static constexpr std::int32_t PREEXISTING = 5;

    // The mode for tweens without an "overwrite" key; 0 until init.
    static std::int32_t mode;
    static bool enabled;

    // Enables the manager with a default mode and returns it.
    static std::int32_t init(std::int32_t defaultMode = AUTO);
    // Applies mode 2 to 5 for `tween`, whose properties are `properties`, against the other
    // tweens of its target (in creation order). True when disabling or trimming another tween
    // changed values through a plug-in.
    static bool manageOverwrites(Tween& tween, const NameMap<platform::Ref<core::PropTween>>& properties,
                                 const std::vector<platform::Ref<Tween>>& targetTweens, std::int32_t mode);
    // The tween or one of its ancestor timelines is paused.
    static bool getGlobalPaused(const core::TweenCore* tween);
};

}  // namespace tween
