// Rigs whose joints are not all skeleton hinges: ropes from fixed points, their locators, pins
// placed by hand and a hinge that finds its bodies under its clip (the saw-table captive).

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

// These tests run on the rig source in the tree, so moving its bones or anchors changes the
// numbers expected below.
const std::string kSource = std::string(MARKSMAN_SOURCE_DIR) + "/tools/rigs/symbol1_817.json";

// Parses the file anew on each call, so a caller may edit its copy freely.
json source() { return json::parse(readText(kSource)); }

// Gives the message of a ContentError raised by parsing or by generating, and an empty string when
// both succeed. An exception of another type passes through and fails the test.
std::string failureOf(const json& changed) {
    try {
        content::rig::generateRig(content::rig::parseRigSource(changed));
    } catch (const content::ContentError& error) {
        return error.what();
    }
    return "";
}

// Searches the first keyframe of each layer and gives a null value when no element has the name.
json placedJoint(const json& generated, const std::string& name) {
    for (const auto& layer : generated["symbols"]["Tamsel2CS6_fla::Symbol1_817"]["layers"])
        for (const auto& element : layer["keyframes"][0]["elements"])
            if (element.value("name", "") == name) return element;
    return json();
}

}  // namespace

TEST(RigAnchors, RopesLocatorsAndPinsStandWhereTheirAnchorsSay) {
    json generated = json::parse(content::rig::generateRig(content::rig::parseRigSource(source())).dump());
    struct Row {
        const char* joint;
        // For jRope1, half of 24 is 12, and going left from -20 gives x = -32.
        double x, y;
    } rows[] = {
        {"jMouseAnim1", -32, -60},  // a fixed point
        {"jRope1", -32, 0},         // half way along the thigh (from the hip at -20, 24 long, pointing left)
        {"jMouseBodyB", -7, 0},     // half way along the lower torso
    };
    for (const Row& row : rows) {
        json element = placedJoint(generated, row.joint);
        // Stops here with the joint's name, since reading a number from a null element would
        // throw.
        ASSERT_FALSE(element.is_null()) << row.joint;
        EXPECT_DOUBLE_EQ(element["x"].get<double>(), row.x) << row.joint;
        // A coordinate must be written even when it is 0, as for jRope1: a missing key would throw
        // here.
        EXPECT_DOUBLE_EQ(element["y"].get<double>(), row.y) << row.joint;
    }
    EXPECT_FALSE(generated["symbols"].contains("captive10Limb_bodyB")) << "without a drawing the bodies are the figure";
}

TEST(RigAnchors, SourcesThatCannotBePlacedAreRefused) {
    struct Row {
        const char* why;
        void (*change)(json&);
        const char* message;
    } rows[] = {
        {"a rope without an anchor", [](json& s) { s["skeleton"]["anchors"].erase("jMouseAnim2"); }, "has no anchor"},
        {"an anchor on no body", [](json& s) { s["skeleton"]["anchors"]["jRope1"]["on"] = "tail"; }, "not a bone or the head"},
        {"an anchor for no joint", [](json& s) { s["skeleton"]["anchors"]["jGhost"] = {{"point", {0, 0}}}; },
         "not a joint of the joint table"},
        {"a point and a body at once", [](json& s) { s["skeleton"]["anchors"]["jRope1"]["point"] = {0, 0}; }, "not both"},
        {"a parent that its joint does not join",
         [](json& s) {
             // Joints are an array, so the one to change is found by its instance name.
             for (auto& joint : s["joints"])
                 if (joint["instance"] == "__id220_") joint["target1Name"] = "armT1";
         },
         "names \"armT1\""},
    };
    for (const Row& row : rows) {
        // Each row starts from an unchanged source, so its message comes from its own change
        // alone.
        json changed = source();
        row.change(changed);
        // An accepted source gives an empty string, in which no message is found, so it fails too.
        EXPECT_NE(failureOf(changed).find(row.message), std::string::npos) << row.why << ": " << failureOf(changed);
    }
}
