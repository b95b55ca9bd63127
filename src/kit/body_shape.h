#pragma once
// BodyShape: the clip that stands for one rigid body of a level. Placed in a World, it builds
// its own Box2D body (own body), adds its fixtures to an enclosing body clip's body (compound
// part) or to the world's ground body (ground shape), and from then on follows its body once
// per step ("Static" clips stay put; "Animated" clips drive their kinematic body instead).
// Its fixtures come from the shape builders (body_shape_shapes.cpp).

#include <functional>
#include <string>
#include <vector>

#include "kit/body_parameters.h"
#include "kit/parent_chain.h"
#include "kit/physics_events.h"
#include "kit/v2.h"
#include "misc/scroller.h"
#include "platform/core/matrix.h"

namespace kit {

class World;
class GravitySource;

class BodyShape : public misc::ScrollerChild, public BodyParameters {
public:
    BodyShape();
    ~BodyShape() override;

    void create() override;
    void destroy() override;

    // The world it was created in, the clip whose body carries its fixtures.
    platform::Ref<World> world;
    BodyShape* body() const { return owner_.unsafeGet(); }
    bool selfBody = false;
    platform::Matrix matrix;
    V2 gravity;
    platform::Ref<GravitySource> customGravity;

    // --- shapes (recorded by `shape`, built when the body exists) ---
    using ShapeCall = std::function<void(BodyShape&)>;
    // Builds now when the body exists, and records the call for every later creation.
    void shape(ShapeCall call);
    void createBufferedShapes();
    virtual void shapes() {}
    b2Fixture* box(double width = 0, double height = 0, std::optional<V2> position = std::nullopt, double angle = 0);
    b2Fixture* circle(double radius = 0, std::optional<V2> position = std::nullopt);
    std::vector<b2Fixture*> oval(double width = 0, double height = 0, std::optional<V2> position = std::nullopt,
                                 unsigned sides = 0, double detail = 4, double angle = 0);
    b2Fixture* polyN(unsigned sides = 5, double radius = 0, std::optional<V2> position = std::nullopt, double angle = 0);
    std::vector<b2Fixture*> arc(double arcAngle = 360, unsigned sides = 0, double radius = 0,
                                std::optional<V2> position = std::nullopt, double angle = 0, double detail = 4);
    std::vector<b2Fixture*> edgeArc(double arcAngle = 360, unsigned sides = 0, double radius = 0,
                                    std::optional<V2> position = std::nullopt, double angle = 0, double detail = 8);
    std::vector<b2Fixture*> lineArc(double arcAngle = 360, unsigned sides = 0, double radius = 0,
                                    std::optional<V2> position = std::nullopt, double angle = 0, double detail = 8);
    b2Fixture* triangle(double width = 0, double height = 0, std::optional<V2> position = std::nullopt, double angle = 0);
    b2Fixture* line(std::optional<V2> first = std::nullopt, std::optional<V2> second = std::nullopt);
    b2Fixture* edge(std::optional<V2> first = std::nullopt, std::optional<V2> second = std::nullopt);
    b2Fixture* poly(const std::vector<std::pair<double, double>>& vertices);
    std::vector<b2Fixture*> polys(const std::vector<std::vector<std::pair<double, double>>>& polygons);
    std::vector<b2Fixture*> decomposedPoly(std::vector<double> coordinates);
    // One polygon from vertices in clip pixels; longer or concave outlines give several
    // fixtures (the first is returned), two points an edge.
    b2Fixture* polygon(std::vector<V2> vertices);
    std::vector<b2Fixture*> edges(std::vector<V2> vertices);
    void orientVertices(std::vector<V2>& vertices, std::optional<V2> position = std::nullopt, double angle = 0) const;
    void transformVertices(std::vector<V2>& vertices) const;
    V2 transformVertex(const V2& v) const;
    BodyShape* findGuideOwner();

    // --- following the body ---
    void setUpdateMethod();
    void syncTransform();
    void updateTween(StepEvent& event);
    void updateBodyMatrix(StepEvent& event);
    void updateBodyMatrixSimple(StepEvent& event);
    void modifyGravity(V2& g) const;
    // Ways of following, for the world's walk (StepFollowers): a clip placed right in the world
    // takes its body's place and turn; a nested one goes through its parent chain.
    static constexpr std::uint8_t kFollowSimply = 0, kFollowNested = 1;
    bool followsIn(const void* w) const { return world.get() == w; }
    // True when following in that way now would change nothing: the body, the clip's transform
    // and (nested) its parent chain and matrix are as the last write left them.
    // Defined with the walk, into which it is inlined.
    [[gnu::always_inline]] inline bool followedAlready(std::uint8_t way) const;
    void follow(std::uint8_t way, StepEvent& event);

    // Named child clips of some body symbols.
    platform::Ref<platform::MovieClip> explosImg() const { return child<platform::MovieClip>("explosImg"); }
    platform::Ref<platform::MovieClip> fullImg() const { return child<platform::MovieClip>("fullImg"); }

    void setDisabledParameter(bool v) override { disabled = v; }
    bool disabledParameter() const override { return disabled; }
    void setFocusOnParameter(bool v) override { focusOn = v; }
    bool focusOnParameter() const override { return focusOn; }

    // Assigns one of the 37 parameters by name with a runtime value; false for other names.
    bool setParameter(std::string_view name, const platform::Value& value);
    platform::Value getParameter(std::string_view name) const;

    std::string className() const override { return "BodyShape"; }

protected:
    void typeChanged() override { setUpdateMethod(); }
    bool ownsBody() const override { return selfBody; }

private:
    void createBody();
    void createShapes();
    void destroyBody();
    void destroyShapes();
    // The fixture definition's values from the owner's stored parameters.
    b2FixtureDef fixtureDef(BodyShape& owner) const;
    b2Fixture* createFixture(const b2Shape& shape);
    platform::Rectangle contentRect() const;
    double worldScale() const;
    unsigned sidesFor(double radius, double detail) const;

    // True when neither the body nor the clip's place and turn changed since the last write.
    // The body's transform, the world's scale and the clip's transform stamp at a write.
    struct FollowedPose {
        b2Vec2 position{0, 0};
        float angle = 0;
        double scale = 0;
        platform::TransformStamp transformStamp = 0;
        bool valid = false;
    };
    [[gnu::always_inline]] inline bool poseFollowed(const b2Body& body, const FollowedPose& last) const;
    void rememberFollowed(const b2Body& body);

    platform::WeakRef<BodyShape> owner_;
    // Following the body from inside a nested clip: the parent chain, and whether the last full
    // write leaves only position and angle to change while neither it nor `matrix` moves.
    ParentChain followChain_;
    platform::Matrix followedMatrix_;
    bool positionOnlyFollow_ = false;
    // The last position-only (or simple) write, and the last full write: a full write from the
    // same body transform, matrix and parent chain onto an untouched clip writes the same values.
    FollowedPose followed_;
    FollowedPose fullFollowed_;
    std::vector<ShapeCall> bufferedShapes_;
};

}  // namespace kit
