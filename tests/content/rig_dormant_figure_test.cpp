// Rigs that no drawing drives: a dormant rider placed as a drawing stands at a named frame, with
// a loose motorcycle that closing joints hold at the seat and the hand, a case held on a joint,
// and a leg pinned to the ground by a joint with an empty target.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "content/content_error.h"
#include "rig_test_support.h"

namespace {

using nlohmann::json;

// Torso from (0, 0) up to (0, -30); upper arm along +x to (20, -30), forearm down to the hand at
// (20, -10); the motorcycle's art (20 x 20) is placed 40 x 20 around (10, -2), so the seat (the
// torso's start) and the hand both lie on it.
json riderSource() {
    return json::parse(R"({
      "symbol": "Rider", "prefix": "rider", "frames": 8, "dormant": true,
      "placedAs": {"animation": "RiderIdle", "frame": 4},
      "labels": {"Ring": 6},
      "bodyArt": {"boxDynX": {"width": 20, "height": 20}, "circleHead": {"width": 20, "height": 20},
                  "motoBody": {"width": 20, "height": 20}, "caseBody": {"width": 10, "height": 8}},
      "bodies": [{"instance": "moto", "class": "motoBody"}, {"instance": "torso", "class": "boxDynX"},
                 {"instance": "armB", "class": "boxDynX"}, {"instance": "armT", "class": "boxDynX"},
                 {"instance": "leg", "class": "boxDynX"}, {"instance": "leg2", "class": "boxDynX"},
                 {"instance": "head", "class": "circleHead"}, {"instance": "caseB", "class": "caseBody"}],
      "joints": [
        {"instance": "neck", "type": "Revolute", "target1Name": "torso", "target2Name": "head"},
        {"instance": "shoulder", "type": "Revolute", "target1Name": "torso", "target2Name": "armB"},
        {"instance": "elbow", "type": "Revolute", "target1Name": "armB", "target2Name": "armT"},
        {"instance": "hip", "type": "Revolute", "target1Name": "leg", "target2Name": "torso", "limits": [-0.5, 0.3]},
        {"instance": "pin2", "type": "Revolute", "target1Name": "leg2", "target2Name": ""},
        {"instance": "hand", "type": "Revolute", "target1Name": "moto", "target2Name": "armT"},
        {"instance": "seat", "type": "Revolute", "target1Name": "torso", "target2Name": "moto"},
        {"instance": "grip", "type": "Weld", "target1Name": "caseB", "target2Name": "armT"}],
      "skeleton": {
        "root": {"body": "torso", "start": [0, 0], "angle": -90, "length": 30, "width": 10},
        "bones": [{"body": "armB", "joint": "shoulder", "at": 1, "angle": 0, "length": 20, "width": 5},
                  {"body": "armT", "joint": "elbow", "at": 1, "angle": 90, "length": 20, "width": 4},
                  {"body": "leg", "joint": "hip", "at": 0, "angle": 90, "length": 25, "width": 6},
                  {"body": "leg2", "joint": "pin2", "parent": "torso", "at": 0, "angle": 100, "length": 25, "width": 6}],
        "head": {"body": "head", "on": "torso", "radius": 8, "joint": "neck"},
        "loose": [{"body": "moto", "point": [10, -2], "size": [40, 20]},
                  {"body": "caseB", "on": "armT", "at": 1, "offset": [0, 6], "joint": "grip"}],
        "closing": {"seat": [{"on": "torso", "at": 0}, {"on": "moto"}],
                    "hand": [{"on": "moto", "point": [5, -8]}, {"on": "armT", "at": 1}]}},
      "colors": {"skin": "#fc9"}, "paint": {"head": "skin"},
      "drawOrder": ["leg", "leg2", "torso", "armB", "armT", "head"],
      "animations": [{"symbol": "RiderIdle", "frames": 8, "step": 2,
                      "poses": [{"frame": 1}, {"frame": 4, "angles": {"leg": 60}, "head": [2, 0]}, {"frame": 8}],
                      "labels": {"Call": 3},
                      "props": [{"name": "phone", "symbol": "PhoneArt", "follows": "leg", "at": 1, "offset": [0, 2],
                                 "from": 3, "to": 5},
                                {"name": "shadow", "symbol": "ShadowArt", "follows": "torso", "at": 0, "behind": true}]}],
      "children": [{"name": "mainAnim", "symbol": "RiderIdle"},
                   {"name": "headArea", "symbol": "HeadAreaArt", "follows": "head", "visible": false}]
    })");
}

std::map<std::string, json> placedByName(const json& generated) {
    std::map<std::string, json> placed;
    for (const auto& layer : generated["symbols"]["Rider"]["layers"])
        for (const auto& element : layer["keyframes"][0]["elements"]) placed[element.value("name", "")] = element;
    return placed;
}

void expectAt(const json& element, double x, double y, const std::string& what) {
    EXPECT_NEAR(element.value("x", 0.0), x, 0.01) << what;
    EXPECT_NEAR(element.value("y", 0.0), y, 0.01) << what;
}

std::string failureOf(const json& source) {
    try {
        rig_test::generate(source);
    } catch (const content::ContentError& error) {
        return error.what();
    }
    return "";
}

TEST(DormantRig, BodiesStandAsTheNamedDrawingFrameDrawsThem) {
    json generated = rig_test::generate(riderSource());
    const json& rig = generated["symbols"]["Rider"];
    auto placed = placedByName(generated);
    // Frame 4 turns the thigh to 60 degrees and moves the head 2 px right of its rest place.
    EXPECT_NEAR(placed["leg"].value("rotation", 0.0), 60, 1e-9);
    expectAt(placed["leg"], 12.5 * std::cos(std::numbers::pi / 3), 12.5 * std::sin(std::numbers::pi / 3), "thigh");
    expectAt(placed["head"], 2, -38, "head");
    expectAt(placed["headArea"], 2, -38, "head area over the placed head");
    EXPECT_FALSE(placed["headArea"]["visible"]);
    // No pins: bodies, joints, plain children and followers, each on one keyframe for all 8 frames.
    EXPECT_EQ(rig["frames"], 8);
    EXPECT_EQ(rig["labels"]["Ring"], 6);
    for (const auto& layer : rig["layers"]) {
        EXPECT_NE(layer["name"], "pins");
        EXPECT_EQ(layer["keyframes"].size(), 1u) << layer["name"];
    }
    // The drawing it stands as is still written for the level to play.
    EXPECT_EQ(generated["symbols"]["RiderIdle"]["frames"], 8);
}

TEST(DormantRig, LooseBodiesClosingJointsAndEmptyTargetsStandWhereTheirBodiesMeet) {
    auto placed = placedByName(rig_test::generate(riderSource()));
    const struct {
        const char* name;
        double x, y;
    } expected[] = {
        {"moto", 10, -2},   // at its point, scaled from its art to its size
        {"seat", 0, 0},     // the torso's start, on the motorcycle
        {"hand", 20, -10},  // the forearm's end, at the named point of the motorcycle
        {"caseB", 20, -4},  // 6 px below the hand it hangs on
        {"grip", 20, -10},  // the weld at the hand
        {"pin2", 0, 0},     // where the second leg hangs, not the leg's middle
    };
    for (const auto& e : expected) expectAt(placed[e.name], e.x, e.y, e.name);
    EXPECT_EQ(placed["moto"]["scaleX"], 2);
    EXPECT_EQ(placed["moto"]["scaleY"], 1);
    EXPECT_FALSE(placed["caseB"].contains("scaleX"));
}

TEST(DormantRig, RefusesLooseBodiesAndClosingJointsThatDoNotMeet) {
    const struct {
        const char* why;
        const char* pointer;
        const char* value;
        const char* message;
    } cases[] = {
        {"the hand's named point is off the forearm's end", "/skeleton/closing/hand/0/point", "[5, -2]", "px apart"},
        {"the seat at the torso's top, off the motorcycle", "/skeleton/closing/seat/0/at", "1",
         "does not lie on \"moto\""},
        {"a point outside the motorcycle's art", "/skeleton/closing/hand/0/point", "[15, -8]", "outside its art"},
        {"ends on bodies the joint does not join", "/skeleton/closing/hand/1/on", "\"armB\"", "not its ends' bodies"},
        {"a closing joint that is a weld", "/joints/5/type", "\"Weld\"", "not a revolute joint"},
        {"neither end names its point", "/skeleton/closing/hand", R"([{"on": "moto"}, {"on": "moto"}])",
         "must name its point"},
        {"a loose body held by a joint of other bodies", "/skeleton/loose/1/joint", "\"elbow\"",
         "is not a revolute joint or weld of \"caseB\""},
        {"a loose body without an art size", "/bodies/0/class", "\"motoOther\"", "no art size for class \"motoOther\""},
        {"a loose body placed twice", "/skeleton/loose/1/body", "\"moto\"", "placed twice"},
        {"a placing frame beyond the drawing", "/placedAs/frame", "9", "has 8 frames, not 9"},
        {"a placing drawing that is not written", "/placedAs/animation", "\"RiderRun\"", "no animation \"RiderRun\""},
        {"a label beyond the timeline", "/labels/Ring", "9", "expected an integer"},
    };
    for (const auto& c : cases) {
        json source = riderSource();
        source[json::json_pointer(c.pointer)] = json::parse(c.value);
        std::string failure = failureOf(source);
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.why << ": " << failure;
    }
    json driven = riderSource();
    driven["drawing"] = "RiderIdle";
    EXPECT_NE(failureOf(driven).find("placed by `placeAt`"), std::string::npos) << failureOf(driven);
}

// A prop shows only over its frames, at its bone point moved by its offset in the bone's frame.
TEST(DormantRig, AnimationPropsFollowTheirBoneOverTheirFrames) {
    json drawing = rig_test::generate(riderSource())["symbols"]["RiderIdle"];
    EXPECT_EQ(drawing["labels"]["Call"], 3);
    EXPECT_EQ(drawing["layers"][0]["name"], "shadow");  // behind the figure
    EXPECT_EQ(drawing["layers"][0]["keyframes"].size(), 1u);  // shown throughout, never moving
    const json* layer = nullptr;
    for (const auto& candidate : drawing["layers"])
        if (candidate["name"] == "phone") layer = &candidate;
    ASSERT_TRUE(layer);
    const auto& keyframes = (*layer)["keyframes"];
    ASSERT_GE(keyframes.size(), 3u);
    EXPECT_EQ(keyframes.front()["frame"], 1);
    EXPECT_TRUE(keyframes.front()["elements"].empty());
    EXPECT_EQ(keyframes.back()["frame"], 6);
    EXPECT_TRUE(keyframes.back()["elements"].empty());
    // At frame 4 the thigh points at 60 degrees from (0, 0): its end, then 2 px across the bone.
    for (const auto& keyframe : keyframes) {
        if (keyframe["frame"] != 4) continue;
        const double a = std::numbers::pi / 3;
        expectAt(keyframe["elements"][0], 25 * std::cos(a) - 2 * std::sin(a), 25 * std::sin(a) + 2 * std::cos(a), "phone");
        EXPECT_NEAR(keyframe["elements"][0].value("rotation", 0.0), 60, 1e-9);
        return;
    }
    ADD_FAILURE() << "no keyframe at frame 4";
}

// A drawing that drives a rig may not pull a closing joint's ends apart on any frame.
TEST(DormantRig, ADrivenDrawingKeepsClosingJointsTogether) {
    json source = riderSource();
    source.erase("placedAs");
    source["dormant"] = false;
    source["drawing"] = "RiderIdle";
    source["children"].push_back({{"name", "drawn"}, {"symbol", "RiderIdle"}});
    source["animations"][0]["poses"][1]["angles"] = {{"armT", 120}};
    source["joints"].push_back({{"instance", "pinArm"}, {"type", "Mouse"}, {"target1Name", "armT"},
                                {"differs", {{"tweened", true}}}});
    std::string failure = failureOf(source);
    EXPECT_NE(failure.find("frame 2 of \"RiderIdle\": its ends on \"moto\" and \"armT\""), std::string::npos) << failure;
}

}  // namespace
