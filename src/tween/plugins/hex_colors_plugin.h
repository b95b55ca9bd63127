#pragma once
// "hexColors": {"property": 0xRRGGBB}: each colour property moves channel by channel (red,
// green, blue) instead of as one number. Channels are not clamped.

#include <cstdint>
#include <vector>

#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class HexColorsPlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    HexColorsPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void setChangeFactor(double factor) override;
    void killProps(const PropertyLookup& lookup) override;
    void initColor(const platform::Ref<platform::Object>& object, const std::string& propName, std::uint32_t start,
                   std::uint32_t end);

    struct ColorEntry {
        platform::Ref<platform::Object> object;
        platform::ResolvedProperty property;
        double redStart, redChange, greenStart, greenChange, blueStart, blueChange;
    };
    std::vector<ColorEntry> _colors;
};

}  // namespace tween::plugins
