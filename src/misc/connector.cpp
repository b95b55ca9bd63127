/*
 * On each frame, brings both linked points into the parent's coordinates, derives position, length
 * and angle from them, and then has the subclass draw itself.
 */
#include "misc/connector.h"

#include "misc/util.h"
#include "platform/core/class_registry.h"
#include "platform/core/value.h"
#include "platform/display/stage.h"

namespace misc {

using platform::Point;

namespace {
const platform::RegisterClass<ConnectorLine> registerLine("misc.ConnectorLine");
const platform::RegisterClass<ConnectorStretch> registerStretch("misc.ConnectorStretch");
const platform::RegisterClass<ConnectorMask> registerMask("misc.ConnectorMask");
}  // namespace

void Connector::create() {
    Entity::create();
    listenWhileVisible(stagePointer(), platform::Event::ENTER_FRAME, platform::listener(this, &Connector::handleEnterFrame),
                       false, -1000);
}

void Connector::handleEnterFrame(platform::Event&) {
    platform::DisplayObjectContainer* parent = parentPointer();
    if (!parent) return;
    // An end without an object keeps its point, so point1 or point2 can be set directly to pin
    // that end.
    if (from) point1 = Util::localizePoint(*parent, *from, localPoint1);
    if (to) point2 = Util::localizePoint(*parent, *to, localPoint2);
    setPos(point1);
    // Measured from the clip's own position, so setPos has to come first. Coinciding points give
    // length 0 and angle 0.
    const double dx = point2.x - x(), dy = point2.y - y();
    length = std::sqrt(dx * dx + dy * dy);
    setRotation(std::atan2(dy, dx) * Util::R2D);
    render();
}

void ConnectorLine::render() {
    graphics().clear();
    graphics().lineStyle(thickness, platform::toUint32(color), 1);
    graphics().moveTo(0, 0);
    graphics().lineTo(length, 0);
}

void ConnectorStretch::render() {
    // The rotation is taken off while the width is set, so that length applies along the clip's
    // own x axis.
    const double turned = rotation();
    setRotation(0);
    setWidth(length);
    setRotation(turned);
}

ConnectorMask::ConnectorMask() : m(platform::make<platform::Sprite>()) {
    addChild(m);
    setMask(m);
}

void ConnectorMask::render() {
    m->graphics().clear();
    m->graphics().beginFill(0xFFFFFF, 1);
    // Reaches 5000 to either side of the axis, so the mask trims by length and hardly by height.
    m->graphics().drawRect(0, -5000, length, 10000);
    m->graphics().endFill();
}

}  // namespace misc
