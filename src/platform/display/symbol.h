#pragma once
// The symbol model: library symbols with their timelines, as the content loader fills them,
// and the rules by which objects are built from them.
//
// A timeline is a list of layers, bottom layer first. Each layer is a list of keyframes in
// ascending frame order; a keyframe lasts until the next keyframe of its layer (or the end of
// the timeline) and places elements, drawn in list order (later above earlier). An element with
// the same instance name and symbol on consecutive keyframes of one layer is the same child:
// it stays, and only its transform changes. Inline vector art becomes an anonymous Shape child.
//
// Construction (createSymbol): a class registered under the symbol's name is constructed
// through the ClassRegistry; otherwise the symbol's base class ("MovieClip", "Sprite",
// "SimpleButton", ...). Either way the new object gets its SymbolDefinition, and the Sprite
// base constructor builds the first frame's children and binds them by instance name, so a
// derived constructor can look them up.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/color_transform.h"
#include "platform/core/errors.h"
#include "platform/core/string_hash.h"
#include "platform/display/filters.h"
#include "platform/display/graphics_command.h"
#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"

namespace platform {

class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class TimelinePlan;

struct PlacementTransform {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Set instead of the five values above when the content gives a whole matrix.
    std::optional<Matrix> matrix;
};

// Text placed by a timeline.
struct TextSpec {
    double width = 100, height = 20;
    TextFormat format;
    std::string text;
    bool multiline = false;
    bool wordWrap = false;
    bool input = false;  // an input field (type "input")

    bool operator==(const TextSpec&) const = default;
};

struct Placement {
    enum class Kind : std::uint8_t { Symbol, Shape, Text, Bitmap };

    Kind kind = Kind::Symbol;
    std::string symbol;        // Symbol: the class name; Bitmap: the bitmap library name
    std::string instanceName;  // may be empty
    PlacementTransform transform;
    double alpha = 1;
    bool visible = true;
    // Shape: the art (shared between keyframes and instances).
    std::shared_ptr<const GraphicsCommands> graphics;
    TextSpec text;
    // A motion tween from this keyframe to the next keyframe of the same child on the same
    // layer; ease -100 (in) .. 100 (out), 0 linear.
    bool tween = false;
    double ease = 0;
    // Optional look of the child, set when it is built: a colour transform (its alpha comes
    // from `alpha`), filters, and the instance name of a sibling that masks it.
    std::optional<ColorTransform> colorTransform;
    FilterList filters;
    std::string maskName;
};

struct Keyframe {
    int frame = 1;  // 1-based
    std::vector<Placement> elements;
};

struct Layer {
    std::string name;
    std::vector<Keyframe> keyframes;  // ascending frames; an empty list shows nothing
};

// A definition's TimelinePlan, made when an instance of it first shows a frame. A copy of the
// definition starts without one, since it may be changed before it is used.
struct TimelinePlanCache {
    mutable std::shared_ptr<const TimelinePlan> plan;
    TimelinePlanCache() = default;
    TimelinePlanCache(const TimelinePlanCache&) {}
    TimelinePlanCache& operator=(const TimelinePlanCache&) {
        plan.reset();
        return *this;
    }
};

struct SymbolDefinition {
    std::string className;
    std::string baseClassName = "MovieClip";
    int totalFrames = 1;
    std::vector<FrameLabel> labels;  // ascending frames
    std::vector<Layer> layers;       // bottom first
    // SimpleButton symbols: the element lists of the four states.
    std::vector<Placement> upState, overState, downState, hitState;
    TimelinePlanCache timelinePlan;

    // Checks and orders the definition (keyframes sorted, frames clamped into 1..totalFrames,
    // totalFrames at least the last keyframe and label); throws ArgumentError on what cannot be
    // repaired (an empty class name, a keyframe before frame 1).
    void validate();
};

class SymbolLibrary {
public:
    static SymbolLibrary& instance();

    // Adds or replaces; the definition is validated first.
    void add(SymbolDefinition definition);
    // A name not in the library is asked of the resolver first, when one is set.
    std::shared_ptr<const SymbolDefinition> find(std::string_view className) const;
    bool has(std::string_view className) const { return find(className) != nullptr; }
    // Drops every symbol and the resolver.
    void clear();
    // The symbols added so far (a resolver's symbols only once asked for).
    std::vector<std::string> list() const;

    // Called by find for a name the library does not hold: it may add() the symbol (a package
    // that reads a file when a symbol of it is first needed), or throw when that fails.
    using Resolver = std::function<void(std::string_view name)>;
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

    // Asked by createSymbol for a name that no symbol of the library answers (a class of code, or
    // nothing): the problem when the package should have had it (code needs that symbol of the
    // content), else "". Dropped by clear() as the resolver is.
    using AbsenceCheck = std::function<std::string(std::string_view name)>;
    void setAbsenceCheck(AbsenceCheck check) { absenceCheck_ = std::move(check); }
    std::string absenceProblem(std::string_view name) const { return absenceCheck_ ? absenceCheck_(name) : std::string(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const SymbolDefinition>, StringHash, std::equal_to<>> symbols_;
    Resolver resolver_;
    AbsenceCheck absenceCheck_;
};

class BitmapLibrary {
public:
    static BitmapLibrary& instance();
    void add(const std::string& name, Ref<BitmapData> data);
    // A name not in the library is asked of the resolver first, when one is set.
    Ref<BitmapData> find(std::string_view name) const;
    // Drops every bitmap and the resolver.
    void clear();
    std::vector<std::string> list() const;
    using Resolver = std::function<void(std::string_view name)>;
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

private:
    std::unordered_map<std::string, Ref<BitmapData>, StringHash, std::equal_to<>> bitmaps_;
    Resolver resolver_;
};

// What one symbol may ask for when it is built. The content validator and loader refuse a
// package beyond these bounds; createSymbol holds to them as well, so content that slipped past
// (or code that nests symbols) ends with an error instead of exhausting the stack or memory.
struct SymbolBudget {
    // Symbols nested inside one another (a symbol without symbol children is 1 deep).
    static constexpr int kMaxPlacementDepth = 64;
    // Objects built by one outermost createSymbol, the symbol itself included.
    static constexpr std::size_t kMaxInstances = 100000;
    // Cells of one timeline's table of what it shows: the frames where some layer's keyframe
    // begins (and one before them) times the layers.
    static constexpr std::size_t kMaxTimelineCells = 4000000;
};

// Thrown when a build goes beyond the SymbolBudget. It ends the whole outermost build: unlike a
// broken child, which is left out, it is never contained by the timeline.
class SymbolBudgetExceeded : public RangeError {
public:
    using RangeError::RangeError;
};

// Notes the build of `symbol` going beyond the budget as a failure of the content
// (platform/content_failure.h), however the handler that built it then ends, and throws
// SymbolBudgetExceeded with `message`.
[[noreturn]] void exceedSymbolBudget(const std::string& symbol, const std::string& message);

// Builds an instance of a library symbol or a registered class. `parent` is the container that
// will hold the new object (its stage is visible in the constructor); the caller adds it.
// Throws ReferenceError when the name is neither a symbol nor a registered class, or when it is
// no symbol and the library's absence check finds the package lacks it (noted as a failure of
// the content, platform/content_failure.h), TypeError
// when the class is not a display object, RangeError beyond the SymbolBudget.
Ref<DisplayObject> createSymbol(std::string_view className, DisplayObjectContainer* parent = nullptr);
template <class T>
Ref<T> createSymbolAs(std::string_view className, DisplayObjectContainer* parent = nullptr) {
    return as<T>(createSymbol(className, parent));
}

// The construction context: createSymbol sets it, the first display object constructor takes
// it. Code classes made with make<T>() find it empty and start as empty clips.
class SymbolConstruction {
public:
    struct Context {
        std::shared_ptr<const SymbolDefinition> definition;
        WeakRef<DisplayObjectContainer> parent;
    };
    // Called by the DisplayObject constructor.
    static void takeInto(DisplayObject& object);

private:
    friend Ref<DisplayObject> createSymbol(std::string_view, DisplayObjectContainer*);
    static std::optional<Context>& pending();
};

}  // namespace platform
