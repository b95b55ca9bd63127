// The rig generator's forms for the sniper missions' figures: dormant ragdolls in two poses,
// bodies that revolute joints carry between pinned ones, and a body pinned to the ground.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/content_error.h"
#include "content/json_text.h"
#include "content/rig/rig_generator.h"
#include "content/rig/rig_source.h"
#include "rig_test_support.h"

namespace {

using nlohmann::json;

using rig_test::readText;

using rig_test::generate;

// A torso with an arm and a head, in a standing pose and (suffix "Bent") bent over at frame 10.
json twoPoseRig() {
    return json::parse(R"({
      "symbol": "TwoPoseRig", "prefix": "twoPose", "frames": 10, "dormant": true,
      "sets": [{"suffix": "Bent", "placeAt": 10}],
      "bodyArt": {"boxDynX": {"width": 20, "height": 20}, "circleHead": {"width": 20, "height": 20}},
      "bodies": [{"instance": "torso", "class": "boxDynX"}, {"instance": "arm", "class": "boxDynX"},
                 {"instance": "head", "class": "circleHead"},
                 {"instance": "torsoBent", "class": "boxDynX"}, {"instance": "armBent", "class": "boxDynX"},
                 {"instance": "headBent", "class": "circleHead"}],
      "joints": [
        {"instance": "shoulder", "type": "Revolute", "target1Name": "torso", "target2Name": "arm", "limits": [-0.1, 0.1]},
        {"instance": "neck", "type": "Revolute", "target1Name": "torso", "target2Name": "head"},
        {"instance": "shoulderBent", "type": "Revolute", "target1Name": "armBent", "target2Name": "torsoBent"},
        {"instance": "neckBent", "type": "Revolute", "target1Name": "headBent", "target2Name": "torsoBent"},
        {"instance": "waist", "type": "Revolute", "target1Name": "torso", "target2Name": ""}],
      "skeleton": {
        "root": {"body": "torso", "start": [0, 0], "angle": -90, "length": 30, "width": 20},
        "bones": [{"body": "arm", "joint": "shoulder", "at": 1, "angle": 90, "length": 20, "width": 6}],
        "head": {"body": "head", "on": "torso", "radius": 8, "joint": "neck"},
        "pins": {"waist": 0}},
      "colors": {"skin": "#fc9"}, "paint": {"head": "skin"},
      "drawOrder": ["torso", "arm", "head"],
      "animations": [{"symbol": "TwoPoseDrawing", "frames": 10, "step": 3,
                      "poses": [{"frame": 1}, {"frame": 10, "angles": {"torso": 0, "arm": 0}}]}],
      "drawing": "TwoPoseDrawing",
      "children": [{"name": "mainAnim", "symbol": "TwoPoseDrawing"}]
    })");
}

json element(const json& rig, int layer, const std::string& name) {
    for (const auto& e : rig["symbols"]["TwoPoseRig"]["layers"][layer]["keyframes"][0]["elements"])
        if (e["name"] == name) return e;
    return json();
}

TEST(SniperRigs, ASecondPoseStandsWhereTheDrawingIsAtItsFrame) {
    json rig = generate(twoPoseRig());
    // Standing: the torso points up from (0, 0); bent at frame 10 it points right.
    EXPECT_EQ(element(rig, 1, "torso")["y"], -15.0);
    EXPECT_EQ(element(rig, 1, "torso")["x"], 0.0);
    EXPECT_EQ(element(rig, 1, "torsoBent")["x"], 15.0);
    EXPECT_EQ(element(rig, 1, "torsoBent")["y"], 0.0);
    EXPECT_EQ(element(rig, 1, "headBent")["x"], 38.0);
    // The set's joints join where the skeleton joins in that pose, whatever the order of targets.
    EXPECT_EQ(element(rig, 2, "shoulderBent")["x"], 30.0);
    EXPECT_EQ(element(rig, 2, "neckBent")["x"], 30.0);
    EXPECT_EQ(element(rig, 2, "shoulder")["y"], -30.0);
    // The ground pin holds the torso where its table puts it.
    EXPECT_EQ(element(rig, 2, "waist")["y"], 0.0);
}

TEST(SniperRigs, RefusesSetsAndPinsThatDoNotFit) {
    struct Bad {
        const char* why;
        const char* pointer;
        const char* value;
        const char* message;
    };
    const Bad cases[] = {
        {"a set body missing from the table", "/bodies/5/instance", "\"headOther\"", "\"headBent\" of the set"},
        {"a set joint across two sets", "/joints/2/target2Name", "\"torso\"", "does not join two bodies of one set"},
        {"a dormant rig that bends past a limit is fine, a pinned one is not", "/dormant", "false",
         "outside its limits"},
        {"a pin on a joint with two bodies", "/skeleton/pins", R"({"shoulder": 0})", "not a Mouse joint"},
    };
    for (const auto& c : cases) {
        json source = twoPoseRig();
        source[json::json_pointer(c.pointer)] = json::parse(c.value);
        try {
            generate(source);
            ADD_FAILURE() << c.why << ": generated";
        } catch (const content::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.why << ": " << error.what();
        }
    }
}

}  // namespace
