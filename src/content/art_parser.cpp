/*
 * Turns the JSON form of vector art into fills, strokes, primitives and path commands, checking
 * shapes and ranges on the way. A list of art is read item by item; each primitive picks its one
 * geometry kind, then reads its optional fill and stroke, which share the colour parser. Path
 * strings have a small scanner of their own, which throws with a character position, while other
 * problems are reported through the JSON node at fault. The code after a failed check relies on
 * that report not returning.
 */
#include "content/art_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace content {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every coordinate and size of art lies within this bound, as element positions do.
constexpr double maxCoordinate = 1e6;

std::vector<double> coordinates(const JsonNode& node, std::size_t min, std::size_t max) {
    return node.numbers(min, max, -maxCoordinate, maxCoordinate);
}

// Checks what a plain count range cannot: that the values come in whole groups, such as x, y
// pairs. Seven numbers pass a minimum of 6 but are refused for a multiple of 2.
void requireCount(const JsonNode& node, const std::vector<double>& values, std::size_t multiple,
                  std::size_t minimum, const char* what) {
    if (values.size() < minimum || values.size() % multiple != 0) node.fail(what);
}

}  // namespace

Color parseColor(const JsonNode& node) {
    std::string text = node.string(16);
    if ((text.size() != 4 && text.size() != 7) || text[0] != '#')
        node.fail("expected a colour \"#rgb\" or \"#rrggbb\"");
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        int digit = hexDigit(text[i]);
        if (digit < 0) node.fail("expected a colour \"#rgb\" or \"#rrggbb\"");
        rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
        // The short form doubles each digit, so "#f80" gives 0xFF8800, the same as "#ff8800".
        if (text.size() == 4) rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    return Color{rgb, 1};
}

// A plain string gives an opaque fill. The object form must have a colour, and its alpha is 1 when
// left out.
Fill parseFill(const JsonNode& node) {
    Fill fill;
    fill.solid = true;
    if (node.isString()) {
        fill.color = parseColor(node);
        return fill;
    }
    node.allowOnly({"color", "alpha"});
    fill.color = parseColor(node.at("color"));
    fill.color.alpha = node.number("alpha", 1, 0, 1);
    return fill;
}

// Both forms default to width 1 and alpha 1; the object form must name its colour.
Stroke parseStroke(const JsonNode& node) {
    Stroke stroke;
    if (node.isString()) {
        stroke.width = 1;
        stroke.color = parseColor(node);
        return stroke;
    }
    node.allowOnly({"width", "color", "alpha"});
    stroke.width = node.number("width", 1, 0, 1000);
    stroke.color = parseColor(node.at("color"));
    stroke.color.alpha = node.number("alpha", 1, 0, 1);
    return stroke;
}

ArtPrimitive parseArtPrimitive(const JsonNode& node) {
    node.allowOnly({"rect", "roundRect", "circle", "ellipse", "polygon", "path", "triangles", "fill", "stroke"});
    ArtPrimitive primitive;
    int kinds = 0;
    for (const char* key : {"rect", "roundRect", "circle", "ellipse", "polygon", "path", "triangles"})
        kinds += node.has(key) ? 1 : 0;
    // Two kinds in one primitive are refused rather than one being silently ignored. This also
    // lets the last branch below take triangles for granted.
    if (kinds != 1)
        node.fail("expected exactly one of rect, roundRect, circle, ellipse, polygon, path, triangles");

    // Positions may be negative but sizes may not. Callers pass the smallest of their sizes, so
    // one test covers them all.
    auto checkSize = [](const JsonNode& at, double value) {
        if (value < 0) at.fail("sizes must not be negative");
    };
    if (auto rect = node.find("rect")) {
        primitive.kind = ArtPrimitive::Kind::Rect;
        primitive.numbers = coordinates(*rect, 4, 4);
        checkSize(*rect, std::min(primitive.numbers[2], primitive.numbers[3]));
    } else if (auto round = node.find("roundRect")) {
        primitive.kind = ArtPrimitive::Kind::RoundRect;
        primitive.numbers = coordinates(*round, 5, 5);
        checkSize(*round, std::min({primitive.numbers[2], primitive.numbers[3], primitive.numbers[4]}));
    } else if (auto circle = node.find("circle")) {
        primitive.kind = ArtPrimitive::Kind::Circle;
        primitive.numbers = coordinates(*circle, 3, 3);
        checkSize(*circle, primitive.numbers[2]);
    } else if (auto ellipse = node.find("ellipse")) {
        primitive.kind = ArtPrimitive::Kind::Ellipse;
        primitive.numbers = coordinates(*ellipse, 4, 4);
        checkSize(*ellipse, std::min(primitive.numbers[2], primitive.numbers[3]));
    } else if (auto polygon = node.find("polygon")) {
        primitive.kind = ArtPrimitive::Kind::Polygon;
        primitive.numbers = coordinates(*polygon, 6, 2 * limits::maxPathCommands);
        requireCount(*polygon, primitive.numbers, 2, 6, "expected x, y pairs of at least three points");
    } else if (auto path = node.find("path")) {
        primitive.kind = ArtPrimitive::Kind::Path;
        // The node's own path goes along as the place, so that an error inside the string still
        // names where in the content it sits.
        primitive.path = parsePathString(path->string(1u << 20), path->path());
    } else {
        auto triangles = node.at("triangles");
        triangles.allowOnly({"bitmap", "vertices", "indices", "uvs"});
        primitive.kind = ArtPrimitive::Kind::Triangles;
        primitive.bitmap = triangles.at("bitmap").string(256);
        primitive.vertices = coordinates(triangles.at("vertices"), 6, 2 * limits::maxPathCommands);
        requireCount(triangles.at("vertices"), primitive.vertices, 2, 6, "expected x, y pairs of at least three points");
        primitive.uvs = triangles.at("uvs").numbers(6, 2 * limits::maxPathCommands, 0, 1);
        // Texture coordinates are fractions from 0 to 1, and their list must be as long as the
        // vertex list, since both are pairs for the same vertices.
        if (primitive.uvs.size() != primitive.vertices.size())
            triangles.at("uvs").fail("expected one u, v pair per vertex");
        int vertexCount = static_cast<int>(primitive.vertices.size() / 2);
        auto indexNodes = triangles.at("indices").items();
        // Indices come in threes, one triangle each. Every index must name an existing vertex: 8
        // vertex numbers make 4 vertices, so 0 to 3 are accepted.
        if (indexNodes.empty() || indexNodes.size() % 3 != 0 || indexNodes.size() > 3 * limits::maxPathCommands)
            triangles.at("indices").fail("expected three vertex indices per triangle");
        primitive.indices.reserve(indexNodes.size());
        for (const auto& index : indexNodes) primitive.indices.push_back(index.integer(0, vertexCount - 1));
        if (node.has("fill")) node.fail("textured triangles take their fill from the bitmap");
    }
    if (auto fill = node.find("fill")) primitive.fill = parseFill(*fill);
    if (auto stroke = node.find("stroke")) primitive.stroke = parseStroke(*stroke);
    return primitive;
}

// Keeps the order of the list; an empty list gives empty art.
std::vector<ArtPrimitive> parseArt(const JsonNode& node) {
    std::vector<ArtPrimitive> art;
    const auto items = node.items();
    art.reserve(items.size());
    for (const auto& item : items) art.push_back(parseArtPrimitive(item));
    return art;
}

// Scans the text once with the cursor i, which the helpers below share. Failures report i + 1, so
// the cursor must still stand on the offending character when a check fails.
std::vector<PathCommand> parsePathString(const std::string& text, const std::string& place) {
    std::vector<PathCommand> commands;
    std::size_t i = 0;
    auto failAt = [&](const std::string& problem) -> void {
        throw ContentError(place, problem + " at character " + std::to_string(i + 1) + " of the path");
    };
    auto skipSeparators = [&] {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ',')) ++i;
    };
    auto readNumber = [&]() -> double {
        skipSeparators();
        double value = 0;
        const char* begin = text.data() + i;
        // from_chars skips no leading white space, hence the separators are passed first. It stops
        // at the first character that cannot continue the number, so "10-5" reads as 10 and then
        // -5. It also accepts words such as "inf" and "nan", which the finite check turns away.
        auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
        if (error != std::errc() || !std::isfinite(value)) failAt("expected a number");
        if (value < -maxCoordinate || value > maxCoordinate) failAt(JsonNode::rangeProblem(-maxCoordinate, maxCoordinate));
        // Moved on only after the range check, so an error points at the start of the number.
        i += static_cast<std::size_t>(end - begin);
        return value;
    };
    bool started = false;
    for (skipSeparators(); i < text.size(); skipSeparators()) {
        if (commands.size() >= limits::maxPathCommands) failAt("too many path commands");
        char letter = text[i];
        PathCommand command;
        int count = 0;
        switch (letter) {
            case 'M': command.op = PathCommand::Op::MoveTo; count = 2; break;
            case 'L': command.op = PathCommand::Op::LineTo; count = 2; break;
            case 'Q': command.op = PathCommand::Op::CurveTo; count = 4; break;
            case 'Z': command.op = PathCommand::Op::Close; count = 0; break;
            default: failAt(std::string("unknown path command '") + letter + "' (use M, L, Q, Z)");
        }
        // Only the first command is held to this; after a Z the path may go on without a new M.
        if (!started && command.op != PathCommand::Op::MoveTo) failAt("a path starts with M");
        started = true;
        ++i;
        // Each letter takes exactly its own count of numbers. In "L 1 2 3 4" the 3 is read as a
        // command letter and refused, so L must be written again for each point.
        for (int k = 0; k < count; ++k) command.args[k] = readNumber();
        commands.push_back(command);
    }
    // Reached for text that is empty or holds nothing but separators; there is no character to
    // point at.
    if (commands.empty()) throw ContentError(place, "empty path");
    return commands;
}

}  // namespace content
