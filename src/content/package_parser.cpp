/*
 * Turns the JSON tree of one content file into plain records of its symbols and bitmaps, checking
 * keys, ranges and the form of names on the way. parseContentFile walks the two sections; a symbol
 * goes down through its layers and keyframes to elements, and those to art, filters and tweens. A
 * bad value throws ContentError from the node it stands in, which abandons the symbol or bitmap
 * being read, and parseContentFile collects the error and goes on with the next entry. Whether a
 * named symbol or bitmap exists is not decided here, since another file may define it.
 */
#include "content/package_parser.h"

#include <cctype>

#include "content/art_parser.h"
#include "content/json_node.h"

namespace content {

namespace {

// Bounds x and y in both directions, and the rotation as well, which is therefore not limited to
// one turn.
constexpr double maxCoordinate = 1e6;
constexpr double maxScale = 1000;

// The cast matters: isalpha and isdigit are undefined for negative values, which bytes of UTF-8
// text above 127 are where char is signed.
bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool isIdentifierPart(char c) { return isIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

// Serves for bitmap references and mask names too, so these follow the same rule as the names of
// placed elements.
std::string instanceName(const JsonNode& node) {
    std::string name = node.string(128);
    if (!isInstanceName(name)) node.fail("\"" + name + "\" is not a valid instance name");
    return name;
}

std::string className(const JsonNode& node) {
    std::string name = node.string(256);
    if (!isClassName(name)) node.fail("\"" + name + "\" is not a valid class name");
    return name;
}

// The defaults are the identity, multipliers 1 and offsets 0, so a file gives only the channels it
// changes.
ColorTransformRecord parseColorTransform(const JsonNode& node) {
    node.allowOnly({"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier", "redOffset",
                    "greenOffset", "blueOffset", "alphaOffset"});
    ColorTransformRecord t;
    t.redMultiplier = node.number("redMultiplier", 1, -10, 10);
    t.greenMultiplier = node.number("greenMultiplier", 1, -10, 10);
    t.blueMultiplier = node.number("blueMultiplier", 1, -10, 10);
    t.alphaMultiplier = node.number("alphaMultiplier", 1, -10, 10);
    t.redOffset = node.number("redOffset", 0, -255, 255);
    t.greenOffset = node.number("greenOffset", 0, -255, 255);
    t.blueOffset = node.number("blueOffset", 0, -255, 255);
    t.alphaOffset = node.number("alphaOffset", 0, -255, 255);
    return t;
}

// One flat record serves the three kinds; keys left out get their defaults whatever the kind.
FilterRecord parseFilter(const JsonNode& node) {
    node.allowOnly({"type", "blurX", "blurY", "color", "alpha", "strength", "distance", "angle", "inner"});
    FilterRecord filter;
    std::string type = node.at("type").string(32);
    if (type == "blur") filter.kind = FilterRecord::Kind::Blur;
    else if (type == "glow") filter.kind = FilterRecord::Kind::Glow;
    else if (type == "dropShadow") filter.kind = FilterRecord::Kind::DropShadow;
    else node.at("type").fail("unknown filter \"" + type + "\" (blur, glow, dropShadow)");
    filter.blurX = node.number("blurX", 4, 0, 255);
    filter.blurY = node.number("blurY", 4, 0, 255);
    filter.color = node.has("color") ? parseColor(node.at("color")) : Color{0, 1};
    // Set after the colour because it replaces the alpha that came with it: the "alpha" key alone
    // decides, and without it the alpha is 1.
    filter.color.alpha = node.number("alpha", 1, 0, 1);
    filter.strength = node.number("strength", 1, 0, 255);
    filter.distance = node.number("distance", 4, -1000, 1000);
    filter.angle = node.number("angle", 45, -360, 360);
    filter.inner = node.boolean("inner", false);
    if (filter.kind == FilterRecord::Kind::Blur &&
        (node.has("color") || node.has("strength") || node.has("inner") || node.has("distance")))
        node.fail("a blur takes only blurX and blurY");
    return filter;
}

ElementRecord parseElement(const JsonNode& node) {
    // Lists the keys of all four kinds together; those that belong to text alone are refused
    // further down, once the kind is known.
    node.allowOnly({"symbol", "art", "text", "bitmap", "name", "x", "y", "rotation", "scaleX", "scaleY", "alpha",
                    "visible", "colorTransform", "filters", "mask", "tween", "width", "height", "size", "color",
                    "align", "bold"});
    ElementRecord element;
    element.place = node.path();
    int kinds = 0;
    // Counting catches both mistakes: an element with no kind gives 0, one with "symbol" and "art"
    // gives 2. With exactly 1, the last else below can only be text.
    for (const char* key : {"symbol", "art", "text", "bitmap"}) kinds += node.has(key) ? 1 : 0;
    if (kinds != 1) node.fail("expected exactly one of symbol, art, text, bitmap");

    if (auto symbol = node.find("symbol")) {
        element.kind = ElementRecord::Kind::Symbol;
        element.symbol = className(*symbol);
    } else if (auto art = node.find("art")) {
        element.kind = ElementRecord::Kind::Art;
        element.art = parseArt(*art);
    } else if (auto bitmap = node.find("bitmap")) {
        element.kind = ElementRecord::Kind::Bitmap;
        // Checked as an instance name, not a class name, because the keys of the "bitmaps" section
        // follow that rule.
        element.bitmap = instanceName(*bitmap);
    } else {
        element.kind = ElementRecord::Kind::Text;
        TextRecord& text = element.text;
        text.text = node.at("text").string(limits::maxTextLength);
        text.width = node.number("width", 100, 0, 10000);
        text.height = node.number("height", 20, 0, 10000);
        text.size = node.number("size", 12, 1, 500);
        text.color = node.has("color") ? parseColor(node.at("color")) : Color{0, 1};
        text.align = node.string("align", "left", 16);
        // An unknown value cannot come from the default "left", so the key is there for at() to
        // point at.
        if (text.align != "left" && text.align != "center" && text.align != "right")
            node.at("align").fail("expected \"left\", \"center\" or \"right\"");
        text.bold = node.boolean("bold", false);
    }
    if (element.kind != ElementRecord::Kind::Text) {
        for (const char* key : {"width", "height", "size", "color", "align", "bold"})
            if (node.has(key)) node.at(key).fail("belongs to text elements");
    }

    if (node.has("name")) element.name = instanceName(node.at("name"));
    element.x = node.number("x", 0, -maxCoordinate, maxCoordinate);
    element.y = node.number("y", 0, -maxCoordinate, maxCoordinate);
    element.rotation = node.number("rotation", 0, -maxCoordinate, maxCoordinate);
    element.scaleX = node.number("scaleX", 1, -maxScale, maxScale);
    element.scaleY = node.number("scaleY", 1, -maxScale, maxScale);
    element.alpha = node.number("alpha", 1, 0, 1);
    element.visible = node.boolean("visible", true);
    if (auto transform = node.find("colorTransform")) element.colorTransform = parseColorTransform(*transform);
    if (auto filters = node.find("filters")) {
        auto items = filters->items();
        if (items.size() > 8) filters->fail("at most 8 filters");
        for (const auto& item : items) element.filters.push_back(parseFilter(item));
    }
    if (node.has("mask")) element.mask = instanceName(node.at("mask"));
    // Either true, which keeps the default ease of TweenRecord, or an object, where a missing
    // "ease" is 0. false is refused so that no tween is written in one way only.
    if (auto tween = node.find("tween")) {
        TweenRecord record;
        if (tween->isBoolean()) {
            if (!tween->boolean()) tween->fail("leave \"tween\" out for no tween");
        } else {
            tween->allowOnly({"ease"});
            record.ease = tween->number("ease", 0, -100, 100);
        }
        element.tween = record;
    }
    return element;
}

std::vector<ElementRecord> parseElements(const JsonNode& node) {
    std::vector<ElementRecord> elements;
    for (const auto& item : node.items()) elements.push_back(parseElement(item));
    return elements;
}

// totalFrames is the count the symbol declares, or 0 when it declares none; then the keyframes set
// the length and only limits::maxFrames bounds them.
LayerRecord parseLayer(const JsonNode& node, int totalFrames) {
    node.allowOnly({"name", "keyframes"});
    LayerRecord layer;
    layer.name = node.string("name", "", 128);
    for (const auto& item : node.at("keyframes").items()) {
        item.allowOnly({"frame", "elements"});
        KeyframeRecord keyframe;
        keyframe.frame = item.at("frame").integer(1, limits::maxFrames);
        if (totalFrames > 0 && keyframe.frame > totalFrames)
            item.at("frame").fail("frame " + std::to_string(keyframe.frame) + " is beyond the symbol's " +
                                  std::to_string(totalFrames) + " frames");
        // Strictly ascending: 1, 5, 5 fails at the second 5. parseSymbol relies on this when it
        // takes the last keyframe of a layer as its latest.
        if (!layer.keyframes.empty() && keyframe.frame <= layer.keyframes.back().frame)
            item.at("frame").fail("keyframes of a layer must be in ascending frame order");
        keyframe.elements = parseElements(item.at("elements"));
        layer.keyframes.push_back(std::move(keyframe));
    }
    return layer;
}

SymbolRecord parseSymbol(const std::string& name, const JsonNode& node, const std::string& file) {
    node.allowOnly({"base", "frames", "labels", "layers", "elements", "states"});
    SymbolRecord symbol;
    symbol.className = name;
    symbol.file = file;
    if (auto base = node.find("base")) symbol.base = className(*base);
    // The default 0 lies outside the allowed 1 to maxFrames, so it can only mean that "frames" was
    // left out.
    int declaredFrames = node.integer("frames", 0, 1, limits::maxFrames);

    // None of the three is allowed as well: the symbol then has no layers and, unless it declares
    // more, one frame.
    int shapes = (node.has("layers") ? 1 : 0) + (node.has("elements") ? 1 : 0) + (node.has("states") ? 1 : 0);
    if (shapes > 1) node.fail("give only one of layers, elements, states");
    if (auto layers = node.find("layers")) {
        for (const auto& item : layers->items()) symbol.layers.push_back(parseLayer(item, declaredFrames));
    } else if (auto elements = node.find("elements")) {
        // "elements" is short for a single unnamed layer with one keyframe at frame 1, so users of
        // the record find layers in both cases.
        LayerRecord layer;
        layer.keyframes.push_back(KeyframeRecord{1, parseElements(*elements)});
        symbol.layers.push_back(std::move(layer));
    } else if (auto states = node.find("states")) {
        // Needs the base read above; a symbol without "base" is refused here too.
        if (symbol.base != "SimpleButton") states->fail("only a SimpleButton has states");
        states->allowOnly({"up", "over", "down", "hit"});
        ButtonStates buttons;
        // Only "up" is required. A state left out keeps the default of ButtonStates; it is not
        // filled from "up" here.
        buttons.up = parseElements(states->at("up"));
        if (auto over = states->find("over")) buttons.over = parseElements(*over);
        if (auto down = states->find("down")) buttons.down = parseElements(*down);
        if (auto hit = states->find("hit")) buttons.hit = parseElements(*hit);
        symbol.buttonStates = std::move(buttons);
    }

    // Starts at 1 so that a symbol without keyframes still has a frame. Layers ending at 5 and 12
    // give 12 frames, unless "frames" says, for example, 20.
    int lastKeyframe = 1;
    for (const auto& layer : symbol.layers)
        if (!layer.keyframes.empty()) lastKeyframe = std::max(lastKeyframe, layer.keyframes.back().frame);
    symbol.totalFrames = declaredFrames > 0 ? declaredFrames : lastKeyframe;

    // Read after totalFrames is settled, because a label must lie within it and does not lengthen
    // the symbol: with the last keyframe at 12 and no "frames", a label at 15 fails.
    if (auto labels = node.find("labels")) {
        for (const auto& [label, frameNode] : labels->members()) {
            if (!isInstanceName(label)) frameNode.fail("\"" + label + "\" is not a valid frame label");
            int frame = frameNode.integer(1, limits::maxFrames);
            if (frame > symbol.totalFrames)
                frameNode.fail("label \"" + label + "\" at frame " + std::to_string(frame) + " is beyond the symbol's " +
                               std::to_string(symbol.totalFrames) + " frames");
            symbol.labels[label] = frame;
        }
    }
    return symbol;
}

// The order must match the enumerators of BitmapRecord::Pattern, since parseBitmap casts the
// index: "stripes" becomes value 2. A new pattern needs its name here, its enumerator at the same
// position and a higher loop bound in parseBitmap.
const char* const patternNames[] = {"solid", "checker", "stripes", "gradient", "noise"};

BitmapRecord parseBitmap(const std::string& name, const JsonNode& node, const std::string& file) {
    node.allowOnly({"width", "height", "pattern", "colors", "cell", "seed"});
    BitmapRecord bitmap;
    bitmap.name = name;
    bitmap.file = file;
    bitmap.width = node.at("width").integer(1, limits::maxBitmapSide);
    bitmap.height = node.at("height").integer(1, limits::maxBitmapSide);
    std::string pattern = node.string("pattern", "solid", 32);
    bool known = false;
    for (int i = 0; i < 5; ++i) {
        if (pattern == patternNames[i]) {
            bitmap.pattern = static_cast<BitmapRecord::Pattern>(i);
            known = true;
        }
    }
    // The default "solid" is a known name, so this is reached only when the key is present.
    if (!known) node.at("pattern").fail("unknown pattern \"" + pattern + "\" (solid, checker, stripes, gradient, noise)");
    auto colors = node.at("colors").items();
    if (colors.empty() || colors.size() > 16) node.at("colors").fail("expected 1 to 16 colours");
    for (const auto& color : colors) bitmap.colors.push_back(parseColor(color));
    bitmap.cell = node.integer("cell", 8, 1, limits::maxBitmapSide);
    // The range starts at 0, so the cast keeps the value, and 1 << 30 still fits a 32-bit int.
    bitmap.seed = static_cast<std::uint32_t>(node.integer("seed", 1, 0, 1 << 30));
    return bitmap;
}

}  // namespace

// Letters, digits, '_' and '$', not starting with a digit: "x2" passes, "2x" does not. The empty
// test comes first because text[0] would be no character of the name.
bool isInstanceName(const std::string& text) {
    if (text.empty() || !isIdentifierStart(text[0])) return false;
    for (char c : text)
        if (!isIdentifierPart(c)) return false;
    return true;
}

// As an instance name, but ':' and '.' may follow the first character, so "a.b::C" passes. Only
// the characters are checked, not how the separators are placed.
bool isClassName(const std::string& text) {
    if (text.empty() || !isIdentifierStart(text[0])) return false;
    for (char c : text)
        if (!isIdentifierPart(c) && c != ':' && c != '.') return false;
    return true;
}

// Wraps a parsed document as the root node, so both overloads share one set of checks.
FileContents parseContentFile(const nlohmann::json& document, const std::string& file) {
    return parseContentFile(JsonNode(document, ""), file);
}

// Does not let a ContentError out: failures end up in contents.errors beside the records that did
// parse, so a caller must look at errors before using the rest.
FileContents parseContentFile(const JsonNode& root, const std::string& file) {
    FileContents contents;
    try {
        root.allowOnly({"symbols", "bitmaps"});
    } catch (const ContentError& error) {
        // An unknown key at the top ends the reading at once, and the result holds this error
        // alone.
        contents.errors.push_back(error);
        return contents;
    }
    // Two levels of catch: the inner one loses a single entry and goes on, the outer one ends the
    // section when its members cannot be listed. A missing section is no error.
    auto readEach = [&](const char* key, auto&& readOne) {
        try {
            auto section = root.find(key);
            if (!section) return;
            for (const auto& [name, node] : section->members()) {
                try {
                    readOne(name, node);
                } catch (const ContentError& error) {
                    contents.errors.push_back(error);
                }
            }
        } catch (const ContentError& error) {
            contents.errors.push_back(error);
        }
    };
    readEach("symbols", [&](const std::string& name, const JsonNode& node) {
        if (!isClassName(name)) node.fail("\"" + name + "\" is not a valid class name");
        // parseSymbol throws before push_back is reached, so a symbol that fails halfway leaves no
        // partial record.
        contents.symbols.push_back(parseSymbol(name, node, file));
    });
    readEach("bitmaps", [&](const std::string& name, const JsonNode& node) {
        if (!isInstanceName(name)) node.fail("\"" + name + "\" is not a valid bitmap name");
        contents.bitmaps.push_back(parseBitmap(name, node, file));
    });
    return contents;
}

}  // namespace content
