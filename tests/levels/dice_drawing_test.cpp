// The dice as drawn in the content package against the dice table's reading: a die at rest shows
// the face it is read as in the quarter of its face that is on top, every pip lies wholly in one
// quarter, and the pips stand out from the die.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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
};

struct DieDrawing {
    content::Color face;
    std::vector<Pip> pips;
    std::vector<content::Color> pipColours;
};

// The die's art: its rounded face and every filled circle drawn on it.
DieDrawing drawingOf(const std::string& className) {
    auto contents = content::parseContentFile(content::parseJsonText(content::readFileText(kCasinos)), "casinos.json");
    DieDrawing drawing;
    bool hasFace = false;
    for (const auto& symbol : contents.symbols) {
        if (symbol.className != className) continue;
        for (const auto& element : symbol.layers.at(0).keyframes.at(0).elements) {
            for (const auto& primitive : element.art) {
                if (primitive.kind == content::ArtPrimitive::Kind::RoundRect && primitive.fill.solid && !hasFace) {
                    drawing.face = primitive.fill.color;
                    hasFace = true;
                }
                if (primitive.kind == content::ArtPrimitive::Kind::Circle && primitive.fill.solid) {
                    drawing.pips.push_back({primitive.numbers[0], primitive.numbers[1], primitive.numbers[2]});
                    drawing.pipColours.push_back(primitive.fill.color);
                }
            }
        }
    }
    return drawing;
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

// Pips whose centre lies in the top quarter (above both diagonals) once the die is turned by
// `degrees` (clockwise on screen, as a clip's rotation turns it).
int pipsOnTop(const DieDrawing& drawing, int degrees) {
    const double a = degrees * std::numbers::pi / 180;
    int count = 0;
    for (const auto& pip : drawing.pips) {
        const double x = pip.x * std::cos(a) - pip.y * std::sin(a);
        const double y = pip.x * std::sin(a) + pip.y * std::cos(a);
        if (y < -std::abs(x)) ++count;
    }
    return count;
}

TEST(DiceDrawing, TheQuarterOnTopShowsTheFaceRead) {
    struct Row {
        const char* symbol;
        bool firstDie;
    };
    for (const Row& row : {Row{"dice1Body", true}, Row{"dice2Body", false}}) {
        SCOPED_TRACE(row.symbol);
        const DieDrawing drawing = drawingOf(row.symbol);
        ASSERT_FALSE(drawing.pips.empty());
        for (int degrees : {0, 90, -90, 180}) {
            EXPECT_EQ(pipsOnTop(drawing, degrees), dieFaceAt(row.firstDie, degrees).value_or(-1)) << degrees;
        }
        for (const auto& pip : drawing.pips) {
            // Clear of both diagonals: a pip across two quarters would count for neither face.
            EXPECT_GT(std::abs(pip.x - pip.y) / std::numbers::sqrt2, pip.radius) << pip.x << "," << pip.y;
            EXPECT_GT(std::abs(pip.x + pip.y) / std::numbers::sqrt2, pip.radius) << pip.x << "," << pip.y;
            EXPECT_LE(std::max(std::abs(pip.x), std::abs(pip.y)) + pip.radius, 10.0) << "on the die's face";
        }
        for (const auto& colour : drawing.pipColours) EXPECT_GE(contrast(colour, drawing.face), 4.5);
    }
}

}  // namespace
}  // namespace levels::testing
