/*
 * Tests two layout checks on packages written as JSON: checkTextFit measures texts against the
 * field that holds them, and checkStageBounds finds buttons, text panels and texts cut by the
 * stage edge or by the frame drawn over it. Fit cases hold whole packages, while bounds cases hold
 * only the opening members and are completed just before parsing. One test reads the table that
 * writtenTexts returns instead of a made-up one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/checks/text_fit_check.h"
#include "package_fixture.h"

namespace {

using fixture::records;

struct Case {
    const char* why;
    const char* symbols;
    const char* expected;  // fragment of the one problem, or "" for none
};

void expectOneOrNone(const Case& c, const std::vector<content::PackageProblem>& problems) {
    fixture::expectOneOrNone(c.why, c.expected, problems);
}

TEST(TextFit, StaticTextsFitTheirFieldAtTheirFont) {
    // A field loses 4 points of its width to gutters: 144 holds 140 and 130 holds 126. A text
    // without a size is measured at 12 pt. The \n in these raw strings reaches the JSON parser as
    // an escape and becomes a line break there, so the box needs height for two lines: 36 is
    // enough, 20 is not.
    const Case cases[] = {
        {"one line wider than the box less its gutters",
         R"({"Talk": {"elements": [{"text": "Will you come this weekend?", "width": 144, "height": 20, "bold": true}]}})",
         "symbols.Talk.elements[0]: text \"Will you come this weekend?\" is 196 pt wide at 12 pt bold; its field (width 144) holds 140"},
        {"the same words broken in two lines of a box tall enough",
         R"({"Talk": {"elements": [{"text": "Will you come\nthis weekend?", "width": 144, "height": 36, "bold": true}]}})",
         ""},
        {"two lines in a box of one",
         R"({"Talk": {"elements": [{"text": "Will you come\nthis weekend?", "width": 144, "height": 20, "bold": true}]}})",
         "needs 2 line(s)"},
        {"regular weight is narrower than bold: fits where bold does not",
         R"({"Tip": {"elements": [{"text": "Pull the finger down", "width": 130, "height": 20}]}})", ""},
        {"bold of the same text and box",
         R"({"Tip": {"elements": [{"text": "Pull the finger down", "width": 130, "height": 20, "bold": true}]}})",
         "its field (width 130) holds 126"},
        {"a larger size",
         R"({"Tip": {"elements": [{"text": "MENU", "width": 40, "height": 40, "size": 20}]}})", "at 20 pt;"},
        {"a button state's text",
         R"({"Go": {"base": "SimpleButton", "states": {"up": [{"text": "CONTINUE", "width": 30}]}}})", "CONTINUE"},
    };
    // The empty second argument leaves out texts written by code, so a problem can only come from
    // the package.
    for (const Case& c : cases) expectOneOrNone(c, app::checkTextFit(records(c.symbols), {}));
}

TEST(TextFit, TextsTheCodeWritesFitTheFieldTheyGoInto) {
    const auto package = records(R"({"Phone": {"elements": [{"text": "", "name": "number", "width": 60, "size": 16}]}})");
    EXPECT_TRUE(app::checkTextFit(package, {{"Phone", "number", {"555"}}}).empty());
    // The symbols member stays empty because the package is already built; only why and expected
    // are read.
    const Case tooLong{"a number longer than the display", "", "field number of Phone: written text \"5551234\""};
    // Two texts go into one field and one problem is expected, for the longer: they are measured
    // separately, and 555 still fits.
    expectOneOrNone(tooLong, app::checkTextFit(package, {{"Phone", "number", {"555", "5551234"}}}));
    const Case missing{"a field the code writes that the art lacks", "", "a text field digits that the symbol does not have"};
    // What is reported here is the lacking field, not the width of its text. A lacking symbol,
    // tried next, is passed over instead.
    expectOneOrNone(missing, app::checkTextFit(package, {{"Phone", "digits", {"1"}}}));
    // A package without the symbol (a test package) has nothing to check.
    EXPECT_TRUE(app::checkTextFit(package, {{"Radio", "number", {"5551234"}}}).empty());
}

// Each phone's display is measured with every number a phone dials, whole: the longest sets the
// width the field needs.
TEST(TextFit, EveryDialledNumberIsMeasuredInEachPhonesDisplay) {
    const auto table = app::writtenTexts();
    for (const char* phone : {"cellphone", "homephone"}) {
        const auto entry = std::find_if(table.begin(), table.end(), [&](const app::WrittenTexts& written) {
            return written.symbol == phone && written.field == "phoneString";
        });
        // Ends the test when a phone has no entry, since the loop below reads through entry and
        // the end iterator must not be dereferenced.
        ASSERT_NE(entry, table.end()) << phone;
        for (const char* number : {"3105550126", "2125550148", "4155550173", "*375#"})
            EXPECT_NE(std::find(entry->texts.begin(), entry->texts.end(), number), entry->texts.end())
                << phone << " " << number;
    }
}

TEST(StageBounds, ButtonsAndTextsOfAScreenLieOnStageOrWhollyOff) {
    const char* button = R"("Pin": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [-20, -10, 40, 20]}]}]}})";
    const char* clipButton = R"("menuBtn": {"elements": [{"art": [{"rect": [-35, -11, 70, 22]}]}]})";
    // Ranges include the parents' placement: in the scaled case 400 + 2 x 25 = 450, with a half
    // width of 2 x 20, gives 410..490. Sticking out is not always a problem: a Pin 13 times as
    // wide runs -20..500 and passes as spanning the stage, and one at y 328 covers 318..338, with
    // 2 points in view, and passes too. Texts count by their letters, so OK passes in the same
    // 440..500 box where the right-aligned text fails.
    const Case cases[] = {
        {"a button inside", R"({"Screen": {"elements": [{"symbol": "Pin", "x": 100, "y": 100}]}, )", ""},
        {"a button cut at the top", R"({"Screen": {"elements": [{"symbol": "Pin", "x": 100, "y": 5}]}, )",
         "button Pin lies partly outside the 480 x 320 stage, at x 80..120, y -5..15"},
        {"a button waiting wholly off stage", R"({"Screen": {"elements": [{"symbol": "Pin", "x": 600, "y": 100}]}, )",
         ""},
        {"a clip the code makes a button, cut at the top",
         R"({"Screen": {"elements": [{"symbol": "menuBtn", "name": "MenuBut", "x": 42, "y": 10}]}, )",
         "button menuBtn"},
        {"a button cut at the right through a moved and scaled parent",
         R"({"Screen": {"elements": [{"symbol": "Bar", "x": 400, "scaleX": 2}]}, "Bar": {"elements": [{"symbol": "Pin", "x": 25, "y": 100}]}, )",
         "at x 410..490"},
        {"a banner across the whole stage", R"({"Screen": {"elements": [{"symbol": "Pin", "x": 240, "y": 100, "scaleX": 13}]}, )",
         ""},
        {"a button showing only its edge above the bottom", R"({"Screen": {"elements": [{"symbol": "Pin", "x": 100, "y": 328}]}, )",
         ""},
        {"a text panel (art and text) past the right edge",
         R"({"Screen": {"elements": [{"symbol": "Bubble", "x": 335}]}, "Bubble": {"elements": [{"art": [{"rect": [0, 0, 150, 58]}]}, {"text": "Victor", "x": 6}]}, )",
         "text panel Bubble lies partly outside the 480 x 320 stage, at x 335..485"},
        {"a right-aligned text whose letters pass the right edge",
         R"({"Screen": {"elements": [{"text": "HUB / MAP", "x": 440, "y": 10, "width": 60, "align": "right"}]}, )",
         "text \"HUB / MAP\" lies partly outside"},
        {"a left-aligned text whose box passes the edge but whose letters do not",
         R"({"Screen": {"elements": [{"text": "OK", "x": 440, "y": 10, "width": 60}]}, )", ""},
    };
    for (const Case& c : cases) {
        // A case opens the JSON object and ends in a comma; the two shared buttons and the closing
        // brace complete it.
        const std::string symbols = std::string(c.symbols) + button + ", " + clipButton + "}";
        expectOneOrNone(c, app::checkStageBounds(records(symbols)));
    }
}

// The shell lays an opaque frame over every screen: what lies under its strips is cut for the
// player although it is on the stage.
TEST(StageBounds, WhatTheShellsFrameCoversIsCut) {
    // The four black strips are opaque and 2 points thick, which leaves x 2..478 and y 2..318 in
    // view. The fifth rectangle, at y 2..3, is translucent and takes nothing away.
    const std::string frame =
        R"("BorderScreenArt": {"elements": [{"art": [{"rect": [0, 0, 480, 2], "fill": "#000000"},
            {"rect": [0, 318, 480, 2], "fill": "#000000"}, {"rect": [0, 0, 2, 320], "fill": "#000000"},
            {"rect": [478, 0, 2, 320], "fill": "#000000"},
            {"rect": [2, 2, 476, 1], "fill": {"color": "#4a525c", "alpha": 0.6}}]}]})";
    // A round button with its caption under it, in a fold-out list at the right edge.
    const std::string list =
        R"("Hub": {"elements": [{"art": [{"circle": [0, 0, 16], "fill": "#2c3e50"}]},
            {"text": "HUB / MAP", "x": -30, "y": 15, "width": 60, "height": 14, "size": 9, "align": "center", "bold": true}]},
           "List": {"elements": [{"symbol": "Hub", "name": "mainMenuButton", "x": 452, "y": 110}]}, )";
    // A round star button of a room.
    const std::string star =
        R"("Star": {"elements": [{"art": [{"circle": [0, 0, 26], "fill": "#ffd166", "stroke": {"width": 2, "color": "#1d3557"}}]}]}, )";
    // Makes a symbol that places one named instance, with at as raw JSON members. The result ends
    // in a comma, so another member has to follow it.
    auto placed = [](const char* root, const char* symbol, const char* name, const char* at) {
        return std::string("\"") + root + "\": {\"elements\": [{\"symbol\": \"" + symbol + "\", \"name\": \"" + name +
               "\", " + at + "}]}, ";
    };
    // Owns its symbols text, unlike Case: the text is joined at run time, and a pointer into such
    // a temporary string would dangle.
    struct Row {
        const char* why;
        std::string symbols;
        const char* expected;
    };
    // The star reaches 27 points from its centre, radius 26 plus half the outline's 2: at x 452 it
    // covers 425..479, a point under the strip, and at 446 it ends at 473. The caption's box runs
    // 422..482, but the expected range is that of its letters. Nine times as wide, the star runs
    // -3..483 and passes.
    const Row rows[] = {
        {"a caption's last letter under the right strip", list + placed("HUDArt", "List", "pauseButtonListMC", R"("x": 0)"),
         "button Hub lies partly outside the 480 x 320 stage as its frame leaves it in view (x 2..478, y 2..318), at x 425..479"},
        {"the same list moved in clear of the strip", list + placed("HUDArt", "List", "pauseButtonListMC", R"("x": -8)"), ""},
        {"a star whose outline ends at 479, under the strip", star + placed("Room", "Star", "arrowButAchMC", R"("x": 452, "y": 205)"),
         "at x 425..479"},
        {"the star six points in", star + placed("Room", "Star", "arrowButAchMC", R"("x": 446, "y": 205)"), ""},
        {"a pin under the bottom strip", star + placed("Map", "Star", "raceButton", R"("x": 100, "y": 292.5)"),
         "y 265.5..319.5"},
        {"a bar across the part in view", star + placed("Screen", "Star", "barBut", R"("x": 240, "y": 100, "scaleX": 9)"), ""},
    };
    for (const Row& row : rows) {
        const Case c{row.why, "", row.expected};
        expectOneOrNone(c, app::checkStageBounds(records("{" + row.symbols + frame + "}")));
    }
    // Without the frame the whole stage is in view: the star at 479 is whole; and a frame of
    // translucent strips hides nothing.
    const std::string edgeStar = star + placed("Room", "Star", "arrowButAchMC", R"("x": 452, "y": 205)");
    // Other follows the comma that ends edgeStar and keeps the JSON valid.
    EXPECT_TRUE(app::checkStageBounds(records("{" + edgeStar + R"("Other": {"elements": []}})")).empty());
    // Covers the same 478..480 as the opaque right strip, but at half alpha.
    const std::string glass =
        R"("BorderScreenArt": {"elements": [{"art": [{"rect": [478, 0, 2, 320], "fill": {"color": "#000000", "alpha": 0.5}}]}]})";
    EXPECT_TRUE(app::checkStageBounds(records("{" + edgeStar + glass + "}")).empty());
}

}  // namespace
