#include "render/renderer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>
#include <unordered_map>

#include "platform/core/trace.h"
#include "platform/display/bitmap.h"
#include "platform/display/display_object_container.h"
#include "platform/display/shape.h"
#include "platform/display/simple_button.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"
#include "platform/core/file_replacement.h"
#include "render/filter_effects.h"
#include "render/graphics_painter.h"
#include "render/paint_color.h"
#include "render/text_painter.h"

namespace render {
namespace {

using platform::ColorTransform;
using platform::DisplayObject;
using platform::Matrix;

bool drawable(const Matrix& m) {
    const double det = m.determinant();
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(det) && det != 0;
}

// Curves are flattened to within this many image pixels (Cairo's own default is 0.1). At 0.35
// a picture differs from the default's in a few hundred edge pixels, by a shade, and a level's
// many round shapes (heads, buttons, round joins and caps of every outline) cost less to draw.
constexpr double kCurveTolerance = 0.35;

cairo_t* createContext(cairo_surface_t* surface) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, kCurveTolerance);
    // Cairo's faster scan converter (16 levels of edge coverage): at the game's render scales the
    // picture is the same to the eye, and a level's hundreds of small outlines and fills draw
    // about an eighth sooner.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    return cr;
}

void setMatrix(cairo_t* cr, const Matrix& m) {
    const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &matrix);
}

// The blend modes Cairo has an operator for; the others draw normally.
cairo_operator_t blendOperator(const std::string& mode) {
    static const std::unordered_map<std::string, cairo_operator_t> operators{
        {"multiply", CAIRO_OPERATOR_MULTIPLY}, {"screen", CAIRO_OPERATOR_SCREEN},
        {"add", CAIRO_OPERATOR_ADD},           {"lighten", CAIRO_OPERATOR_LIGHTEN},
        {"darken", CAIRO_OPERATOR_DARKEN},     {"difference", CAIRO_OPERATOR_DIFFERENCE},
        {"overlay", CAIRO_OPERATOR_OVERLAY},   {"hardlight", CAIRO_OPERATOR_HARD_LIGHT},
    };
    const auto found = operators.find(mode);
    return found == operators.end() ? CAIRO_OPERATOR_OVER : found->second;
}

// The colour transform of an object without its own alpha, which a group applies at once.
ColorTransform withoutOwnAlpha(const DisplayObject& object, const ColorTransform& parentColor) {
    ColorTransform own = object.colorTransform();
    own.alphaMultiplier = 1;
    return concatenate(own, parentColor);
}

bool hasSeveralParts(const DisplayObject& object) {
    const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object);
    if (!container) return false;
    const auto* sprite = dynamic_cast<const platform::Sprite*>(&object);
    const int parts = container->numChildren() + (sprite && !sprite->graphics().empty() ? 1 : 0);
    return parts > 1;
}

}  // namespace

Renderer::Renderer(double scale, int stageWidth, int stageHeight)
    : scale_(std::clamp(std::isfinite(scale) ? scale : 1.0, 0.05, 16.0)),
      width_(std::max(1, static_cast<int>(std::lround(stageWidth * scale_)))),
      height_(std::max(1, static_cast<int>(std::lround(stageHeight * scale_)))) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cr_ = createContext(surface_);
}

Renderer::~Renderer() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

const unsigned char* Renderer::pixels() const { return cairo_image_surface_get_data(surface_); }
int Renderer::stride() const { return cairo_image_surface_get_stride(surface_); }

std::uint32_t Renderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels() + static_cast<std::ptrdiff_t>(y) * stride());
    const std::uint32_t p = row[x];
    const std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    const auto straight = [a](std::uint32_t v) { return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
}

std::uint32_t Renderer::stagePixel(double stageX, double stageY) const {
    return pixel(static_cast<int>(std::floor(stageX * scale_)), static_cast<int>(std::floor(stageY * scale_)));
}

void Renderer::render(const DisplayObject& root, std::uint32_t backgroundColor) {
    // A context that went into an error state draws nothing more: start a fresh one.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        platform::trace("render", std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr_)));
        cairo_destroy(cr_);
        cr_ = createContext(surface_);
    }
    cairo_reset_clip(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, ((backgroundColor >> 16) & 0xFF) / 255.0, ((backgroundColor >> 8) & 0xFF) / 255.0,
                         (backgroundColor & 0xFF) / 255.0);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);

    // Device space of the root's parent: the stage scaled to the image.
    Matrix parentToDevice(scale_, 0, 0, scale_, 0, 0);
    if (const auto* parent = root.parentPointer())
        parentToDevice = multiply(parent->concatenatedMatrix().inverted(), parentToDevice);
    rootParentToDevice_ = parentToDevice;
    drawObject(cr_, root, parentToDevice, ColorTransform());
    cairo_surface_flush(surface_);
    bitmaps_.prune();
}

void Renderer::renderInPlace(const DisplayObject& object, const platform::Rectangle& area) {
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cr_ = createContext(surface_);
    }
    cairo_reset_clip(cr_);
    cairo_identity_matrix(cr_);
    const double left = std::floor(area.x * scale_), top = std::floor(area.y * scale_);
    cairo_rectangle(cr_, left, top, std::ceil(area.right() * scale_) - left, std::ceil(area.bottom() * scale_) - top);
    cairo_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    // The clips holding it, outermost first: their transforms, colours and masks apply to it.
    std::vector<const DisplayObject*> holders;
    for (const DisplayObject* o = object.parentPointer(); o; o = o->parentPointer()) holders.push_back(o);
    std::reverse(holders.begin(), holders.end());
    const Matrix stageToDevice(scale_, 0, 0, scale_, 0, 0);
    rootParentToDevice_ = stageToDevice;
    Matrix matrix = stageToDevice;
    ColorTransform color;
    bool shown = true;
    for (const DisplayObject* holder : holders) {
        if (!holder->parentPointer()) continue;  // the stage (or a root off it) stands at the origin
        shown = shown && holder->visible() && !holder->isMask();
        matrix = multiply(holder->transformMatrix(), matrix);
        color = concatenate(holder->colorTransform(), color);
        if (const DisplayObject* mask = holder->mask().get()) clipToMask(cr_, *mask);
    }
    if (shown) drawObject(cr_, object, matrix, color);
    cairo_reset_clip(cr_);
    cairo_surface_flush(surface_);
}

void Renderer::drawObject(cairo_t* cr, const DisplayObject& object, const Matrix& parentMatrix,
                          const ColorTransform& parentColor) {
    if (!object.visible() || object.isMask()) return;
    const Matrix matrix = multiply(object.transformMatrix(), parentMatrix);
    if (!drawable(matrix)) return;
    const ColorTransform color = concatenate(object.colorTransform(), parentColor);
    if (color.alphaMultiplier <= 0 && color.alphaOffset <= 0) return;

    const DisplayObject* mask = object.mask().get();
    if (mask) {
        cairo_save(cr);
        clipToMask(cr, *mask);
    }
    const double ownAlpha = std::clamp(object.alpha(), 0.0, 1.0);
    const cairo_operator_t blend = blendOperator(object.blendMode());
    if (!object.filterList().empty()) {
        drawFiltered(cr, object, matrix, parentColor);
    } else if (blend != CAIRO_OPERATOR_OVER || (ownAlpha < 1 && hasSeveralParts(object))) {
        // Overlapping parts of a half-transparent clip must not show through each other, and a
        // blend mode applies to the clip as a whole: draw it as one group.
        cairo_save(cr);
        // The group's image only needs to cover the clip's bounds.
        platform::Rectangle bounds = object.getBounds(&object).transformed(matrix);
        bounds.inflate(2, 2);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, std::floor(bounds.x), std::floor(bounds.y), std::ceil(bounds.width) + 1,
                        std::ceil(bounds.height) + 1);
        cairo_clip(cr);
        cairo_push_group(cr);
        drawContent(cr, object, matrix, withoutOwnAlpha(object, parentColor));
        cairo_pop_group_to_source(cr);
        cairo_identity_matrix(cr);
        cairo_set_operator(cr, blend);
        cairo_paint_with_alpha(cr, ownAlpha);
        cairo_restore(cr);
    } else {
        drawContent(cr, object, matrix, color);
    }
    if (mask) cairo_restore(cr);
}

void Renderer::drawContent(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                           const ColorTransform& color) {
    setMatrix(cr, matrix);
    if (const auto* shape = dynamic_cast<const platform::Shape*>(&object)) {
        paintGraphics(cr, shape->graphics().commands(), color, bitmaps_);
        return;
    }
    if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object)) {
        if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&object))
            paintGraphics(cr, sprite->graphics().commands(), color, bitmaps_);
        for (const auto& child : container->children())
            if (child) drawObject(cr, *child, matrix, color);
        return;
    }
    if (const auto* text = dynamic_cast<const platform::TextField*>(&object)) {
        paintTextField(cr, *text, color);
        return;
    }
    if (const auto* bitmap = dynamic_cast<const platform::Bitmap*>(&object)) {
        const auto data = bitmap->bitmapData();
        if (!data) return;
        // A plain alpha is painted at once; other colour changes need a converted image.
        const bool alphaOnly = !changesColour(color);
        cairo_surface_t* image = bitmaps_.surface(*data, alphaOnly ? ColorTransform() : color);
        if (!image) return;
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, data->width(), data->height());
        cairo_clip(cr);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), bitmap->smoothing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint_with_alpha(cr, alphaOnly ? std::clamp(color.alphaMultiplier, 0.0, 1.0) : 1.0);
        cairo_restore(cr);
        return;
    }
    if (const auto* button = dynamic_cast<const platform::SimpleButton*>(&object)) {
        if (const auto state = button->currentStateObject()) drawObject(cr, *state, matrix, color);
    }
}

void Renderer::drawFiltered(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                            const ColorTransform& parentColor) {
    const platform::Rectangle local = object.getBounds(&object);
    if (local.isEmpty()) return;
    double margin = 0;
    for (const auto& filter : object.filterList())
        if (filter) margin += filterMargin(*filter, scale_);
    platform::Rectangle device = local.transformed(matrix);
    device.inflate(margin, margin);
    // Parts far outside the image cannot show; a little beyond it still blurs into view.
    device = device.intersection(platform::Rectangle(-margin, -margin, width_ + 2 * margin, height_ + 2 * margin));
    if (device.isEmpty()) return;
    const int x0 = static_cast<int>(std::floor(device.x)), y0 = static_cast<int>(std::floor(device.y));
    const int w = static_cast<int>(std::ceil(device.right())) - x0, h = static_cast<int>(std::ceil(device.bottom())) - y0;
    if (w <= 0 || h <= 0) return;

    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(layer);
        return;
    }
    cairo_t* layerContext = createContext(layer);
    Matrix shifted = matrix;
    shifted.translate(-x0, -y0);
    // Filters work on the drawing before the clip's own alpha, which fades the result.
    drawContent(layerContext, object, shifted, withoutOwnAlpha(object, parentColor));
    cairo_destroy(layerContext);
    for (const auto& filter : object.filterList())
        if (filter) applyFilter(layer, *filter, scale_);

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer, x0, y0);
    cairo_set_operator(cr, blendOperator(object.blendMode()));
    cairo_paint_with_alpha(cr, std::clamp(object.alpha(), 0.0, 1.0));
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

void Renderer::clipToMask(cairo_t* cr, const DisplayObject& mask) {
    cairo_new_path(cr);
    appendMaskPath(cr, mask, multiply(mask.concatenatedMatrix(), rootParentToDevice_));
    cairo_identity_matrix(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // An empty path clips everything away: a mask without a shape shows nothing.
    cairo_clip(cr);
}

void Renderer::appendMaskPath(cairo_t* cr, const DisplayObject& object, const Matrix& matrix) {
    if (!drawable(matrix)) return;
    setMatrix(cr, matrix);
    if (const auto* shape = dynamic_cast<const platform::Shape*>(&object)) {
        appendFillPath(cr, shape->graphics().commands());
    } else if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object)) {
        if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&object))
            appendFillPath(cr, sprite->graphics().commands());
        for (const auto& child : container->children())
            if (child) appendMaskPath(cr, *child, multiply(child->transformMatrix(), matrix));
    } else if (const auto* bitmap = dynamic_cast<const platform::Bitmap*>(&object)) {
        if (const auto data = bitmap->bitmapData()) cairo_rectangle(cr, 0, 0, data->width(), data->height());
    } else if (const auto* text = dynamic_cast<const platform::TextField*>(&object)) {
        cairo_rectangle(cr, 0, 0, text->boxWidth(), text->boxHeight());
    } else if (const auto* button = dynamic_cast<const platform::SimpleButton*>(&object)) {
        if (const auto state = button->currentStateObject())
            appendMaskPath(cr, *state, multiply(state->transformMatrix(), matrix));
    }
}

namespace {

// Where cairo's PNG encoder writes: the temporary file, remembering the first failure.
struct PngSink {
    int fd;
    int error = 0;
};

cairo_status_t writeToSink(void* closure, const unsigned char* data, unsigned int length) {
    auto& sink = *static_cast<PngSink*>(closure);
    sink.error = platform::writeAllBytes(sink.fd, data, length);
    return sink.error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool writePng(cairo_surface_t* image, const std::string& path, std::string& error) {
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    // What a snapshot killed midway left beside this one is this writer's to remove: temporaries
    // of its name that no writer holds (another run's, writing now, holds its own).
    if (const auto folder = platform::FolderHandle::open(file.parent_path()); folder.isOpen())
        platform::removeStaleTemporaries(
            folder, [&](std::string_view candidate) { return platform::TemporaryNames::isTemporaryOf(candidate, name); },
            "snapshot", file.parent_path());
    const auto failure = platform::replaceFile(file, [image](int fd) -> std::optional<platform::FileWriteFailure> {
        PngSink sink{fd};
        const cairo_status_t status = cairo_surface_write_to_png_stream(image, writeToSink, &sink);
        if (sink.error != 0) return platform::FileWriteFailure{"", sink.error};
        if (status != CAIRO_STATUS_SUCCESS) return platform::FileWriteFailure{"", 0, cairo_status_to_string(status)};
        return std::nullopt;
    });
    if (!failure) return true;
    error = failure->message();
    return false;
}

bool writePng(const Renderer& renderer, const std::string& path, std::string& error) {
    return writePng(renderer.surface(), path, error);
}

}  // namespace render
