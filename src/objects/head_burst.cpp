/*
 * Builds the five pieces of a burst head and throws three of them. One class, HeadPiece, serves
 * five registered names, each with a polygon from a table, and attaches that polygon only when its
 * first frame's script runs. The assembly finds its pieces in create; explode comes after that and
 * must cope with bodies that have no fixture yet.
 */
#include "objects/head_burst.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "content/requirement.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {

using Polygon = std::vector<std::pair<double, double>>;

struct PieceRow {
    const char* className;
    Polygon polygon;
};

const PieceRow kPieces[] = {
    {"headPart0lev1", {{6.2, -2.6}, {0.9, 2.3}, {-6.6, 2.3}, {-1, -1.5}}},
    {"headPart1lev1", {{-4.4, -1.1}, {-2.8, -8}, {5.8, 3}, {0.5, 6.5}}},
    {"headPart2lev1", {{-5.8, -0.5}, {-1, -4}, {6.7, -3.5}, {-0.5, 6.5}}},
    {"headPart3lev1", {{1.2, -5.8}, {5.5, 1.1}, {-5.8, 3.9}}},
    {"headPart4lev1", {{-3.6, 2.45}, {-6, -0.05}, {4.8, -3}, {4.2, 1.25}}},
};

struct RegisterPieces {
    RegisterPieces() {
        // The factories keep a reference to the row and run later, which works because kPieces
        // lives as long as the program. The table also has to stand above registerPieces, as
        // objects in one source file are initialised in order of definition.
        for (const PieceRow& row : kPieces) {
            platform::ClassRegistry::instance().add(row.className, [&row] {
                return platform::Ref<platform::Object>(platform::make<HeadPiece>(row.className, row.polygon));
            });
        }
    }
};
const RegisterPieces registerPieces;
const platform::RegisterClass<headFullBodyLev1> registerHead("headFullBodyLev1");
const content::RegisterRequirement headNeeds({.symbol = "headFullBodyLev1",
                                              .instances = {"headP1Lev1", "headP2Lev1", "headP3Lev1", "headP4Lev1",
                                                            "headP5Lev1"},
                                              .labels = {},
                                              .minimumFrames = 1,
                                              .declaredBy = "headFullBodyLev1"});

}  // namespace

HeadPiece::HeadPiece(std::string className, Polygon polygon)
    : className_(std::move(className)), polygon_(std::move(polygon)) {
    // The shape callback carries its own copy of the polygon, so it does not reach back into the
    // piece for it.
    addFrameScript(0, [this] { shape([polygon = polygon_](kit::BodyShape& self) { self.polys({polygon}); }); });
}

void headFullBodyLev1::create() {
    misc::ScrollerChild::create();
    headP1 = child<kit::BodyShape>("headP1Lev1");
    headP2 = child<kit::BodyShape>("headP2Lev1");
    headP3 = child<kit::BodyShape>("headP3Lev1");
    headP4 = child<kit::BodyShape>("headP4Lev1");
    headP5 = child<kit::BodyShape>("headP5Lev1");
}

// Needs create to have run and the first piece to have its body, since that body's centre gives
// the direction for all three.
void headFullBodyLev1::explode(const platform::Point& point) {
    const b2Vec2 c = headP1->b2body()->GetWorldCenter();
    // There are 30 pixels to the metre. With the centre at (10, 10) and the point at (210, 180),
    // the difference is (3, 4), the length 5 and the impulse (3.6, 4.8), whose size is 6 at any
    // distance.
    const double dx = c.x - point.x / 30, dy = c.y - point.y / 30;
    const double length = std::hypot(dx, dy);
    // An impact on the centre (within float rounding of the body's position) has no direction.
    if (!(length > 1e-6) || !std::isfinite(length)) return;
    const b2Vec2 impulse(static_cast<float>(kImpulse * dx / length), static_cast<float>(kImpulse * dy / length));
    for (kit::BodyShape* piece : {headP1.get(), headP2.get(), headP3.get()}) {
        // A missing piece or body is passed over and the others still fly.
        if (!piece || !piece->b2body()) continue;
        b2Body* body = piece->b2body().get();
        // The pieces' polygons arrive with their frame-1 scripts, after this call. The game
        // counts a body without fixtures as weighing 1; Box2D gives it no mass at all (so an
        // impulse would not move it): its velocity changes by the impulse itself.
        if (body->GetMass() <= 0) {
            // Adding the impulse directly equals dividing it by a mass of 1, so a resting piece
            // leaves at 6 metres per second.
            body->SetLinearVelocity(body->GetLinearVelocity() + impulse);
            body->SetAwake(true);
        } else {
            body->ApplyLinearImpulse(impulse, body->GetWorldCenter(), true);
        }
    }
}

}  // namespace objects
