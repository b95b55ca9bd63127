#pragma once
// The content package as read from its files: plain records, checked for form and range, that the
// model builder turns into symbol definitions and the validator checks across files.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace content {

// Limits that keep an untrusted file from costing unbounded time or memory.
namespace limits {
constexpr std::size_t maxFileBytes = 32u << 20;
constexpr int maxNesting = 48;
constexpr int maxFrames = 100000;
constexpr int maxBitmapSide = 2048;
constexpr std::size_t maxTextLength = 20000;
constexpr std::size_t maxPathCommands = 100000;
constexpr std::size_t maxFiles = 20000;
}  // namespace limits

struct Color {
    std::uint32_t rgb = 0;  // 0xRRGGBB
    double alpha = 1;
};

struct Fill {
    bool solid = false;  // false: not filled
    Color color;
};

struct Stroke {
    double width = 0;  // 0: no stroke
    Color color;
};

struct PathCommand {
    enum class Op { MoveTo, LineTo, CurveTo, Close };
    Op op = Op::MoveTo;
    double args[4] = {0, 0, 0, 0};  // MoveTo/LineTo x y; CurveTo (quadratic) cx cy x y
};

// One drawn primitive of vector art.
struct ArtPrimitive {
    enum class Kind { Rect, RoundRect, Circle, Ellipse, Polygon, Path, Triangles };
    Kind kind = Kind::Rect;
    std::vector<double> numbers;      // Rect x y w h; RoundRect x y w h r; Circle cx cy r;
                                      // Ellipse x y w h (bounding box); Polygon x0 y0 x1 y1 ...
    std::vector<PathCommand> path;    // Path
    Fill fill;
    Stroke stroke;
    // Triangles: textured triangles over a bitmap.
    std::string bitmap;
    std::vector<double> vertices;     // x y pairs
    std::vector<int> indices;         // three per triangle
    std::vector<double> uvs;          // u v pairs in 0..1
};

struct ColorTransformRecord {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
};

struct FilterRecord {
    enum class Kind { Blur, Glow, DropShadow };
    Kind kind = Kind::Blur;
    double blurX = 4, blurY = 4;
    Color color;
    double strength = 1;
    double distance = 4, angle = 45;  // DropShadow
    bool inner = false;                // Glow, DropShadow
};

struct TextRecord {
    std::string text;
    double width = 100, height = 20;
    double size = 12;
    Color color;
    std::string align = "left";  // left, center, right
    bool bold = false;
};

struct TweenRecord {
    double ease = 0;  // -100 (ease in) .. 100 (ease out)
};

// One element of a keyframe: a placed symbol, vector art, a text field or a bitmap, with its
// instance name and transform.
struct ElementRecord {
    enum class Kind { Symbol, Art, Text, Bitmap };
    Kind kind = Kind::Art;
    std::string place;  // where it was read: "symbols.Demo.layers[0].keyframes[1].elements[2]"

    std::string name;         // instance name ("" for anonymous)
    std::string symbol;       // Symbol: class name
    std::string bitmap;       // Bitmap: bitmap name
    std::vector<ArtPrimitive> art;  // Art
    TextRecord text;          // Text

    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    double alpha = 1;
    bool visible = true;
    std::optional<ColorTransformRecord> colorTransform;
    std::vector<FilterRecord> filters;
    std::string mask;  // instance name of a sibling that masks this element
    std::optional<TweenRecord> tween;  // motion tween to this instance on the layer's next keyframe
};

struct KeyframeRecord {
    int frame = 1;  // counted from 1
    std::vector<ElementRecord> elements;
};

struct LayerRecord {
    std::string name;
    std::vector<KeyframeRecord> keyframes;  // ascending frames
};

struct ButtonStates {
    std::vector<ElementRecord> up, over, down, hit;
};

struct SymbolRecord {
    std::string className;
    std::string base = "MovieClip";
    std::string file;   // file it came from (relative to the package)
    int totalFrames = 1;
    std::map<std::string, int> labels;  // label -> frame counted from 1
    std::vector<LayerRecord> layers;    // back to front
    std::optional<ButtonStates> buttonStates;
};

// A bitmap made from a small recipe at load time.
struct BitmapRecord {
    enum class Pattern { Solid, Checker, Stripes, Gradient, Noise };
    std::string name;
    std::string file;
    int width = 1, height = 1;
    Pattern pattern = Pattern::Solid;
    std::vector<Color> colors;  // at least one
    int cell = 8;               // Checker, Stripes
    std::uint32_t seed = 1;     // Noise
};

// Everything read from one package directory.
struct PackageRecords {
    std::map<std::string, SymbolRecord> symbols;
    std::map<std::string, BitmapRecord> bitmaps;
    std::vector<std::string> files;  // relative paths of the files read, sorted
};

}  // namespace content
