// The physical scene of level 16: the values its constructor gives the 24 placed body and joint
// clips (the car pieces "rect0" .. "rect7" keep the defaults). The unnamed clips carry the
// authoring tool's automatic names in the layout.
#include "levels/level16_scene.h"

#include "objects/placed_parameters.h"

namespace levels::level16 {

namespace {

using objects::configureBodyChild;
using objects::configureJointChild;

// The leg and static boxes A and B form a group of their own (category and mask 0x1111); the
// car's base and static box C meet everything (category 0x0001, mask 0xFFFF).
void staticBody(Level16& level, std::string_view name, const char* category, const char* mask) {
    configureBodyChild(level, name, {{"categoryBits", category}, {"maskBits", mask}, {"type", "Static"}});
}

void sensor(Level16& level, std::string_view name) {
    configureBodyChild(level, name,
                       {{"categoryBits", "0x0001"}, {"isSensor", true}, {"maskBits", "0xFFFF"}, {"type", "Static"}});
}

void hinge(Level16& level, std::string_view name, const char* first, const char* second) {
    configureJointChild(level, name, {{"target1Name", first}, {"target2Name", second}, {"type", "Revolute"}});
}

void weld(Level16& level, std::string_view name, const char* first) {
    configureJointChild(level, name, {{"target1Name", first}, {"target2Name", "rectBase"}, {"type", "Weld"}});
}

void spring(Level16& level, std::string_view name, const char* piece) {
    configureJointChild(level, name, {{"collideConnected", true}, {"target2Name", piece}, {"type", "Line"}});
}

}  // namespace

void applySceneParameters(Level16& level) {
    sensor(level, kSensor1);
    sensor(level, kSensor2);
    staticBody(level, "rectBase", "0x0001", "0xFFFF");
    staticBody(level, "billboardLeg", "0x1111", "0x1111");
    staticBody(level, kStaticA, "0x1111", "0x1111");
    hinge(level, "__id959_", "rect1", "rect2");
    hinge(level, "__id960_", "rect2", "rect3");
    spring(level, "__id961_", "rect1");
    spring(level, "__id962_", "rect2");
    spring(level, "__id963_", "rect3");
    weld(level, "__id964_", "rect0");
    spring(level, "__id965_", "rect4");
    hinge(level, "__id966_", "rect3", "rect4");
    hinge(level, "__id967_", "rect4", "rect5");
    spring(level, "__id968_", "rect5");
    hinge(level, "__id969_", "rect5", "rect6");
    spring(level, "__id970_", "rect6");
    hinge(level, "__id971_", "rect6", "rect7");
    weld(level, "__id972_", "rect7");
    staticBody(level, kStaticB, "0x1111", "0x1111");
    staticBody(level, kStaticC, "0x0001", "0xFFFF");
    configureJointChild(level, kBoardHinge,
                        {{"enableLimit", true},
                         {"target1Name", "billboardMain"},
                         {"target2Name", "billboardLeg"},
                         {"type", "Revolute"}});
    configureBodyChild(level, "billboardBoard", {{"reportBeginContact", true}, {"type", "Dynamic"}});
    hinge(level, "__id976_", "rect0", "rect1");
}

}  // namespace levels::level16
