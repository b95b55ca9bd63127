/*
 * Parses JSON text and checks the records that parseContentFile makes of it, and the place and
 * wording of the errors it collects. Text reaches parseContentFile in two ways, through
 * ContentDocumentReader or as a tree from parseJsonText, and both must give the same result: the
 * art bounds are run through both, and the files of the content directory are compared by a
 * digest. Faults in a file come back as a list beside the symbols that could be read, while
 * parsePathString, tested directly at the end, throws ContentError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "content/art_parser.h"
#include "content/json_text.h"
#include "content/package_parser.h"

namespace {

using content::ArtPrimitive;
using content::ElementRecord;

// Uses a new reader for each call, so nothing can carry over from one text to the next. The file
// name is a label that comes back in the file field of the symbol records.
content::FileContents parse(const std::string& text) {
    content::ContentDocumentReader reader;
    return content::parseContentFile(reader.read(text), "test.json");
}

// The same text read through the tree, as files with escapes are.
content::FileContents parseTree(const std::string& text) {
    return content::parseContentFile(content::parseJsonText(text), "test.json");
}

// Covers both ways to give a timeline: Walker has layers with keyframes, Leg a bare list of
// elements.
TEST(PackageParser, ReadsATimelineSymbol) {
    auto contents = parse(R"({
      "symbols": {
        "Walker": {
          "frames": 120,
          "labels": {"walk": 1, "stop": 100},
          "layers": [
            {"name": "body", "keyframes": [
              {"frame": 1, "elements": [
                {"symbol": "Leg", "name": "leg1", "x": 10, "y": -5, "rotation": 30, "scaleX": 2, "tween": {"ease": -50}},
                {"art": [{"rect": [0, 0, 10, 20], "fill": "#f80", "stroke": {"width": 2, "color": "#000", "alpha": 0.5}}]}
              ]},
              {"frame": 60, "elements": [{"symbol": "Leg", "name": "leg1", "x": 40, "alpha": 0.5, "visible": false}]},
              {"frame": 100, "elements": []}
            ]},
            {"name": "words", "keyframes": [
              {"frame": 1, "elements": [{"text": "Hi\nthere", "name": "caption", "width": 80, "size": 14, "color": "#fff", "align": "center", "bold": true}]}
            ]}
          ]
        },
        "Leg": {"base": "Sprite", "elements": [{"art": [{"circle": [0, 0, 5], "fill": {"color": "#123456", "alpha": 0.25}}]}]}
      },
      "bitmaps": {"tiles": {"width": 16, "height": 8, "pattern": "checker", "colors": ["#fff", "#000"], "cell": 4}}
    })");
    ASSERT_TRUE(contents.errors.empty()) << contents.errors.front().what();
    ASSERT_EQ(contents.symbols.size(), 2u);
    const auto& leg = contents.symbols[0];  // members come sorted by name
    EXPECT_EQ(leg.className, "Leg");
    EXPECT_EQ(leg.base, "Sprite");
    // Leg gives neither frames nor layers: its elements become one layer with one keyframe, and
    // the symbol has one frame.
    EXPECT_EQ(leg.totalFrames, 1);
    ASSERT_EQ(leg.layers.size(), 1u);
    // Values such as 0.25 and 0.5 are exact in binary, so comparing doubles with EXPECT_EQ holds.
    EXPECT_EQ(leg.layers[0].keyframes[0].elements[0].art[0].fill.color.alpha, 0.25);

    const auto& walker = contents.symbols[1];
    EXPECT_EQ(walker.file, "test.json");
    EXPECT_EQ(walker.totalFrames, 120);
    EXPECT_EQ(walker.labels.at("stop"), 100);
    const auto& first = walker.layers[0].keyframes[0].elements[0];
    EXPECT_EQ(first.kind, ElementRecord::Kind::Symbol);
    EXPECT_EQ(first.symbol, "Leg");
    EXPECT_EQ(first.rotation, 30);
    EXPECT_EQ(first.scaleX, 2);
    // Absent from the text, so it takes the default of 1, and does not follow the scaleX of 2.
    EXPECT_EQ(first.scaleY, 1);
    ASSERT_TRUE(first.tween.has_value());
    EXPECT_EQ(first.tween->ease, -50);
    // The place is the path of JSON keys from the top of the file, with list positions counted
    // from 0. Error places have the same form, so a record can be traced back to the text it came
    // from.
    EXPECT_EQ(first.place, "symbols.Walker.layers[0].keyframes[0].elements[0]");
    const auto& art = walker.layers[0].keyframes[0].elements[1].art[0];
    EXPECT_EQ(art.kind, ArtPrimitive::Kind::Rect);
    // The short form doubles each digit: #f80 becomes FF, 88, 00.
    EXPECT_EQ(art.fill.color.rgb, 0xFF8800u);
    EXPECT_EQ(art.stroke.width, 2);
    EXPECT_EQ(art.stroke.color.alpha, 0.5);
    const auto& later = walker.layers[0].keyframes[1].elements[0];
    EXPECT_FALSE(later.visible);
    // The same leg1 has a tween in the keyframe before. It belongs to the keyframe that states it
    // and is not carried on.
    EXPECT_FALSE(later.tween.has_value());
    // A keyframe with an empty list is kept, not dropped, so the layer still has three keyframes.
    EXPECT_TRUE(walker.layers[0].keyframes[2].elements.empty());
    const auto& caption = walker.layers[1].keyframes[0].elements[0];
    EXPECT_EQ(caption.kind, ElementRecord::Kind::Text);
    // In the raw string \n is a JSON escape, so the line feed compared here was made by the JSON
    // reader, not by the C++ literal.
    EXPECT_EQ(caption.text.text, "Hi\nthere");
    EXPECT_EQ(caption.text.align, "center");
    EXPECT_TRUE(caption.text.bold);
    EXPECT_EQ(caption.text.color.rgb, 0xFFFFFFu);

    ASSERT_EQ(contents.bitmaps.size(), 1u);
    EXPECT_EQ(contents.bitmaps[0].width, 16);
    EXPECT_EQ(contents.bitmaps[0].cell, 4);
}

TEST(PackageParser, TotalFramesDefaultToTheLastKeyframe) {
    // With no frames key the total comes from the last keyframe, 1818. When frames is given it
    // rules instead, and a keyframe beyond it is an error, as a case further down shows.
    auto contents = parse(R"({"symbols": {"Long": {"layers": [
        {"keyframes": [{"frame": 1, "elements": []}, {"frame": 1818, "elements": []}]}]}}})");
    ASSERT_TRUE(contents.errors.empty());
    EXPECT_EQ(contents.symbols[0].totalFrames, 1818);
}

TEST(PackageParser, ReadsButtonStates) {
    auto contents = parse(R"({"symbols": {"OkButton": {"base": "SimpleButton", "states": {
        "up": [{"art": [{"roundRect": [0, 0, 60, 20, 4], "fill": "#080"}]}, {"text": "OK"}],
        "hit": [{"art": [{"rect": [0, 0, 60, 20], "fill": "#000"}]}]}}}})");
    ASSERT_TRUE(contents.errors.empty()) << contents.errors.front().what();
    const auto& states = contents.symbols[0].buttonStates;
    ASSERT_TRUE(states.has_value());
    EXPECT_EQ(states->up.size(), 2u);
    // A state left out stays empty; the parser does not fill it from up.
    EXPECT_TRUE(states->over.empty());
    EXPECT_EQ(states->hit.size(), 1u);
}

// One faulty symbol and what must be said of it. The place is compared whole, while
// problemFragment is searched for in the message, so the rest of the wording may change.
struct BadCase {
    const char* why;
    const char* symbolJson;  // the value of symbols.S
    const char* place;
    const char* problemFragment;
};

TEST(PackageParser, MalformedSymbolsNameThePlace) {
    // Each value holds one fault, because the loop expects exactly one error. Some sit right at a
    // limit: 100001 frames against 100000, and two keyframes both at frame 5, which shows that the
    // order must be strictly ascending. Six vertex numbers make three points, so the largest index
    // is 2 and index 3 is refused; the same six vertices need six uvs, and four are too few.
    const BadCase cases[] = {
        {"misspelt key", R"({"frame": 3})", "symbols.S", "unknown key \"frame\""},
        {"frames not an integer", R"({"frames": 2.5})", "symbols.S.frames", "expected an integer"},
        {"frames beyond the limit", R"({"frames": 100001})", "symbols.S.frames", "from 1 to 100000"},
        {"keyframe beyond the symbol", R"({"frames": 10, "layers": [{"keyframes": [{"frame": 11, "elements": []}]}]})",
         "symbols.S.layers[0].keyframes[0].frame", "beyond the symbol's 10 frames"},
        {"keyframes out of order",
         R"({"layers": [{"keyframes": [{"frame": 5, "elements": []}, {"frame": 5, "elements": []}]}]})",
         "symbols.S.layers[0].keyframes[1].frame", "ascending"},
        {"label beyond the symbol", R"({"frames": 4, "labels": {"end": 5}})", "symbols.S.labels.end", "beyond"},
        {"label not an identifier", R"({"labels": {"two words": 1}})", "symbols.S.labels.two words", "not a valid frame label"},
        {"element of two kinds", R"({"elements": [{"symbol": "A", "bitmap": "b"}]})", "symbols.S.elements[0]", "exactly one"},
        {"instance name with a space", R"({"elements": [{"symbol": "A", "name": "my clip"}]})",
         "symbols.S.elements[0].name", "not a valid instance name"},
        {"alpha out of range", R"({"elements": [{"symbol": "A", "alpha": 2}]})", "symbols.S.elements[0].alpha", "from 0 to 1"},
        {"x is a string", R"({"elements": [{"symbol": "A", "x": "10"}]})", "symbols.S.elements[0].x", "expected a number"},
        {"text keys on a symbol", R"({"elements": [{"symbol": "A", "size": 10}]})", "symbols.S.elements[0].size", "text elements"},
        {"bad colour", R"({"elements": [{"art": [{"rect": [0, 0, 1, 1], "fill": "#12345"}]}]})",
         "symbols.S.elements[0].art[0].fill", "colour"},
        {"rect with three numbers", R"({"elements": [{"art": [{"rect": [0, 0, 1]}]}]})", "symbols.S.elements[0].art[0].rect",
         "expected 4 numbers"},
        {"negative radius", R"({"elements": [{"art": [{"circle": [0, 0, -1]}]}]})", "symbols.S.elements[0].art[0].circle",
         "negative"},
        {"polygon of two points", R"({"elements": [{"art": [{"polygon": [0, 0, 1, 1]}]}]})",
         "symbols.S.elements[0].art[0].polygon", "6 to"},
        {"triangle index out of range",
         R"({"elements": [{"art": [{"triangles": {"bitmap": "b", "vertices": [0,0, 1,0, 0,1], "uvs": [0,0, 1,0, 0,1], "indices": [0, 1, 3]}}]}]})",
         "symbols.S.elements[0].art[0].triangles.indices[2]", "from 0 to 2"},
        {"uvs do not match vertices",
         R"({"elements": [{"art": [{"triangles": {"bitmap": "b", "vertices": [0,0, 1,0, 0,1], "uvs": [0,0, 1,0], "indices": [0, 1, 2]}}]}]})",
         "symbols.S.elements[0].art[0].triangles.uvs", "expected 6 to"},
        {"unknown filter", R"({"elements": [{"symbol": "A", "filters": [{"type": "bevel"}]}]})",
         "symbols.S.elements[0].filters[0].type", "unknown filter"},
        {"tween false", R"({"elements": [{"symbol": "A", "name": "a", "tween": false}]})", "symbols.S.elements[0].tween",
         "leave \"tween\" out"},
        {"states on a clip", R"({"states": {"up": []}})", "symbols.S.states", "only a SimpleButton"},
        {"layers and elements together", R"({"layers": [], "elements": []})", "symbols.S", "only one of"},
        {"base class name with a slash", R"({"base": "a/b"})", "symbols.S.base", "not a valid class name"},
    };
    for (const auto& c : cases) {
        // The text goes in as the value of S, which is why the expected places start with
        // symbols.S.
        auto contents = parse(std::string(R"({"symbols": {"S": )") + c.symbolJson + "}}");
        // An ASSERT, because errors[0] is read next; when it fails, the test ends and the cases
        // after it are not tried.
        ASSERT_EQ(contents.errors.size(), 1u) << c.why;
        EXPECT_EQ(contents.errors[0].place(), c.place) << c.why;
        EXPECT_NE(contents.errors[0].problem().find(c.problemFragment), std::string::npos)
            << c.why << ": " << contents.errors[0].problem();
        // A symbol with an error is left out of the result, not handed over half filled.
        EXPECT_TRUE(contents.symbols.empty()) << c.why;
    }
}

TEST(PackageParser, OneBadSymbolDoesNotHideTheOthers) {
    auto contents = parse(R"({"symbols": {"A": {"frames": 0}, "B": {}, "C": {"base": 5}},
                              "bitmaps": {"big": {"width": 4096, "height": 1, "colors": ["#fff"]}}})");
    // Errors of symbols come first, by name, then those of bitmaps. A fails because frames starts
    // from 1, C because its base is a number, and big because 4096 is too wide.
    ASSERT_EQ(contents.errors.size(), 3u);
    EXPECT_EQ(contents.errors[0].place(), "symbols.A.frames");
    EXPECT_EQ(contents.errors[1].place(), "symbols.C.base");
    EXPECT_EQ(contents.errors[2].place(), "bitmaps.big.width");
    // B has no keys at all: an empty object is a complete symbol, and the faults of its neighbours
    // do not remove it.
    ASSERT_EQ(contents.symbols.size(), 1u);
    EXPECT_EQ(contents.symbols[0].className, "B");
}

// Were a misspelt top-level key passed over, the file would read as one with no symbols and no
// problem.
TEST(PackageParser, RejectsUnknownTopLevelKeys) {
    auto contents = parse(R"({"symbol": {}})");
    ASSERT_EQ(contents.errors.size(), 1u);
    EXPECT_NE(std::string(contents.errors[0].what()).find("unknown key \"symbol\""), std::string::npos);
}

TEST(PackageParser, ArtNumbersStayWithinTheCoordinateBound) {
    struct Case {
        const char* art;
        const char* place;  // "" when the art is within the bound
    };
    // The last bracket of a place is the position in the list, from 0: 2e6 is the fifth number of
    // roundRect, hence [4]. A path is one string, so its place has no position. -1000001 is just
    // past the bound, and the last three cases show that 1e6 itself is allowed on either side.
    const Case cases[] = {
        {R"({"rect": [0, 0, 1e308, 10]})", "symbols.S.elements[0].art[0].rect[2]"},
        {R"({"rect": [-1000001, 0, 10, 10]})", "symbols.S.elements[0].art[0].rect[0]"},
        {R"({"roundRect": [0, 0, 10, 10, 2e6]})", "symbols.S.elements[0].art[0].roundRect[4]"},
        {R"({"circle": [0, 0, 1e308]})", "symbols.S.elements[0].art[0].circle[2]"},
        {R"({"ellipse": [0, 1e7, 10, 10]})", "symbols.S.elements[0].art[0].ellipse[1]"},
        {R"({"polygon": [0, 0, 10, 0, 10, -1e308]})", "symbols.S.elements[0].art[0].polygon[5]"},
        {R"({"triangles": {"bitmap": "b", "vertices": [0, 0, 1e9, 0, 0, 1], "uvs": [0, 0, 1, 0, 0, 1], "indices": [0, 1, 2]}})",
         "symbols.S.elements[0].art[0].triangles.vertices[2]"},
        {R"({"path": "M 0 0 L 1e308 0"})", "symbols.S.elements[0].art[0].path"},
        {R"({"rect": [-1e6, -1e6, 1e6, 1e6]})", ""},
        {R"({"polygon": [0, 0, 1e6, 0, 0, -1e6]})", ""},
        {R"({"path": "M -1e6 0 Q 1e6 1e6 0 0 Z"})", ""},
    };
    // Each case runs through both ways of reading, so that neither the bound nor the place of the
    // error depends on how the text was read.
    for (auto read : {parse, parseTree}) {
        for (const auto& c : cases) {
            auto contents = read(std::string(R"({"symbols": {"S": {"elements": [{"art": [)") + c.art + "]}]}}}");
            // Handled before errors[0] is touched, since the list should be empty here.
            if (*c.place == '\0') {
                EXPECT_TRUE(contents.errors.empty()) << c.art << ": " << contents.errors.front().what();
                continue;
            }
            ASSERT_EQ(contents.errors.size(), 1u) << c.art;
            EXPECT_EQ(contents.errors[0].place(), c.place) << c.art;
            EXPECT_NE(contents.errors[0].problem().find("expected a number from -1e+06 to 1e+06"), std::string::npos)
                << c.art << ": " << contents.errors[0].problem();
        }
    }
}

TEST(PackageParser, TextureCoordinatesStayWithinTheBitmap) {
    // Texture coordinates have a narrower range than vertices, 0 to 1 instead of a million either
    // way. Only the last of the six numbers is outside it, hence uvs[5].
    auto contents = parse(R"({"symbols": {"S": {"elements": [{"art": [{"triangles": {"bitmap": "b",
        "vertices": [0, 0, 1, 0, 0, 1], "uvs": [0, 0, 1, 0, 0, 1e308], "indices": [0, 1, 2]}}]}]}}})");
    ASSERT_EQ(contents.errors.size(), 1u);
    EXPECT_EQ(contents.errors[0].place(), "symbols.S.elements[0].art[0].triangles.uvs[5]");
    EXPECT_NE(contents.errors[0].problem().find("from 0 to 1"), std::string::npos) << contents.errors[0].problem();
}

// A digest of what a file gave: symbols, frames, labels, and every element's place and values.
std::string digest(const content::FileContents& contents) {
    std::ostringstream out;
    // 17 significant digits tell apart two doubles that differ at all; the default of 6 would
    // print 0.1234567 and 0.1234568 alike.
    out.precision(17);
    // Prints in list order, so a changed order shows as a difference too. Only what is printed is
    // compared: a new field of ElementRecord has to be added here to be covered.
    auto elements = [&](const std::vector<ElementRecord>& list) {
        for (const auto& e : list) {
            out << e.place << ' ' << static_cast<int>(e.kind) << ' ' << e.name << ' ' << e.symbol << ' ' << e.bitmap << ' '
                << e.text.text << ' ' << e.x << ' ' << e.y << ' ' << e.rotation << ' ' << e.scaleX << ' ' << e.scaleY << ' '
                << e.alpha << ' ' << e.visible << ' ' << e.filters.size() << ' ' << e.mask << ' ' << e.tween.has_value();
            for (const auto& primitive : e.art) {
                for (double n : primitive.numbers) out << ' ' << n;
                for (const auto& command : primitive.path) out << ' ' << command.args[0] << ',' << command.args[3];
                out << ' ' << primitive.fill.color.rgb << ' ' << primitive.stroke.width;
            }
            out << '\n';
        }
    };
    for (const auto& symbol : contents.symbols) {
        out << symbol.className << ' ' << symbol.base << ' ' << symbol.totalFrames << '\n';
        for (const auto& [label, frame] : symbol.labels) out << label << '=' << frame << '\n';
        for (const auto& layer : symbol.layers)
            for (const auto& keyframe : layer.keyframes) elements(keyframe.elements);
        // The optional is empty for a symbol without states and must be tested before it is
        // dereferenced. The states then print in a fixed order.
        if (symbol.buttonStates)
            for (const auto* state : {&symbol.buttonStates->up, &symbol.buttonStates->over, &symbol.buttonStates->down,
                                      &symbol.buttonStates->hit})
                elements(*state);
    }
    for (const auto& bitmap : contents.bitmaps) out << bitmap.name << ' ' << bitmap.width << 'x' << bitmap.height << '\n';
    // Errors are part of the digest, so a file that fails one way must fail the other way with the
    // same words.
    for (const auto& error : contents.errors) out << error.what() << '\n';
    return out.str();
}

TEST(PackageParser, EveryFileOfTheGamesPackageReadsTheSameThroughTheTree) {
    namespace fs = std::filesystem;
    const fs::path root = MARKSMAN_SOURCE_DIR "/content";
    // Checked first, since recursive_directory_iterator throws when the directory does not exist.
    ASSERT_TRUE(fs::is_directory(root));
    // One reader serves all the files, unlike in parse, so something left over from an earlier
    // file would show as a difference from the tree.
    content::ContentDocumentReader reader;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        // Position 0 makes this match only the top-level sounds/, whose recipes are not symbol
        // files; a folder such as deep/sounds/ would be compared. The generic form of the path
        // gives the forward slash that the prefix needs.
        if (entry.path().extension() != ".json" || relative.rfind("sounds/", 0) == 0) continue;
        const std::string text = content::readFileText(entry.path().string());
        EXPECT_EQ(digest(content::parseContentFile(reader.read(text), relative)),
                  digest(content::parseContentFile(content::parseJsonText(text), relative)))
            << relative;
    }
}

TEST(PathString, ParsesAbsoluteCommands) {
    // Commas and spaces separate numbers alike. Four letters give four commands, Z among them
    // although it takes no numbers.
    auto path = content::parsePathString("M 0,0 L 10 0 Q 15 5, 10 10 Z", "p");
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path[0].op, content::PathCommand::Op::MoveTo);
    EXPECT_EQ(path[2].op, content::PathCommand::Op::CurveTo);
    // Q takes four numbers, here 15 5 10 10, kept in the order of the text: args[0] is the first
    // and args[3] the last.
    EXPECT_EQ(path[2].args[0], 15);
    EXPECT_EQ(path[2].args[3], 10);
    EXPECT_EQ(path[3].op, content::PathCommand::Op::Close);
}

TEST(PathString, MalformedPathsNameTheCharacter) {
    // Positions count from 1: X is the seventh character of "M 0 0 X 1 1". "M 0 0 L 1" has nine
    // characters, so the missing number is reported at character 10, just past the end. nan is
    // refused, although strtod would take it as a number.
    const std::pair<const char*, const char*> cases[] = {
        {"L 1 1", "a path starts with M at character 1"},
        {"M 0 0 X 1 1", "unknown path command 'X' (use M, L, Q, Z) at character 7"},
        {"M 0 0 L 1", "expected a number at character 10"},
        {"M 0 0 Q 1 1 2 nan", "expected a number"},
        {"  ", "empty path"},
    };
    for (const auto& [text, message] : cases) {
        try {
            content::parsePathString(text, "art[0].path");
            // Reached only when nothing was thrown; it records the text and lets the loop go on to
            // the next case.
            ADD_FAILURE() << text;
        } catch (const content::ContentError& error) {
            // The second argument of parsePathString comes back unchanged as the place, so a
            // caller can pass the full place of the path within its file.
            EXPECT_EQ(error.place(), "art[0].path");
            EXPECT_NE(error.problem().find(message), std::string::npos) << text << ": " << error.problem();
        }
    }
}

}  // namespace
