/*
 * Runs the package checks on small packages written as JSON in the tests, without touching the
 * disk. The helper records() takes text through parseJsonText and parseContentFile into
 * PackageRecords, which checkReferences, checkCycles and checkRequirements turn into lists of
 * problems. The tests compare the text() of those problems and also their number, so a check that
 * reports the same fault twice fails as well as one that misses it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/json_text.h"
#include "content/package_checks.h"
#include "content/package_parser.h"

namespace {

// The file name given here is what the problems start with, hence the fixture.json in the expected
// texts. A parse error is recorded as a failure but does not stop the test; the checks then run on
// whatever was parsed.
content::PackageRecords records(const std::string& text) {
    auto contents = content::parseContentFile(content::parseJsonText(text), "fixture.json");
    EXPECT_TRUE(contents.errors.empty()) << (contents.errors.empty() ? "" : contents.errors.front().what());
    content::PackageRecords result;
    for (auto& symbol : contents.symbols) result.symbols.emplace(symbol.className, symbol);
    for (auto& bitmap : contents.bitmaps) result.bitmaps.emplace(bitmap.name, bitmap);
    return result;
}

// Stands in for the classes that exist in code, and is handed to checkReferences as a function.
// CodeOnlyClip is defined in none of the test packages, so placing it passes only through this
// answer; Widget is left out so that it is an unknown base.
bool codeClass(const std::string& name) {
    static const std::set<std::string> known = {"MovieClip", "Sprite", "SimpleButton", "CodeOnlyClip"};
    return known.count(name) > 0;
}

std::string joined(const std::vector<content::PackageProblem>& problems) {
    std::string text;
    for (const auto& problem : problems) text += problem.text() + "\n";
    return text;
}

struct ReferenceCase {
    const char* why;
    const char* symbols;  // the "symbols" object
    const char* expected;  // fragment of the one problem, or "" for none
};

TEST(PackageChecks, References) {
    // A keyframe holds until the next one on its layer. With an empty keyframe at 10, the first
    // layer shows b on frames 1 to 9, so a second b from frame 9 clashes and one from frame 10
    // does not. A tween needs a name and, on the next keyframe, the same name with the same
    // symbol. The three placements of Gone make one problem, placed at the first, with the other
    // two counted.
    const ReferenceCase cases[] = {
        {"a placed symbol of the package", R"({"A": {"elements": [{"symbol": "B"}]}, "B": {}})", ""},
        {"a placed class of code", R"({"A": {"elements": [{"symbol": "CodeOnlyClip"}]}})", ""},
        {"a missing symbol",
         R"({"A": {"elements": [{"symbol": "Gone"}]}})",
         "fixture.json: symbols.A.elements[0]: unknown symbol \"Gone\""},
        {"a missing symbol placed on several keyframes is one problem",
         R"({"A": {"layers": [{"keyframes": [{"frame": 1, "elements": [{"symbol": "Gone"}, {"symbol": "Gone"}]},
                                              {"frame": 5, "elements": [{"symbol": "Gone"}]}]}]}})",
         "symbols.A.layers[0].keyframes[0].elements[0]: unknown symbol \"Gone\" (and 2 more placements)"},
        {"an unknown base class", R"({"A": {"base": "Widget"}})", "symbols.A: unknown base class \"Widget\""},
        {"a missing bitmap", R"({"A": {"elements": [{"bitmap": "nothing"}]}})", "unknown bitmap \"nothing\""},
        {"a mask that names no instance", R"({"A": {"elements": [{"symbol": "B", "name": "b", "mask": "m"}]}, "B": {}})",
         "mask \"m\" is not another instance"},
        {"a mask of a sibling",
         R"({"A": {"elements": [{"symbol": "B", "name": "b", "mask": "m"}, {"symbol": "B", "name": "m"}]}, "B": {}})", ""},
        {"one name twice in one keyframe",
         R"({"A": {"elements": [{"symbol": "B", "name": "b"}, {"symbol": "B", "name": "b"}]}, "B": {}})",
         "symbols.A.elements[1]: instance name \"b\" is already placed at frame 1"},
        {"one name on two layers at overlapping frames",
         R"({"A": {"frames": 20, "layers": [
              {"keyframes": [{"frame": 1, "elements": [{"symbol": "B", "name": "b"}]}, {"frame": 10, "elements": []}]},
              {"keyframes": [{"frame": 1, "elements": []}, {"frame": 9, "elements": [{"symbol": "B", "name": "b"}]}]}]},
             "B": {}})",
         "instance name \"b\" is already placed at frame 9"},
        {"one name on two layers one after the other",
         R"({"A": {"frames": 20, "layers": [
              {"keyframes": [{"frame": 1, "elements": [{"symbol": "B", "name": "b"}]}, {"frame": 10, "elements": []}]},
              {"keyframes": [{"frame": 1, "elements": []}, {"frame": 10, "elements": [{"symbol": "B", "name": "b"}]}]}]},
             "B": {}})",
         ""},
        {"a tween to the same instance",
         R"({"A": {"layers": [{"keyframes": [
              {"frame": 1, "elements": [{"symbol": "B", "name": "b", "tween": true}]},
              {"frame": 9, "elements": [{"symbol": "B", "name": "b", "x": 50}]}]}]}, "B": {}})",
         ""},
        {"a tween on the last keyframe",
         R"({"A": {"elements": [{"symbol": "B", "name": "b", "tween": true}]}, "B": {}})",
         "tween of \"b\" has no keyframe to go to"},
        {"a tween to another symbol",
         R"({"A": {"layers": [{"keyframes": [
              {"frame": 1, "elements": [{"symbol": "B", "name": "b", "tween": true}]},
              {"frame": 9, "elements": [{"symbol": "C", "name": "b"}]}]}]}, "B": {}, "C": {}})",
         "tween of \"b\" has no keyframe to go to"},
        {"a tween without a name",
         R"({"A": {"layers": [{"keyframes": [
              {"frame": 1, "elements": [{"symbol": "B", "tween": true}]}, {"frame": 9, "elements": [{"symbol": "B"}]}]}]},
             "B": {}})",
         "a tweened element needs an instance name"},
    };
    for (const auto& c : cases) {
        // The cases hold only the value of "symbols", so the outer object is added here.
        auto problems = content::checkReferences(records(std::string(R"({"symbols": )") + c.symbols + "}"), codeClass);
        // Made into a std::string because comparing a const char* with "" would compare addresses,
        // not text.
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(problems.empty()) << c.why << ":\n" << joined(problems);
        } else {
            // Has to be an ASSERT: with an empty list, problems[0] below would read past the end.
            // It also ends the test, so the cases after a wrong count are not run.
            ASSERT_EQ(problems.size(), 1u) << c.why << ":\n" << joined(problems);
            EXPECT_NE(problems[0].text().find(c.expected), std::string::npos) << c.why << ": " << problems[0].text();
        }
    }
}

TEST(PackageChecks, CyclesAreFoundOnAnyFrame) {
    // Middle places Inner only from frame 20, so looking at the first frame alone would miss the
    // loop. Self closes its loop through a button state instead of an element. Fine places Leaf
    // twice, which is repetition and not a cycle.
    auto package = records(R"({"symbols": {
        "Outer": {"elements": [{"symbol": "Middle"}]},
        "Middle": {"frames": 30, "layers": [{"keyframes": [{"frame": 1, "elements": []},
                                                           {"frame": 20, "elements": [{"symbol": "Inner"}]}]}]},
        "Inner": {"elements": [{"symbol": "Middle"}]},
        "Self": {"base": "SimpleButton", "states": {"up": [{"symbol": "Self"}]}},
        "Fine": {"elements": [{"symbol": "Leaf"}, {"symbol": "Leaf"}]},
        "Leaf": {}}})");
    auto problems = content::checkCycles(package);
    // The loop of Inner and Middle counts once although both symbols are on it, and Outer, which
    // only leads into it, gets no problem of its own.
    ASSERT_EQ(problems.size(), 2u) << joined(problems);
    EXPECT_EQ(problems[0].text(), "fixture.json: symbols.Inner: symbol contains itself: Inner -> Middle -> Inner");
    EXPECT_EQ(problems[1].text(), "fixture.json: symbols.Self: symbol contains itself: Self -> Self");
}

TEST(PackageChecks, LongChainsAreCheckedWithoutRecursion) {
    // The depth lies in the references, not in the brackets, so the text stays far below the
    // parser's nesting limit. A check that called itself for each placed symbol would be 20,001
    // calls deep at the end of this chain.
    std::string text = R"({"symbols": {)";
    for (int i = 0; i < 20000; ++i)
        text += "\"S" + std::to_string(i) + "\": {\"elements\": [{\"symbol\": \"S" + std::to_string(i + 1) + "\"}]},";
    // Closes the chain with a symbol that places nothing. It also takes no comma after it, since
    // the parser refuses a trailing one.
    text += R"("S20000": {}}})";
    EXPECT_TRUE(content::checkCycles(records(text)).empty());
}

TEST(PackageChecks, Requirements) {
    auto package = records(R"({"symbols": {"Rig": {"frames": 120, "labels": {"loop": 58},
        "elements": [{"symbol": "Part", "name": "mainAnim"}]}, "Part": {}}})");
    // The fields are the symbol, the instance names, the frame labels, the least number of frames
    // and who needs them. Rig has 120 frames, so 116 is met and 200 is not.
    const std::vector<content::Requirement> requirements = {
        {"Rig", {"mainAnim"}, {"loop"}, 116, "Level1"},                       // met
        {"Rig", {"mainAnim", "headArea"}, {"loop", "kill"}, 200, "Level1"},  // three shortfalls
        {"Missing", {}, {}, 0, ""},
    };
    auto problems = content::checkRequirements(package, requirements);
    // None for the first requirement, three for the second and one for the third. What Rig does
    // have, mainAnim and loop, is not mentioned.
    ASSERT_EQ(problems.size(), 4u) << joined(problems);
    EXPECT_EQ(problems[0].text(), "fixture.json: symbols.Rig: Level1 needs instance \"headArea\", which is not placed");
    EXPECT_EQ(problems[1].text(), "fixture.json: symbols.Rig: Level1 needs frame label \"kill\", which is missing");
    EXPECT_EQ(problems[2].text(), "fixture.json: symbols.Rig: Level1 needs at least 200 frames, found 120");
    // No file holds a symbol that is absent, so the problem starts with content instead of a file
    // name, and the empty last field of the requirement reads as code.
    EXPECT_EQ(problems[3].text(), "content: code needs symbol \"Missing\", which the package lacks");
}

}  // namespace
