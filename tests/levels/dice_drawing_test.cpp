// The dice as drawn in the content package: a die shows one face at a time, whose pips count its
// value, lie on the die and stand out from it (the table picks the face it reads; casino_test).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/json_text.h"
#include "content/package_parser.h"
#include "levels/level24.h"

namespace levels::testing {
namespace {

const std::string kCasinos = std::string(MARKSMAN_SOURCE_DIR) + "/content/levels/casinos.json";

struct Pip {
    double x, y, radius;
    content::Color colour;
};

const content::SymbolRecord& symbolOf(const content::FileContents& contents, const std::string& className) {
    for (const auto& symbol : contents.symbols) {
        if (symbol.className == className) return symbol;
    }
    throw std::runtime_error("no symbol " + className);
}

// The colour of a die's square: the first filled rounded rectangle of its art.
content::Color dieColour(const content::SymbolRecord& die) {
    for (const auto& element : die.layers.at(0).keyframes.at(0).elements) {
        for (const auto& primitive : element.art) {
            if (primitive.kind == content::ArtPrimitive::Kind::RoundRect && primitive.fill.solid) return primitive.fill.color;
        }
    }
    throw std::runtime_error("a die without a square");
}

// The clip of faces a die places as "faceMC".
std::string facesOf(const content::SymbolRecord& die) {
    for (const auto& element : die.layers.at(0).keyframes.at(0).elements) {
        if (element.name == "faceMC") return element.symbol;
    }
    return {};
}

// The filled circles a face clip draws on frame `frame`.
std::vector<Pip> pipsOn(const content::SymbolRecord& faces, int frame) {
    std::vector<Pip> pips;
    for (const auto& keyframe : faces.layers.at(0).keyframes) {
        if (keyframe.frame != frame) continue;
        for (const auto& element : keyframe.elements) {
            for (const auto& primitive : element.art) {
                if (primitive.kind == content::ArtPrimitive::Kind::Circle && primitive.fill.solid) {
                    pips.push_back({primitive.numbers[0], primitive.numbers[1], primitive.numbers[2], primitive.fill.color});
                }
            }
        }
    }
    return pips;
}

double luminance(content::Color colour) {
    auto channel = [&](int shift) {
        double c = ((colour.rgb >> shift) & 0xff) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
}

double contrast(content::Color a, content::Color b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each die draws one face at a time: frame k of its faces clip (the frame the table shows for a
// face k on top) has k pips, all on the die's square, apart from each other and plain on it.
TEST(DiceDrawing, EachFaceFrameShowsItsValueInPips) {
    auto contents = content::parseContentFile(content::parseJsonText(content::readFileText(kCasinos)), "casinos.json");
    for (const char* name : {"dice1Body", "dice2Body"}) {
        SCOPED_TRACE(name);
        const auto& die = symbolOf(contents, name);
        const std::string faces = facesOf(die);
        ASSERT_FALSE(faces.empty()) << "a die places its faces as faceMC";
        const auto& clip = symbolOf(contents, faces);
        for (int value = 1; value <= 6; ++value) {
            SCOPED_TRACE(value);
            const auto pips = pipsOn(clip, value);
            EXPECT_EQ(pips.size(), static_cast<std::size_t>(value));
            for (std::size_t i = 0; i < pips.size(); ++i) {
                EXPECT_LE(std::max(std::abs(pips[i].x), std::abs(pips[i].y)) + pips[i].radius, 10.0) << "on the die";
                EXPECT_GE(contrast(pips[i].colour, dieColour(die)), 4.5);
                for (std::size_t j = i + 1; j < pips.size(); ++j) {
                    EXPECT_GT(std::hypot(pips[i].x - pips[j].x, pips[i].y - pips[j].y), pips[i].radius + pips[j].radius);
                }
            }
        }
    }
}

}  // namespace
}  // namespace levels::testing
