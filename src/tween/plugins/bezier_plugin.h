#pragma once
// "bezier": moves properties (typically x and y) along a chain of quadratic curves through the
// midpoints of the given control points; "orientToBezier" turns the target along the path.
// "bezierThrough" (BezierThroughPlugin) passes through every given point instead.

#include <string>
#include <vector>

#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class BezierPlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    static constexpr double _RAD2DEG = 57.29577951308232;

    struct Segment {
        double start, control, end;
    };
    using SegmentLists = NameMap<std::vector<Segment>>;
    // Horizontal and vertical position names, the rotation name, degrees to add, look-ahead.
    struct OrientEntry {
        std::string x, y, rotation;
        double addDegrees = 0;
        double lookAhead = 0.01;
    };

    BezierPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void setChangeFactor(double factor) override;
    void killProps(const PropertyLookup& lookup) override;
    void init(Tween& tween, const platform::Ref<platform::Array>& points, bool through);
    // Segments of each property's list of values.
    static SegmentLists parseBeziers(const NameMap<std::vector<double>>& props, bool through = false);

    bool _orient = false;
    platform::Ref<platform::Object> _target;
    std::vector<OrientEntry> _orientData;
    platform::Ref<platform::PlainObject> _future = platform::make<platform::PlainObject>();
    SegmentLists _beziers;
};

class BezierThroughPlugin : public BezierPlugin {
public:
    static constexpr double API = 1.0;
    BezierThroughPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
};

}  // namespace tween::plugins
