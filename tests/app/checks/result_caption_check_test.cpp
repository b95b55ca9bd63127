/*
 * Builds small content packages as JSON text and holds the problems app::checkResultCaptions finds
 * in them against an expected fragment. The table test joins two halves: kFailedScreen, which ends
 * in a comma and so needs a member after it, and a level from levelWithCaption, layered or the row
 * itself. records puts the braces round the whole. The rows' positions and colours only make sense
 * against that screen's numbers, so moving its banner, button or shade changes what they test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/checks/result_caption_check.h"
#include "app/checks/settings.h"
#include "package_fixture.h"

namespace {

content::PackageRecords records(const std::string& symbols) { return fixture::records("{" + symbols + "}"); }

// A failed screen: a shade over the whole stage, a banner across it at y 86..154 and a button under it.
const char* const kFailedScreen = R"(
    "GameOverScreenArt": {"layers": [
        {"name": "shade", "keyframes": [{"frame": 1, "elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": "#000000"}], "alpha": 0}]},
                                        {"frame": 12, "elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": "#000000"}], "alpha": 0.55}]}]},
        {"name": "banner", "keyframes": [{"frame": 1, "elements": [{"symbol": "Banner", "x": -300, "y": 120}]},
                                         {"frame": 14, "elements": [{"symbol": "Banner", "x": 240, "y": 120}]}]},
        {"name": "buttons", "keyframes": [{"frame": 1, "elements": [{"symbol": "Again", "name": "againBut", "x": 240, "y": 220}]}]}]},
    "Banner": {"elements": [{"art": [{"rect": [-240, -34, 480, 68], "fill": "#9f2f2a"}]},
                            {"text": "MISSION FAILED", "x": -240, "y": -16, "width": 480, "height": 34, "size": 26}]},
    "Again": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [-70, -16, 140, 32], "fill": "#444444"}]}]}},
)";

// A level whose failure text is a plate (`plate` fill, `alpha`) with a caption (`color`) at y.
std::string levelWithCaption(double y, const char* plate, double alpha, const char* color) {
    // The plate reaches 14 points above and below y: 50 gives 36..64, clear of the banner; 120
    // gives 106..134, inside it; 215 gives 201..229, across the button at 204..236. The caption
    // starts with visible false, so the check has to look at hidden texts too.
    return std::string(R"("Level4": {"elements": [{"symbol": "Caption", "name": "txtL4", "visible": false, "x": 240, "y": )") +
           std::to_string(y) + R"(}]},
        "Caption": {"elements": [{"art": [{"rect": [-150, -14, 300, 28], "fill": {"color": ")" + plate +
           R"(", "alpha": )" + std::to_string(alpha) + R"(}}]},
                                 {"text": "The target is still alive", "x": -150, "y": -11, "width": 300, "height": 22,
                                  "size": 16, "bold": true, "align": "center", "color": ")" + color + R"("}]})";
}

// A level of two layers, back to front: the scope (a ring) and the failure text, in `order`.
std::string layered(const std::vector<std::string>& order) {
    std::string layers;
    for (const auto& layer : order) {
        // The ring spans 110..190 both ways and the caption's plate y 36..64, so they do not touch
        // in either order. Any layer name but "scope" gets the caption.
        const std::string element = layer == "scope" ? R"({"art": [{"circle": [150, 150, 40]}], "name": "aimL4"})"
                                                     : R"({"symbol": "Caption", "name": "txtL4", "x": 240, "y": 50})";
        layers += (layers.empty() ? "" : ", ") + std::string(R"({"name": ")") + layer +
                  R"(", "keyframes": [{"frame": 1, "elements": [)" + element + "]}]}";
    }
    // The caption's symbol, taken from the one-layer fixture.
    const std::string plain = levelWithCaption(50, "#1b1b22", 1, "#ffffff");
    // Cuts out the caption's definition by its opening text. The placement before it has a comma
    // after "Caption", so the search cannot stop there, and dropping the fixture's own Level4
    // keeps that symbol from being defined twice.
    return R"("Level4": {"layers": [)" + layers + "]}," + plain.substr(plain.find(R"("Caption": {)"));
}

TEST(ResultCaptions, AFailureTextIsClearOfTheBannerAndReadableUnderTheShade) {
    struct Row {
        const char* why;
        std::string level;
        const char* expected;  // fragment of the one problem, or "" for none
    };
    // The shade ends at alpha 0.55 and leaves 0.45 of each colour: #555555 is 85, and 85 x 0.45 =
    // 38, hence #262626. Through a black plate of opacity 0.6 a white scene gives 255 x 0.4 = 102,
    // or 46 under the shade, against 115 for white text: contrast 2.9. At 0.7 the contrast passes
    // 3 and only the opacity is left to report. The hintTxt row lies in the banner's band without
    // a plate, yet its name keeps it out.
    const Row rows[] = {
        {"a light caption on a dark plate above the banner", levelWithCaption(50, "#1b1b22", 1, "#ffffff"), ""},
        {"the same caption where the banner comes to rest", levelWithCaption(120, "#1b1b22", 1, "#ffffff"),
         "failure text panel Caption (shown through Level4 > txtL4) lies under the result screen's text panel Banner"},
        {"the same caption over the button", levelWithCaption(215, "#1b1b22", 1, "#ffffff"),
         "lies under the result screen's button Again"},
        {"dark grey on a dark plate", levelWithCaption(50, "#1b1b22", 1, "#555555"),
         "under the result screen's shade its text #262626 on its plate #0c0c0f has contrast 1.3, below 3"},
        {"a see-through plate lets a light scene wash out a light caption", levelWithCaption(50, "#000000", 0.6, "#ffffff"),
         "has contrast 2.9"},
        {"a plate dark enough over any scene",
         levelWithCaption(50, "#000000", app::settings::kMinPlateOpacity, "#ffffff"), ""},
        {"a thinner plate keeps the contrast but lets the scene show through",
         levelWithCaption(50, "#000000", 0.7, "#ffffff"), "its plate's opacity 70% lets the scene show through, below 80%"},
        {"a bare text without a plate",
         R"("Level2": {"elements": [{"text": "He saw it coming.", "name": "txtL2", "x": 140, "y": 40, "width": 200}]})",
         "failure text \"He saw it coming.\" (shown through Level2) has no plate of its own"},
        {"a caption drawn over the scope", layered({"scope", "failure"}), ""},
        {"a caption drawn under a scope ring that lies clear of it", layered({"failure", "scope"}), ""},
        {"a text of another name is no failure text",
         R"("Level2": {"elements": [{"text": "He saw it coming.", "name": "hintTxt", "x": 140, "y": 110, "width": 200}]})", ""},
    };
    for (const Row& row : rows) {
        const auto problems = app::checkResultCaptions(records(kFailedScreen + row.level));
        fixture::expectOneOrNone(row.why, row.expected, problems);
    }
}

// This caption has two faults of the table above, the banner's place and the dark grey text, but
// without GameOverScreenArt no problem may come back.
TEST(ResultCaptions, APackageWithoutResultScreensHasNothingToCheck) {
    EXPECT_TRUE(app::checkResultCaptions(records(levelWithCaption(120, "#1b1b22", 1, "#555555"))).empty());
}

}  // namespace
