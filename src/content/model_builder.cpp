/*
 * Converts content records into display definitions and pixel bitmaps, and swaps them into the two
 * process-wide libraries. Bitmaps are made first, because a symbol's art looks its fills up in
 * their map by name. A symbol goes through buildSymbol, where a short-lived ModelBuilder copies
 * timeline and button states, turns art into a command list, and the result is validated before it
 * is returned. Content and platform errors on that path leave as ContentError with the source file
 * in front of the place. A static table, replaced whole on every write, remembers which file an
 * installed symbol came from.
 */
#include "content/model_builder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "content/bitmap_recipe.h"
#include "content/content_error.h"
#include "platform/core/errors.h"

namespace content {

namespace {

using namespace platform;

// Holds no state but the bitmap map, so one builder could serve many symbols; symbol() is the
// entry and the other methods build its parts.
class ModelBuilder {
public:
    explicit ModelBuilder(const std::map<std::string, Ref<BitmapData>>& bitmaps) : bitmaps_(bitmaps) {}

    SymbolDefinition symbol(const SymbolRecord& record) const {
        SymbolDefinition definition;
        definition.className = record.className;
        definition.baseClassName = record.base;
        definition.totalFrames = record.totalFrames;
        for (const auto& [name, frame] : record.labels) definition.labels.push_back(FrameLabel{frame, name});
        // The record yields labels as name and frame pairs, while the definition wants them by
        // frame. A stable sort keeps labels that share a frame in the record's order, so the
        // result is the same on every run.
        std::stable_sort(definition.labels.begin(), definition.labels.end(),
                         [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
        for (const auto& layerRecord : record.layers) {
            Layer layer;
            layer.name = layerRecord.name;
            for (const auto& keyframeRecord : layerRecord.keyframes) {
                Keyframe keyframe;
                keyframe.frame = keyframeRecord.frame;
                keyframe.elements = placements(keyframeRecord.elements);
                layer.keyframes.push_back(std::move(keyframe));
            }
            definition.layers.push_back(std::move(layer));
        }
        // Without button states in the record the four state lists stay empty.
        if (record.buttonStates) {
            definition.upState = placements(record.buttonStates->up);
            definition.overState = placements(record.buttonStates->over);
            definition.downState = placements(record.buttonStates->down);
            definition.hitState = placements(record.buttonStates->hit);
        }
        return definition;
    }

private:
    std::vector<Placement> placements(const std::vector<ElementRecord>& elements) const {
        std::vector<Placement> result;
        result.reserve(elements.size());
        for (const auto& element : elements) result.push_back(placement(element));
        return result;
    }

    Placement placement(const ElementRecord& element) const {
        Placement placement;
        // Symbols and bitmaps both put their name in placement.symbol, and only the kind tells
        // them apart. Neither name is looked up here, unlike the bitmap of a triangle fill, which
        // art() has to resolve.
        switch (element.kind) {
            case ElementRecord::Kind::Symbol:
                placement.kind = Placement::Kind::Symbol;
                placement.symbol = element.symbol;
                break;
            case ElementRecord::Kind::Bitmap:
                placement.kind = Placement::Kind::Bitmap;
                placement.symbol = element.bitmap;
                break;
            case ElementRecord::Kind::Art:
                placement.kind = Placement::Kind::Shape;
                // The place travels along only so that art() can say where an unknown bitmap was
                // named.
                placement.graphics = std::make_shared<const GraphicsCommands>(art(element.art, element.place));
                break;
            case ElementRecord::Kind::Text:
                placement.kind = Placement::Kind::Text;
                placement.text.width = element.text.width;
                placement.text.height = element.text.height;
                placement.text.text = element.text.text;
                placement.text.format.size = element.text.size;
                placement.text.format.color = element.text.color.rgb;
                placement.text.format.bold = element.text.bold;
                placement.text.format.align = element.text.align;
                // Derived from the text itself: "Score\n0" makes a multiline field, "Score" a
                // single-line one.
                placement.text.multiline = element.text.text.find('\n') != std::string::npos;
                break;
        }
        placement.instanceName = element.name;
        placement.transform.x = element.x;
        placement.transform.y = element.y;
        placement.transform.rotation = element.rotation;
        placement.transform.scaleX = element.scaleX;
        placement.transform.scaleY = element.scaleY;
        placement.alpha = element.alpha;
        placement.visible = element.visible;
        if (element.tween) {
            placement.tween = true;
            placement.ease = element.tween->ease;
        }
        // The alpha multiplier is folded into the placement's own alpha and the transform gets 1
        // in its stead, so it is applied once: an element alpha of 0.5 with a multiplier of 0.5
        // gives 0.25. This has to come after the plain alpha was set above, since it replaces it.
        // The alpha offset stays in the transform.
        if (element.colorTransform) {
            const ColorTransformRecord& c = element.colorTransform.value();
            placement.colorTransform = ColorTransform(c.redMultiplier, c.greenMultiplier, c.blueMultiplier, 1, c.redOffset,
                                                      c.greenOffset, c.blueOffset, c.alphaOffset);
            placement.alpha = element.alpha * c.alphaMultiplier;
        }
        for (const auto& filter : element.filters) placement.filters.push_back(makeFilter(filter));
        placement.maskName = element.mask;
        return placement;
    }

    static Ref<BitmapFilter> makeFilter(const FilterRecord& filter) {
        switch (filter.kind) {
            case FilterRecord::Kind::Blur: return make<BlurFilter>(filter.blurX, filter.blurY);
            case FilterRecord::Kind::Glow:
                return make<GlowFilter>(filter.color.rgb, filter.color.alpha, filter.blurX, filter.blurY, filter.strength,
                                        1, filter.inner);
            case FilterRecord::Kind::DropShadow:
                return make<DropShadowFilter>(filter.distance, filter.angle, filter.color.rgb, filter.color.alpha,
                                              filter.blurX, filter.blurY, filter.strength, 1, filter.inner);
        }
        // Reached only when the kind is none of the three above; placement() would then append a
        // null filter.
        return nullptr;
    }

    // The number of commands art() makes of `primitive`.
    static std::size_t commandCount(const ArtPrimitive& primitive) {
        // Line style, bitmap fill, triangles and end of fill. These counts mirror what art()
        // appends, so change both together; a wrong count costs only a reallocation or spare room,
        // not a wrong drawing.
        if (primitive.kind == ArtPrimitive::Kind::Triangles) return 4;
        // One line style, plus the begin and end of a solid fill. A filled polygon of three points
        // has six numbers and comes to 3 + 1 + 3 = 7: style, begin, move, two lines, the closing
        // line, end.
        std::size_t count = 1 + (primitive.fill.solid ? 2 : 0);
        switch (primitive.kind) {
            case ArtPrimitive::Kind::Polygon: return count + 1 + primitive.numbers.size() / 2;
            case ArtPrimitive::Kind::Path: return count + primitive.path.size();
            default: return count + 1;
        }
    }

    GraphicsCommands art(const std::vector<ArtPrimitive>& primitives, const std::string& place) const {
        GraphicsCommands commands;
        // Sized once: a growing vector of commands leaves its outgrown copies behind as memory
        // the process has touched for nothing.
        std::size_t count = 0;
        for (const auto& primitive : primitives) count += commandCount(primitive);
        commands.reserve(count);
        for (const auto& primitive : primitives) {
            // Recorded for every primitive, stroked or not, so that a default style replaces the
            // stroke of the primitive before it.
            draw::LineStyle line;
            if (primitive.stroke.width > 0) {
                line.thickness = primitive.stroke.width;
                line.color = primitive.stroke.color.rgb;
                line.alpha = primitive.stroke.color.alpha;
            }
            commands.push_back(line);
            if (primitive.kind == ArtPrimitive::Kind::Triangles) {
                draw::BeginBitmapFill fill;
                auto bitmap = bitmaps_.find(primitive.bitmap);
                // Thrown without the file name, which buildSymbol puts in front of the place.
                if (bitmap == bitmaps_.end()) throw ContentError(place, "unknown bitmap \"" + primitive.bitmap + "\"");
                fill.bitmap = bitmap->second;
                fill.smooth = true;
                commands.push_back(fill);
                commands.push_back(draw::DrawTriangles{primitive.vertices, primitive.indices, primitive.uvs});
                commands.push_back(draw::EndFill{});
                // Triangles are complete here, with their own bitmap fill, so the solid fill and
                // the switch below are passed over.
                continue;
            }
            if (primitive.fill.solid) commands.push_back(draw::BeginFill{primitive.fill.color.rgb, primitive.fill.color.alpha});
            // The cases below index without checking, so the record must already hold enough
            // numbers: four for a rectangle or an ellipse, five for a round rectangle, three for a
            // circle, at least two for a polygon.
            const auto& n = primitive.numbers;
            switch (primitive.kind) {
                case ArtPrimitive::Kind::Rect: commands.push_back(draw::DrawRect{n[0], n[1], n[2], n[3]}); break;
                case ArtPrimitive::Kind::RoundRect:
                    // The record gives a corner radius, the command takes the corner's full width
                    // and height: a radius of 8 becomes 16 and 16.
                    commands.push_back(draw::DrawRoundRect{n[0], n[1], n[2], n[3], 2 * n[4], 2 * n[4]});
                    break;
                case ArtPrimitive::Kind::Circle: commands.push_back(draw::DrawCircle{n[0], n[1], n[2]}); break;
                case ArtPrimitive::Kind::Ellipse: commands.push_back(draw::DrawEllipse{n[0], n[1], n[2], n[3]}); break;
                case ArtPrimitive::Kind::Polygon:
                    commands.push_back(draw::MoveTo{n[0], n[1]});
                    // Starts at the second point; the i + 1 bound leaves out a last number that
                    // has no partner.
                    for (std::size_t i = 2; i + 1 < n.size(); i += 2) commands.push_back(draw::LineTo{n[i], n[i + 1]});
                    // The way back to the first point is drawn explicitly, so the stroke has its
                    // last edge too.
                    commands.push_back(draw::LineTo{n[0], n[1]});
                    break;
                case ArtPrimitive::Kind::Path: appendPath(primitive.path, commands); break;
                case ArtPrimitive::Kind::Triangles: break;
            }
            if (primitive.fill.solid) commands.push_back(draw::EndFill{});
        }
        return commands;
    }

    static void appendPath(const std::vector<PathCommand>& path, GraphicsCommands& commands) {
        // Start of the current subpath, renewed by each MoveTo. Close has no arguments and becomes
        // a line back to it: move to (10, 10), line to (50, 10), line to (50, 40), close ends with
        // a line to (10, 10). A Close before any MoveTo would go to (0, 0).
        double startX = 0, startY = 0;
        for (const auto& command : path) {
            const double* a = command.args;
            switch (command.op) {
                case PathCommand::Op::MoveTo:
                    startX = a[0];
                    startY = a[1];
                    commands.push_back(draw::MoveTo{a[0], a[1]});
                    break;
                case PathCommand::Op::LineTo: commands.push_back(draw::LineTo{a[0], a[1]}); break;
                case PathCommand::Op::CurveTo: commands.push_back(draw::CurveTo{a[0], a[1], a[2], a[3]}); break;
                case PathCommand::Op::Close: commands.push_back(draw::LineTo{startX, startY}); break;
            }
        }
    }

    // A reference, not a copy: the caller's map must outlive the builder.
    const std::map<std::string, Ref<BitmapData>>& bitmaps_;
};

}  // namespace

BuiltPackage buildPackage(const PackageRecords& records) {
    BuiltPackage built;
    for (const auto& [name, recipe] : records.bitmaps) built.bitmaps.emplace(name, buildBitmap(recipe));
    built.symbols.reserve(records.symbols.size());
    // Needs the full bitmap map from the loop above, or art that fills with a bitmap would be
    // refused as unknown.
    for (const auto& [name, record] : records.symbols) built.symbols.push_back(buildSymbol(record, built.bitmaps));
    return built;
}

platform::SymbolDefinition buildSymbol(const SymbolRecord& record,
                                       const std::map<std::string, platform::Ref<platform::BitmapData>>& bitmaps) {
    // A ContentError already carries its place inside the symbol and only gains the file. A
    // platform error, such as one from validate(), knows no place, so it is given the symbol's:
    // "a.json: symbols.Door" for Door in a.json. Other exceptions pass through unchanged.
    try {
        platform::SymbolDefinition definition = ModelBuilder(bitmaps).symbol(record);
        definition.validate();
        return definition;
    } catch (const ContentError& error) {
        throw ContentError(record.file + ": " + error.place(), error.problem());
    } catch (const platform::Error& error) {
        throw ContentError(record.file + ": symbols." + record.className, error.what());
    }
}

platform::Ref<platform::BitmapData> buildBitmap(const BitmapRecord& recipe) {
    auto bitmap = make<platform::BitmapData>(recipe.width, recipe.height, true, 0);
    // Replaces the pixels the constructor made, so the rendering has to match the recipe's width
    // and height.
    bitmap->pixels() = renderBitmapRecipe(recipe);
    return bitmap;
}

namespace {

// Which file each installed symbol came from, for messages about loaded symbols.
struct InstalledFiles {
    // The map's values are positions in this list, so many symbols of one file share a single copy
    // of its path.
    std::vector<std::string> files;
    std::unordered_map<std::string, std::uint32_t> fileOfSymbol;
};

InstalledFiles& installedFiles() {
    // Created on the first call and kept for the life of the process.
    static InstalledFiles installed;
    return installed;
}

}  // namespace

std::string installedSymbolFile(const std::string& className) {
    const InstalledFiles& installed = installedFiles();
    auto found = installed.fileOfSymbol.find(className);
    // The position is used unchecked, so whoever fills the table must keep each one below the
    // number of files.
    return found == installed.fileOfSymbol.end() ? std::string() : installed.files[found->second];
}

void setInstalledSymbolFiles(std::vector<std::string> files,
                             std::unordered_map<std::string, std::uint32_t> fileOfSymbol) {
    // List and map are replaced together, because positions from one table mean nothing in
    // another's list.
    installedFiles() = InstalledFiles{std::move(files), std::move(fileOfSymbol)};
}

void installPackage(const PackageRecords& records) {
    // Must stay ahead of every change below: an exception here leaves the file table and both
    // libraries untouched.
    BuiltPackage built = buildPackage(records);
    InstalledFiles installed;
    installed.files = records.files;
    installed.fileOfSymbol.reserve(records.symbols.size());
    for (const auto& [name, record] : records.symbols) {
        // A binary search, which relies on records.files being in ascending order. With a.json,
        // b.json and c.json, a symbol from b.json gets position 1. A symbol whose file is not
        // found gets no entry, and installedSymbolFile then answers with an empty string.
        auto file = std::lower_bound(installed.files.begin(), installed.files.end(), record.file);
        if (file != installed.files.end() && *file == record.file)
            installed.fileOfSymbol.emplace(name, static_cast<std::uint32_t>(file - installed.files.begin()));
    }
    installedFiles() = std::move(installed);
    auto& symbols = platform::SymbolLibrary::instance();
    auto& bitmaps = platform::BitmapLibrary::instance();
    // Emptied before adding, so names that are only in the previous package do not linger.
    symbols.clear();
    bitmaps.clear();
    for (auto& [name, bitmap] : built.bitmaps) bitmaps.add(name, bitmap);
    for (auto& definition : built.symbols) symbols.add(std::move(definition));
}

}  // namespace content
