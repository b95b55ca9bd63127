#pragma once
// Colour-transform plug-ins. "tint": tints a display object towards a 24-bit colour (null: back
// to no tint); "removeTint": true removes a tint; "colorTransform": tweens towards a transform
// described by a colour with a tint amount, an exposure, a brightness, or the transform's own
// multipliers and offsets. All three overwrite under the one name "tint"; none of them changes
// the object's transparency unless asked to by "alphaMultiplier" or "alphaOffset".

#include <vector>

#include "platform/core/color_transform.h"
#include "platform/display/display_object.h"
#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class TintPlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    // The fields of a colour transform, in the order the plug-in knows them.
    static constexpr const char* _props[8] = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
                                              "redOffset",     "greenOffset",     "blueOffset",     "alphaOffset"};
    static double platform::ColorTransform::*const fields[8];
    // The field of that name, or null.
    static double platform::ColorTransform::*fieldNamed(std::string_view name);

    TintPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void setChangeFactor(double factor) override;
    // One tween per field whose start and end differ.
    void init(const platform::ColorTransform& start, const platform::ColorTransform& end);

    // The display object whose colour transform is read and written.
    platform::Ref<platform::DisplayObject> _transform;
    struct FieldTween {
        double platform::ColorTransform::*field;
        double start;
        double change;
    };
    std::vector<FieldTween> _fieldTweens;
};

class RemoveTintPlugin : public TintPlugin {
public:
    static constexpr double API = 1.0;
    RemoveTintPlugin() { propName = "removeTint"; }
};

class ColorTransformPlugin : public TintPlugin {
public:
    static constexpr double API = 1.0;
    ColorTransformPlugin() { propName = "colorTransform"; }
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
};

}  // namespace tween::plugins
