#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "content/content_error.h"
#include "content/json_text.h"
#include "content/package_reader.h"
#include "content/rig/rig_generator.h"
#include "content/rig/rig_source.h"
#include "rig_test_support.h"

namespace {

using nlohmann::json;

using rig_test::readText;

using rig_test::generate;

// The content rectangle of a symbol's first-frame art (without strokes), as body clips measure it.
struct Bounds {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    void add(double x, double y) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
};
Bounds artBounds(const content::SymbolRecord& symbol) {
    Bounds bounds;
    for (const auto& layer : symbol.layers) {
        if (layer.keyframes.empty() || layer.keyframes.front().frame != 1) continue;
        for (const auto& element : layer.keyframes.front().elements) {
            auto add = [&](double x, double y) { bounds.add(element.x + x * element.scaleX, element.y + y * element.scaleY); };
            for (const auto& art : element.art) {
                const auto& n = art.numbers;
                switch (art.kind) {
                    case content::ArtPrimitive::Kind::Circle: add(n[0] - n[2], n[1] - n[2]), add(n[0] + n[2], n[1] + n[2]); break;
                    case content::ArtPrimitive::Kind::Rect:
                    case content::ArtPrimitive::Kind::RoundRect:
                    case content::ArtPrimitive::Kind::Ellipse: add(n[0], n[1]), add(n[0] + n[2], n[1] + n[3]); break;
                    case content::ArtPrimitive::Kind::Polygon:
                        for (std::size_t i = 0; i + 1 < n.size(); i += 2) add(n[i], n[i + 1]);
                        break;
                    default: break;
                }
            }
        }
    }
    return bounds;
}

// The generator scales bodies from the art sizes its source assumes; the body symbols of the
// package must have exactly that art, or the ragdoll would not match the drawing.
TEST(RigGenerator, AssumedBodyArtMatchesThePackagesBodySymbols) {
    auto package = content::readPackage(std::string(MARKSMAN_SOURCE_DIR) + "/content");
    // (miss6Main2MC draws its roller as a pole: the roller head of the body art stands out of it.)
    for (const char* name : {"miss02.json", "miss03.json", "miss6Main1MC.json"}) {
        auto source = content::rig::parseRigSource(
            content::parseJsonText(readText(std::string(MARKSMAN_SOURCE_DIR) + "/tools/rigs/" + name)));
        for (const auto& [className, size] : source.bodyArt) {
            auto symbol = package.records.symbols.find(className);
            if (symbol == package.records.symbols.end()) continue;  // a class whose symbol has not landed yet
            Bounds bounds = artBounds(symbol->second);
            EXPECT_NEAR(bounds.right - bounds.left, size.width, 0.01) << name << ": " << className;
            EXPECT_NEAR(bounds.bottom - bounds.top, size.height, 0.01) << name << ": " << className;
            EXPECT_NEAR(bounds.left + bounds.right, 0, 0.01) << className << " is not centred on its origin";
            EXPECT_NEAR(bounds.top + bounds.bottom, 0, 0.01) << className << " is not centred on its origin";
        }
    }
}

// Reads a generated timeline as the runtime plays it: a placement holds from its keyframe and,
// when tweened, moves linearly to the same instance on the layer's next keyframe.
class Timeline {
public:
    Timeline(const json& symbol) : symbol_(symbol) {}

    struct State {
        double x = 0, y = 0, rotation = 0;
        std::string symbol;
    };

    State at(const std::string& instance, int frame) const {
        for (const auto& layer : symbol_["layers"]) {
            const auto& keyframes = layer["keyframes"];
            for (std::size_t k = 0; k < keyframes.size(); ++k) {
                int start = keyframes[k]["frame"];
                int end = k + 1 < keyframes.size() ? int(keyframes[k + 1]["frame"]) : int(symbol_["frames"]) + 1;
                if (frame < start || frame >= end) continue;
                for (const auto& element : keyframes[k]["elements"]) {
                    if (element.value("name", "") != instance) continue;
                    State state = read(element);
                    if (element.value("tween", false) && k + 1 < keyframes.size()) {
                        for (const auto& next : keyframes[k + 1]["elements"]) {
                            if (next.value("name", "") != instance) continue;
                            State to = read(next);
                            double t = double(frame - start) / double(end - start);
                            state.x += (to.x - state.x) * t;
                            state.y += (to.y - state.y) * t;
                            state.rotation += (to.rotation - state.rotation) * t;
                        }
                    }
                    return state;
                }
            }
        }
        ADD_FAILURE() << "no instance " << instance << " at frame " << frame;
        return {};
    }

private:
    static State read(const json& element) {
        return {element.value("x", 0.0), element.value("y", 0.0), element.value("rotation", 0.0),
                element.value("symbol", "")};
    }
    const json& symbol_;
};

struct Point {
    double x, y;
};
double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

class Level1Rig : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto text = readText(std::string(MARKSMAN_SOURCE_DIR) + "/content/rigs/miss02.json");
        generated_ = new json(json::parse(text));
    }
    static void TearDownTestSuite() { delete generated_; }

    const json& symbol(const std::string& name) const { return (*generated_)["symbols"][name]; }

    // The length of a drawn limb: its art is a round rectangle one width longer than the bone.
    double limbLength(const std::string& body) const {
        const auto& rect = symbol("miss02Limb_" + body)["elements"][0]["art"][0]["roundRect"];
        return double(rect[2]) - double(rect[3]);
    }

    // A point `at` along a limb as mainAnim draws it at a frame.
    Point drawn(const std::string& body, double at, int frame) const {
        auto state = Timeline(symbol("mainAnimLev1")).at(body, frame);
        double length = at == 0 ? 0 : limbLength(body) * at, radians = state.rotation * std::numbers::pi / 180;
        return {state.x + length * std::cos(radians), state.y + length * std::sin(radians)};
    }
    Point onRig(const std::string& instance, int frame) const {
        auto state = Timeline(symbol("Tamsel2CS6_fla::miss02_681")).at(instance, frame);
        return {state.x, state.y};
    }

    static json* generated_;
};
json* Level1Rig::generated_ = nullptr;

TEST_F(Level1Rig, AnimatedPinsAndHitAreaFollowTheDrawingOnEveryFrame) {
    struct Follower {
        const char* instance;
        const char* body;
        double at;
    };
    const Follower followers[] = {
        {"jMouseArmT2", "armT2", 1},   // the hand
        {"jMouseFuck", "armB2", 1},    // the elbow
        {"jMouseHeadL1", "headLev0", 0},
        {"headArea", "headLev0", 0},
        {"siga", "armT2", 1},
    };
    for (int frame = 1; frame <= 120; ++frame)
        for (const auto& follower : followers)
            EXPECT_LT(distance(onRig(follower.instance, frame), drawn(follower.body, follower.at, frame)), 0.5)
                << follower.instance << " at frame " << frame;
}

TEST_F(Level1Rig, BodiesAndJointsLieOnTheDrawnManAtRest) {
    const auto& bodies = symbol("Tamsel2CS6_fla::miss02_681")["layers"][1]["keyframes"][0]["elements"];
    ASSERT_EQ(bodies.size(), 14u);
    for (const auto& body : bodies) {
        std::string name = body["name"];
        if (body["symbol"] != "boxDynX") continue;
        // A box body is the limb's bone: centred on it, turned with it, as long and wide (art 20 x 20).
        Point middle = drawn(name, 0.5, 1);
        EXPECT_LT(distance({body["x"], body["y"]}, middle), 0.02) << name;
        EXPECT_NEAR(double(body.value("rotation", 0.0)), Timeline(symbol("mainAnimLev1")).at(name, 1).rotation, 1e-9) << name;
        EXPECT_NEAR(double(body["scaleX"]) * 20, limbLength(name), 0.2) << name;
    }
    // Each revolute joint sits where the two limbs it joins meet.
    const std::pair<const char*, std::pair<const char*, const char*>> joints[] = {
        {"jArmT2", {"armT2", "armB2"}}, {"jFootT1", {"footB1", "footT1"}}, {"jFoot1", {"foot1", "footB1"}},
        {"jBody", {"bodyT", "bodyB"}},  {"jBodyB2", {"footT2", "bodyB"}},
    };
    for (const auto& [joint, limbs] : joints) {
        Point anchor = onRig(joint, 1);
        EXPECT_LT(distance(anchor, drawn(limbs.first, 0, 1)), 0.02) << joint;
        double along = std::string(joint) == "jBodyB2" ? 0 : 1;  // hips hang at the start of the lower torso
        EXPECT_LT(distance(anchor, drawn(limbs.second, along, 1)), 0.02) << joint;
    }
}

TEST_F(Level1Rig, TimelinesAreLongEnoughForTheLevel) {
    EXPECT_GE(int(symbol("Tamsel2CS6_fla::miss02_681")["frames"]), 116);
    EXPECT_GE(int(symbol("mainAnimLev1")["frames"]), 116);
    EXPECT_GE(int(symbol("level1Run")["frames"]), 18);
}

// A small rig: a torso with one arm of two bones, held by pins.
json smallRig() {
    return json::parse(R"({
      "symbol": "SmallRig", "prefix": "small", "frames": 10,
      "bodyArt": {"boxDynX": {"width": 20, "height": 20}, "circleHead": {"width": 20, "height": 20}},
      "bodies": [{"instance": "torso", "class": "boxDynX"}, {"instance": "upper", "class": "boxDynX"},
                 {"instance": "lower", "class": "boxDynX"}, {"instance": "head", "class": "circleHead"}],
      "joints": [
        {"instance": "shoulder", "type": "Revolute", "target1Name": "upper", "target2Name": "torso", "limits": [-1, 1]},
        {"instance": "elbow", "type": "Revolute", "target1Name": "lower", "target2Name": "upper", "limits": [-0.5, 2]},
        {"instance": "pinTorso", "type": "Mouse", "target1Name": "torso"},
        {"instance": "pinShoulder", "type": "Mouse", "target1Name": "upper"},
        {"instance": "pinHand", "type": "Mouse", "target1Name": "lower", "differs": {"tweened": true}},
        {"instance": "pinElbow", "type": "Mouse", "target1Name": "upper", "differs": {"tweened": true}},
        {"instance": "pinHead", "type": "Mouse", "target1Name": "head"}],
      "skeleton": {
        "root": {"body": "torso", "start": [0, 0], "angle": -90, "length": 30, "width": 20},
        "bones": [{"body": "upper", "joint": "shoulder", "at": 1, "angle": 90, "length": 20, "width": 6},
                  {"body": "lower", "joint": "elbow", "at": 1, "angle": 90, "length": 20, "width": 5}],
        "head": {"body": "head", "on": "torso", "radius": 8},
        "pins": {"pinShoulder": 0, "pinElbow": 1, "pinHand": 1}},
      "colors": {"skin": "#fc9"}, "paint": {"head": "skin"},
      "drawOrder": ["torso", "upper", "lower", "head"],
      "animations": [{"symbol": "SmallDrawing", "frames": 10, "step": 3,
                      "poses": [{"frame": 1}, {"frame": 10, "angles": {"upper": 60, "lower": -30}}]}],
      "drawing": "SmallDrawing",
      "children": [{"name": "drawing", "symbol": "SmallDrawing"}]
    })");
}

TEST(RigGenerator, SmallRigPlacesWhatItsTablesName) {
    json rig = generate(smallRig());
    const auto& symbol = rig["symbols"]["SmallRig"];
    ASSERT_EQ(symbol["layers"].size(), 5u);
    // The fixed pins and the revolute joints are placed once; the animated pins get keyframes at
    // frames 1, 4, 7 and 10 at least (more where the arm swings fast), tweened but for the last.
    EXPECT_EQ(symbol["layers"][2]["keyframes"][0]["elements"].size(), 5u);
    const auto& pins = symbol["layers"][3]["keyframes"];
    std::vector<int> frames;
    for (const auto& keyframe : pins) frames.push_back(keyframe["frame"]);
    for (int coarse : {1, 4, 7, 10}) EXPECT_NE(std::find(frames.begin(), frames.end(), coarse), frames.end()) << coarse;
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
    EXPECT_EQ(pins[0]["elements"].size(), 2u);
    EXPECT_TRUE(pins[0]["elements"][0]["tween"]);
    EXPECT_FALSE(pins.back()["elements"][0].contains("tween"));
    // The torso does not move in the drawing: one keyframe; the arm moves: one per sample.
    const auto& drawing = rig["symbols"]["SmallDrawing"]["layers"];
    EXPECT_EQ(drawing[0]["keyframes"].size(), 1u);
    EXPECT_GE(drawing[1]["keyframes"].size(), 4u);
    EXPECT_TRUE(rig["symbols"].contains("smallLimb_lower"));
    EXPECT_EQ(rig["symbols"]["smallLimb_head"]["elements"][0]["art"][0]["fill"], "#fc9");
}

// A bone may hang on a weld, a joint that no bone hangs on stands where its anchor says, and an
// animation may leave out a body it does not draw.
TEST(RigGenerator, WeldBonesAnchorsAndHiddenBodies) {
    json source = smallRig();
    source["joints"][0]["type"] = "Weld";  // the shoulder
    source["joints"][0].erase("limits");
    source["skeleton"]["anchors"] = json::parse(R"({"elbow": {"on": "torso", "at": 0}})");
    source["animations"][0]["hidden"] = json::parse(R"(["lower"])");
    json rig = generate(source);
    const auto& joints = rig["symbols"]["SmallRig"]["layers"][2]["keyframes"][0]["elements"];
    std::map<std::string, json> placed;
    for (const auto& joint : joints) placed[joint["name"]] = joint;
    ASSERT_TRUE(placed.count("shoulder"));
    ASSERT_TRUE(placed.count("elbow"));
    // The weld stands where the upper arm starts (the torso's end), the elbow at the torso's start.
    const auto& torso = source["skeleton"]["root"];
    EXPECT_NEAR(placed["elbow"].value("x", 0.0), torso["start"][0].get<double>(), 0.01);
    EXPECT_NEAR(placed["elbow"].value("y", 0.0), torso["start"][1].get<double>(), 0.01);
    EXPECT_FALSE(placed["shoulder"].value("x", 0.0) == placed["elbow"].value("x", 0.0) &&
                 placed["shoulder"].value("y", 0.0) == placed["elbow"].value("y", 0.0));
    for (const auto& layer : rig["symbols"]["SmallDrawing"]["layers"]) EXPECT_NE(layer["name"], "lower");
}

struct BadRig {
    const char* why;
    const char* pointer;   // JSON pointer into the small rig
    const char* value;     // replacement JSON
    const char* message;   // fragment of the error
};

TEST(RigGenerator, RefusesSourcesWhereDrawingPinsAndRagdollWouldDisagree) {
    const BadRig cases[] = {
        {"the elbow bends past its limit", "/animations/0/poses/1/angles/lower", "-100", "outside its limits"},
        {"the head moves without an animated pin", "/animations/0/poses/1/head", "[3, 0]",
         "moves the head, which no animated pin holds"},
        {"a moving bone held by fixed pins only", "/joints/4/differs", R"({"tweened": false})",
         "moves \"lower\", which no animated pin holds"},
        {"a fixed pin on a point that moves", "/skeleton/pins/pinShoulder", "0.5", "fixed pin \"pinShoulder\""},
        {"a bone on a joint of another kind", "/joints/0/type", "\"Prismatic\"", "not a revolute or weld joint"},
        {"an anchor for a joint the table lacks", "/skeleton/anchors", R"({"wrist": {"on": "lower"}})",
         "not a joint of the joint table"},
        {"an anchor on a body that has no place", "/skeleton/anchors", R"({"elbow": {"on": "spare"}})",
         "\"spare\" is not a bone or the head"},
        {"a bone on a joint that does not hold it", "/skeleton/bones/1/joint", "\"shoulder\"", "does not hold \"lower\""},
        {"a body without a place", "/bodies/4", R"({"instance": "spare", "class": "boxDynX"})",
         "\"spare\" has no bone, head or attachment"},
        {"a class without an art size", "/bodies/1/class", "\"boxOther\"", "no art size for class \"boxOther\""},
        {"a drawing out of step with the rig", "/frames", "12", "must run in step"},
        {"an unknown colour", "/paint/head", "\"blue\"", "unknown colour"},
        {"a misspelt key", "/skeleton/root/lenght", "20", "unknown key \"lenght\""},
    };
    for (const auto& c : cases) {
        json source = smallRig();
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

namespace {

std::string fillColour(const json& fill) {
    std::string colour = fill.is_object() ? fill.value("color", "") : fill.get<std::string>();
    std::transform(colour.begin(), colour.end(), colour.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return colour;
}

// The first fill of a symbol's own art: what a plain body or limb is coloured.
std::string firstFill(const json& symbol) {
    auto fromElements = [](const json& elements) -> std::string {
        for (const auto& element : elements)
            for (const auto& art : element.value("art", json::array()))
                if (art.contains("fill")) return fillColour(art["fill"]);
        return "";
    };
    if (symbol.contains("elements")) return fromElements(symbol["elements"]);
    for (const auto& layer : symbol.value("layers", json::array()))
        for (const auto& keyframe : layer["keyframes"])
            if (auto fill = fromElements(keyframe["elements"]); !fill.empty()) return fill;
    return "";
}

// Every symbol of the content package by class name, as its file writes it.
std::map<std::string, json> packageSymbols() {
    std::map<std::string, json> symbols;
    const std::filesystem::path root = std::filesystem::path(MARKSMAN_SOURCE_DIR) / "content";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "sounds") continue;
        json file = json::parse(readText(entry.path().string()));
        const json fileSymbols = file.value("symbols", json::object());
        for (const auto& [name, symbol] : fileSymbols.items()) symbols[name] = symbol;
    }
    return symbols;
}

}  // namespace

// A part the drawing paints keeps its colour as a ragdoll, and the symbol that dresses it
// extends the part's body class with art of exactly the class's size: the physics body is the
// same as the undressed one's.
TEST(RigGenerator, DressedPartsExtendTheirClassWithItsArtSizeAndAnUnpaintedPartKeepsItsClass) {
    json source = smallRig();
    source["colors"]["shirt"] = "#3060a0";
    source["paint"]["torso"] = "shirt";
    json rig = generate(source);
    std::map<std::string, std::string> placed;
    for (const auto& element : rig["symbols"]["SmallRig"]["layers"][1]["keyframes"][0]["elements"])
        placed[element["name"]] = element["symbol"];
    const auto& symbols = rig["symbols"];
    EXPECT_EQ(placed["upper"], "boxDynX") << "an unpainted part wears its class's own art";
    ASSERT_TRUE(symbols.contains(placed["torso"]));
    ASSERT_TRUE(symbols.contains(placed["head"]));
    const json& torso = symbols[placed["torso"]];
    const json& head = symbols[placed["head"]];
    EXPECT_EQ(torso["base"], "boxDynX");
    EXPECT_EQ(head["base"], "circleHead");
    EXPECT_EQ(firstFill(torso), "#3060a0");
    EXPECT_EQ(firstFill(torso), firstFill(symbols["smallLimb_torso"]));
    EXPECT_EQ(firstFill(head), firstFill(symbols["smallLimb_head"]));
    EXPECT_EQ(torso["elements"][0]["art"][0]["rect"], json::parse("[-10.0, -10.0, 20.0, 20.0]"));
    EXPECT_EQ(head["elements"][0]["art"][0]["circle"], json::parse("[0, 0, 10.0]"));
    bool holeMark = false;
    for (const auto& element : head["elements"])
        holeMark = holeMark || (element.value("symbol", "") == "HoleMark" && element.value("name", "") == "holeHB");
    EXPECT_TRUE(holeMark) << "a dressed head keeps the hidden hole mark of its class";
}

// A source that describes its person (`look`) has every drawn limb and every dressed body place
// the figure kit's art of the part in the part's own pixel frame: at the joint, unscaled, in the
// drawn limb; scaled back from the class's 20 x 20 art in the dressed body, whose own rectangle
// (its size) stays first.
TEST(RigGenerator, ALookedSourcePlacesTheKitsArtOfEachPartInThePartsFrame) {
    json source = smallRig();
    source["colors"]["shirt"] = "#3060a0";
    source["paint"]["torso"] = "shirt";
    source["paint"]["lower"] = "skin";
    json plain = generate(source);
    source["look"] = json::parse(R"({"cut": "short"})");
    json rig = generate(source);
    const json& symbols = rig.at("symbols");
    for (const std::string part : {"torso", "upper", "lower", "head"}) {
        SCOPED_TRACE(part);
        const json& limb = symbols.at("smallLimb_" + part).at("elements");
        ASSERT_EQ(limb.size(), 2u);
        EXPECT_EQ(limb.at(0), plain.at("symbols").at("smallLimb_" + part).at("elements")[0]) << "the limb's own art first";
        EXPECT_EQ(limb.at(1), json::parse(R"({"symbol": "smallLook_)" + part + R"("})"));
        EXPECT_FALSE(plain.at("symbols").at("smallLimb_" + part).at("elements").size() > 1);
    }
    std::map<std::string, json> placed;
    // The limbs the rig draws; a body placed as a class of the package (boxDynX) is no symbol of it.
    for (const json& element : symbols.at("SmallRig").at("layers").at(1).at("keyframes").at(0).at("elements"))
        if (const auto symbol = symbols.find(element.at("symbol").get<std::string>()); symbol != symbols.end())
            placed[element.at("name").get<std::string>()] = *symbol;
    const auto& torso = placed.at("torso").at("elements");  // 30 x 20
    EXPECT_EQ(torso.at(0).at("art").at(0).at("rect"), json::parse("[-10.0, -10.0, 20.0, 20.0]"));
    EXPECT_EQ(torso.at(1), json::parse(R"({"symbol": "smallLook_torso", "x": -10.0, "scaleX": 0.6667, "scaleY": 1.0})"));
    const auto& lower = placed.at("lower").at("elements");  // 20 x 5
    EXPECT_EQ(lower.at(1), json::parse(R"({"symbol": "smallLook_lower", "x": -10.0, "scaleX": 1.0, "scaleY": 4.0})"));
    const auto& head = placed.at("head").at("elements");  // radius 8
    EXPECT_EQ(head.at(1), json::parse(R"({"symbol": "smallLook_head", "scaleX": 1.25, "scaleY": 1.25})"));
    EXPECT_EQ(head.back().at("name"), "holeHB") << "the hole mark stays";
}

// Each committed rig's ragdoll wears what its drawing shows: every body that stands for a drawn
// limb or head is placed as a symbol coloured like that limb, and a dressed symbol extends the
// body's class with art the size the generator scaled it for.
TEST(RigGenerator, EveryCommittedRagdollWearsTheColoursOfItsDrawing) {
    const auto package = packageSymbols();
    const std::filesystem::path sources = std::filesystem::path(MARKSMAN_SOURCE_DIR) / "tools" / "rigs";
    for (const auto& entry : std::filesystem::directory_iterator(sources)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().filename().string();
        const json source = json::parse(readText(entry.path().string()));
        const json generated =
            json::parse(readText(std::string(MARKSMAN_SOURCE_DIR) + "/content/rigs/" + name)).at("symbols");
        std::map<std::string, std::string> classes;
        for (const auto& body : source.at("bodies")) classes[body.at("instance")] = body.at("class");
        const std::string prefix = source.at("prefix");
        for (const auto& layer : generated.at(source.at("symbol").get<std::string>()).at("layers")) {
            if (layer.at("name") != "bodies") continue;
            for (const auto& element : layer.at("keyframes").at(0).at("elements")) {
                const std::string instance = element.at("name"), symbol = element.at("symbol");
                SCOPED_TRACE(name + ": " + instance + " placed as " + symbol);
                auto placed = package.find(symbol);
                ASSERT_NE(placed, package.end());
                if (symbol != classes[instance]) {
                    EXPECT_EQ(placed->second.value("base", ""), classes[instance]);
                    const auto& size = source.at("bodyArt").at(classes[instance]);
                    const auto& art = placed->second.at("elements").at(0).at("art").at(0);
                    if (art.contains("rect")) {
                        EXPECT_EQ(art.at("rect"), json::array({-size.at("width").get<double>() / 2, -size.at("height").get<double>() / 2,
                                                            size.at("width").get<double>(), size.at("height").get<double>()}));
                    } else {
                        EXPECT_EQ(art.at("circle"), json::array({0, 0, size.at("width").get<double>() / 2}));
                    }
                }
                auto limb = generated.find(prefix + "Limb_" + instance);
                if (limb == generated.end()) continue;  // no drawing shows this part
                EXPECT_EQ(firstFill(placed->second), firstFill(*limb)) << "the ragdoll changes clothes";
            }
        }
    }
}
