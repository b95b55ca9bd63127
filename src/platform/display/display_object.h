#pragma once
// DisplayObject: a node of the display list. Holds its transform (x, y, rotation, scale and
// skew, or a whole matrix), colour transform (alpha is its alphaMultiplier), visibility,
// filters, mask and name; answers bounds and hit tests in any coordinate space.
//
// Timeline children: a clip's timeline writes the transform of the children it places
// (keyframes and motion tweens). Once code writes a property of such a child through the
// public setters, the timeline stops writing that property of that child.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/color_transform.h"
#include "platform/core/matrix.h"
#include "platform/core/rectangle.h"
#include "platform/display/filters.h"
#include "platform/events/event_dispatcher.h"

namespace platform {

class DisplayObjectContainer;
class MovieClip;
class Stage;
struct SymbolDefinition;

// See DisplayObject::transformStamp.
using TransformStamp = std::uint64_t;

class DisplayObject : public EventDispatcher {
public:
    // Transform properties the timeline writes; a bit is set once code writes the property.
    enum TimelineProperty : std::uint8_t {
        kX = 1, kY = 2, kRotation = 4, kScaleX = 8, kScaleY = 16, kAlpha = 32, kVisible = 64, kMatrix = 128
    };

    DisplayObject();
    ~DisplayObject() override;

    // --- transform ---
    double x() const { return x_; }
    void setX(double v);
    double y() const { return y_; }
    void setY(double v);
    // Degrees, read back normalised to -180..180.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double scaleX() const { return scaleX_; }
    double skew() const { return skew_; }  // radians, from matrices
    void setScaleX(double v);
    double scaleY() const { return scaleY_; }
    void setScaleY(double v);
    // Size of the bounds in the parent's space (rotation included). Setting it rescales; an
    // object with no size keeps its scale.
    double width() const;
    virtual void setWidth(double v);
    double height() const;
    virtual void setHeight(double v);

    double alpha() const { return colorTransform_.alphaMultiplier; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    // An object its maker does not name is "instanceN", N counting the objects made; the text
    // is written when first asked for (most timeline children never are).
    const std::string& name() const {
        if (defaultNameNumber_ != 0) writeDefaultName();
        return name_;
    }
    void setName(std::string name);

    // Drawn anew whenever x, y, rotation, scale or skew take a new value (writes of the same
    // value leave it), from one counter for all objects, which also gives each new object its
    // first: no two objects and no two transforms of one object share a stamp. A cheap test of
    // whether a clip moved since it was last looked at, which a new object made where a freed
    // one lay cannot pass.
    TransformStamp transformStamp() const { return transformStamp_; }

    // transform.matrix: the local transform; setting it decomposes into x, y, scale, rotation
    // and skew.
    Matrix transformMatrix() const {
        if (linearDirty_) updateLinear();
        return Matrix(linear_.a, linear_.b, linear_.c, linear_.d, x_, y_);
    }
    void setTransformMatrix(const Matrix& m);
    // transform.concatenatedMatrix: local to stage (to the root when not on the stage).
    Matrix concatenatedMatrix() const;
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);
    // Copies of the filters; assigning replaces the list with copies.
    FilterList filters() const { return cloneFilters(filters_); }
    void setFilters(const FilterList& filters) { filters_ = cloneFilters(filters); }
    // The stored filters without copying (renderer).
    const FilterList& filterList() const { return filters_; }

    Ref<DisplayObject> mask() const { return mask_; }
    void setMask(Ref<DisplayObject> mask);
    // The object this one masks, if any (a mask is not drawn and takes no input).
    bool isMask() const { return maskedObject_ != nullptr; }

    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }
    std::optional<Matrix> cacheAsBitmapMatrix() const { return cacheAsBitmapMatrix_; }
    void setCacheAsBitmapMatrix(std::optional<Matrix> m) { cacheAsBitmapMatrix_ = m; }
    // blendMode is stored for the renderer ("normal", "multiply", ...).
    const std::string& blendMode() const { return blendMode_; }
    void setBlendMode(std::string mode) { blendMode_ = std::move(mode); }

    // --- place in the list ---
    Ref<DisplayObjectContainer> parent() const;
    DisplayObjectContainer* parentPointer() const { return parent_; }
    // The stage this object is on, or null. During construction of a timeline child whose
    // parent is on the stage, the stage is already known.
    Ref<Stage> stage() const;
    Stage* stagePointer() const;
    // The topmost ancestor (the stage's child for objects on the stage, else the top of the
    // detached tree). Null only for the stage itself, as in the runtime's main timeline.
    Ref<DisplayObject> root() const;
    bool isOnStage() const { return stagePointer() != nullptr; }

    // --- coordinates ---
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // Bounds of this object (own drawing and children) in the target's space; a null target
    // means this object's own space.
    Rectangle getBounds(const DisplayObject* target) const;
    Rectangle getRect(const DisplayObject* target) const;
    Rectangle getBounds(const Ref<DisplayObject>& target) const { return getBounds(target.get()); }
    Rectangle getRect(const Ref<DisplayObject>& target) const { return getRect(target.get()); }
    // Stage point test. With shapeFlag, against drawn fills (invisible objects too); without,
    // against the stage bounding box. An object that is not on the stage never hits.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Stage bounding boxes overlap; both must be on the same stage.
    bool hitTestObject(const DisplayObject* other) const;
    bool hitTestObject(const Ref<DisplayObject>& other) const { return hitTestObject(other.get()); }
    // The last pointer position in this object's space.
    double mouseX() const;
    double mouseY() const;

    // --- for the renderer, the hit tester and the timeline ---
    // Bounds of this object's own content (no children) in its local space.
    virtual bool localContentBounds(Rectangle& out, bool withStrokes) const;
    // Local point inside this object's own drawn shape (no children).
    virtual bool hitTestOwnShape(double localX, double localY) const;
    // Whole subtree shape test with a local point; ignores visibility.
    virtual bool hitTestShapeLocal(double localX, double localY) const;
    // Accumulates the bounds of this subtree, mapped by `toTarget`.
    virtual void accumulateBounds(BoundsBuilder& builder, const Matrix& toTarget, bool withStrokes) const;

    // Writes from the timeline skip the properties that code has written.
    std::uint8_t codeWrittenProperties() const { return codeWritten_; }
    struct TimelineTransform {
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, skew = 0, alpha = 1;
        bool visible = true;
    };
    void applyTimelineTransform(const TimelineTransform& t);
    // x, y, rotation (degrees), scale and skew of a matrix (alpha and visible left at defaults).
    static TimelineTransform decompose(const Matrix& m);
    // The symbol this object was built from (null for objects made by code).
    const std::shared_ptr<const SymbolDefinition>& symbolDefinition() const { return definition_; }

    // The stage itself answers itself (saves a type test per level of the walk up).
    virtual const Stage* asStage() const { return nullptr; }
    // Type tests of the display list's walks (each frame visits every object), without RTTI.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual MovieClip* asMovieClip() { return nullptr; }

    EventDispatcher* eventParent() const override;
    std::string className() const override { return "DisplayObject"; }
    const PropertyTable& propertyTable() const override { return classProperties(); }
    static const PropertyTable& classProperties();

    // Movie clips in this subtree (this object included) that play a timeline of more than one
    // frame, and those whose frame script waits for the script phase, unless they play (the
    // phase visits playing clips anyway; a clip awaiting its first script is counted all the
    // same): the stage's frame steps skip the subtrees that have none.
    std::uint32_t playingClipsInSubtree() const { return playingClipsInSubtree_; }
    std::uint32_t pendingScriptsInSubtree() const { return pendingScriptsInSubtree_; }
    // Changes whenever a movie clip may have joined the clips those steps visit (one that
    // starts to play or to wait for its script) or such clips may have changed their order (a
    // branch holding one added, removed or moved). While it stays, the clips found by the last
    // walk are still the ones to visit, in the same order, less those that have left since.
    static std::uint64_t markedClipsVersion() { return markedClipsVersion_; }

protected:
    void markWritten(std::uint8_t bits) { codeWritten_ |= bits; }
    // Adds to the counts of this object and of each ancestor.
    void adjustSubtreeCounts(int timelineClips, int pendingScripts);
    static void touchMarkedClips() { ++markedClipsVersion_; }
    // This branch holds a playing clip or a waiting script.
    bool holdsMarkedClips() const { return (playingClipsInSubtree_ | pendingScriptsInSubtree_) != 0; }

private:
    friend class DisplayObjectContainer;
    friend class SymbolConstruction;
    void setRotationRaw(double degrees);
    void writeDefaultName() const;
    // The matrix's rotation, scale and skew part, recomputed after one of them changed (the
    // sines and cosines are most of a matrix's cost; positions change far more often).
    void updateLinear() const;
    // Writes one transform value; a value that differs (in its bits) draws a new transform
    // stamp. True when it differed.
    bool writeTransformValue(double& field, double v);

    double x_ = 0, y_ = 0;
    double rotation_ = 0;  // degrees, -180..180
    double skew_ = 0;      // radians: the y axis's extra turn beyond rotation (from matrices)
    double scaleX_ = 1, scaleY_ = 1;
    mutable Matrix linear_;
    TransformStamp transformStamp_;
    mutable bool linearDirty_ = true;
    bool visible_ = true;
    bool cacheAsBitmap_ = false;
    bool beingRemoved_ = false;  // its removed events are being dispatched
    std::uint8_t codeWritten_ = 0;
    mutable std::string name_;
    mutable int defaultNameNumber_ = 0;  // not 0: the name is still to be written from it
    std::string blendMode_ = "normal";
    ColorTransform colorTransform_;
    FilterList filters_;
    Ref<DisplayObject> mask_;
    DisplayObject* maskedObject_ = nullptr;
    std::optional<Matrix> cacheAsBitmapMatrix_;

    DisplayObjectContainer* parent_ = nullptr;
    // The parent that is building this object as a timeline child (stage known in constructors).
    WeakRef<DisplayObjectContainer> constructionParent_;
    std::shared_ptr<const SymbolDefinition> definition_;
    std::uint32_t playingClipsInSubtree_ = 0;
    std::uint32_t pendingScriptsInSubtree_ = 0;
    static inline std::uint64_t markedClipsVersion_ = 0;
};

}  // namespace platform
