#pragma once
// Connector: a clip that visibly links two display objects. Every frame it places itself at
// the first, turns towards the second and redraws itself to the distance between them; the
// subclasses differ only in how they draw along their positive x axis.

#include <cmath>

#include "misc/entity.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"

namespace misc {

class Connector : public Entity {
public:
    platform::Ref<platform::DisplayObject> from;
    platform::Ref<platform::DisplayObject> to;
    platform::Point localPoint1;
    platform::Point localPoint2;
    platform::Point point1;
    platform::Point point2;
    double length = std::nan("");

    void create() override;
    void handleEnterFrame(platform::Event& event);
    virtual void render() {}
    std::string className() const override { return "misc.Connector"; }
};

class ConnectorLine : public Connector {
public:
    double thickness = 2;
    double color = 0x888888;
    void render() override;
    std::string className() const override { return "misc.ConnectorLine"; }
};

class ConnectorStretch : public Connector {
public:
    void render() override;
    std::string className() const override { return "misc.ConnectorStretch"; }
};

class ConnectorMask : public Connector {
public:
    ConnectorMask();
    platform::Ref<platform::Sprite> m;
    void render() override;
    std::string className() const override { return "misc.ConnectorMask"; }
};

}  // namespace misc
