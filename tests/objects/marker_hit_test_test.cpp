// The marker test must answer exactly as the runtime's hitTestObject: its first look may only
// spare the full test where the answer is false. Each layout below sweeps a picture across a
// marker on a grid fine enough to pass the bounds' edges, and compares every answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "objects/marker_hit_test.h"
#include "platform/core/errors.h"
#include "platform/display/movie_clip.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "support/drawn_box.h"

namespace objects {
namespace {

using platform::make;
using platform::Ref;

Ref<platform::Shape> box(double x, double y, double w, double h) { return test_support::drawnBox(x, y, w, h, 0xffcc00); }

struct Layout {
    const char* why;
    double stageRotation;  // the holder above the level
    double levelScale;
    double levelRotation;
    double markerRotation;
    bool longMarker;       // a check point's bar instead of a way point's disc
    double wheelRotation;  // the picture's turning child
    bool skewedPicture = false;
};

class Scene {
public:
    Ref<platform::Stage> stage = make<platform::Stage>(480, 320);
    Ref<platform::Sprite> holder = make<platform::Sprite>();
    Ref<platform::Sprite> level = make<platform::Sprite>();
    Ref<platform::MovieClip> marker = make<platform::MovieClip>();
    Ref<platform::Sprite> car = make<platform::Sprite>();
    Ref<platform::Sprite> body = make<platform::Sprite>();
    Ref<platform::MovieClip> picture = make<platform::MovieClip>();
    Ref<platform::Shape> wheel = box(-4, -2, 8, 4);

    explicit Scene(const Layout& l) {
        stage->addChild(holder);
        holder->setRotation(l.stageRotation);
        holder->setX(-300);
        holder->setY(120);
        holder->addChild(level);
        level->setScaleX(l.levelScale);
        level->setScaleY(l.levelScale);
        level->setRotation(l.levelRotation);
        level->addChild(marker);
        marker->setX(400);
        marker->setY(300);
        marker->setRotation(l.markerRotation);
        if (l.longMarker) {
            marker->addChild(box(-6, -130, 12, 260));
        } else {
            auto disc = make<platform::Shape>();
            disc->graphics().beginFill(0xffcc00);
            disc->graphics().drawCircle(0, 0, 40);
            marker->addChild(disc);
        }
        level->addChild(car);
        car->setX(150);
        car->setY(80);
        car->setRotation(1.56);
        car->addChild(body);
        body->addChild(picture);
        picture->setScaleX(0.95);
        picture->setScaleY(0.7);
        if (l.skewedPicture) picture->setTransformMatrix(platform::Matrix(1, 0, 1, 0.2, 0, 0));
        picture->addChild(box(-30, -15, 60, 30));
        picture->addChild(wheel);
        wheel->setX(18);
        wheel->setY(-15);
        wheel->setRotation(l.wheelRotation);
    }
};

TEST(MarkerHitTest, AnswersAsTheRuntimeAcrossTheMarkerInEveryLayout) {
    const Layout layouts[] = {
        {"plain level", 0, 1, 0, 0, false, 0},
        {"check point bar, turned", 0, 1, 0, -54.27, true, 0},
        {"zoomed level", 0, 1.7, 0, 0, false, 12},
        {"shrunk and turned level", 0, 0.4, 33, 0, true, -22},
        {"turned holder above the level", 47, 1, 0, 151.19, true, 22},
        {"skewed picture in a zoomed, turned level", 0, 1.3, -20, 30, true, 40, true},
    };
    for (const Layout& l : layouts) {
        Scene s(l);
        MarkerHitTest test;
        int hits = 0, checks = 0;
        for (double dy = -260; dy <= 260; dy += 4.5) {
            for (double dx = -260; dx <= 260; dx += 4.5) {
                s.body->setX(250 + dx - 150);
                s.body->setY(220 + dy - 80);
                s.body->setRotation(dx * 0.7 + dy * 0.3);
                const bool expected = s.marker->hitTestObject(s.picture.get());
                ASSERT_EQ(test.hit(s.marker, s.picture), expected) << l.why << " at " << dx << ", " << dy;
                hits += expected;
                ++checks;
            }
        }
        // The sweep must have passed through the marker, or it proves nothing.
        EXPECT_GT(hits, 0) << l.why;
        EXPECT_LT(hits, checks) << l.why;
    }
}

TEST(MarkerHitTest, ALookTakenOnceServesBothMarkersOfTheFrame) {
    Scene s({"plain level", 0, 1, 0, 0, false, 0});
    auto second = make<platform::MovieClip>();
    second->addChild(box(-6, -130, 12, 260));
    second->setX(150);
    second->setY(80);
    s.level->addChild(second);
    MarkerHitTest test;
    MarkerHitTest::Look look = test.look(s.picture);
    EXPECT_TRUE(look.hit(second));
    EXPECT_FALSE(look.hit(s.marker));
}

TEST(MarkerHitTest, ObjectsOffTheStageOrApartAreTheRuntimesCase) {
    Scene s({"plain level", 0, 1, 0, 0, false, 0});
    MarkerHitTest test;
    s.body->setX(250);
    s.body->setY(220);
    ASSERT_TRUE(test.hit(s.marker, s.picture));

    // A picture outside the marker's container is still tested.
    auto loose = box(390, 290, 20, 20);
    s.holder->addChild(loose);
    EXPECT_EQ(test.hit(s.marker, loose), s.marker->hitTestObject(loose.get()));

    s.stage->removeChild(s.holder);
    EXPECT_FALSE(test.hit(s.marker, s.picture));

    auto orphan = make<platform::MovieClip>();
    EXPECT_FALSE(test.hit(orphan, s.picture));
}

TEST(MarkerHitTest, AMissingMarkerOrPictureIsTheNullReferenceError) {
    Scene s({"plain level", 0, 1, 0, 0, false, 0});
    MarkerHitTest test;
    EXPECT_THROW(test.hit(nullptr, s.picture), platform::NullReferenceError);
    EXPECT_THROW(test.hit(s.marker, nullptr), platform::NullReferenceError);
}

// A marker's box is kept by each car and shared between cars: a car that measures it after it
// moved, first or after another car, must see it where it is now.
TEST(MarkerHitTest, AMarkerMovedIsMeasuredAgain) {
    for (const bool seenBefore : {true, false}) {
        Scene s({"plain level", 0, 1, 0, 0, false, 0});
        MarkerHitTest first, second;
        s.body->setX(50);
        s.body->setY(40);
        ASSERT_FALSE(first.hit(s.marker, s.picture));
        if (seenBefore) {
            ASSERT_FALSE(second.hit(s.marker, s.picture));
        }
        s.marker->setX(200);
        s.marker->setY(120);
        EXPECT_TRUE(second.hit(s.marker, s.picture)) << seenBefore;
        EXPECT_TRUE(first.hit(s.marker, s.picture)) << seenBefore;
    }
}

// The matrix to the stage is shared by every car and kept between looks: a change of the
// markers' container or anything above it (or a new scene built where the last one was) must be
// seen by the next look of any car. A turn by 45 degrees grows the check point bar's box on the
// stage until it takes in a picture beside it that it was clearly apart from.
TEST(MarkerHitTest, EveryCarSeesAChangeAboveTheMarkersContainer) {
    struct Change {
        const char* why;
        void (*apply)(Scene&);
    };
    const Change changes[] = {
        {"holder turned", [](Scene& s) { s.holder->setRotation(45); }},
        {"stage turned", [](Scene& s) { s.stage->setRotation(45); }},
        {"level turned", [](Scene& s) { s.level->setRotation(-45); }},
    };
    for (const Change& c : changes) {
        Scene s({"check point bar", 0, 1, 0, 0, true, 0});
        s.body->setX(310);
        s.body->setY(120);
        MarkerHitTest first, second;
        ASSERT_FALSE(first.hit(s.marker, s.picture)) << c.why;
        ASSERT_FALSE(second.hit(s.marker, s.picture)) << c.why;
        c.apply(s);
        ASSERT_TRUE(s.marker->hitTestObject(s.picture.get())) << c.why << ": the change must bring them together";
        EXPECT_TRUE(first.hit(s.marker, s.picture)) << c.why;
        EXPECT_TRUE(second.hit(s.marker, s.picture)) << c.why;
    }
    // A new scene built where the last one was: nothing of the old chain may be taken for it.
    for (double rotation : {0.0, 45.0}) {
        Scene s({"check point bar", rotation, 1, 0, 0, true, 0});
        s.body->setX(310);
        s.body->setY(120);
        MarkerHitTest test;
        EXPECT_EQ(test.hit(s.marker, s.picture), s.marker->hitTestObject(s.picture.get())) << rotation;
    }
}

// The picture's own bounds are kept between looks for the second look beside a marker: every
// change inside the picture that moves its bounds must be seen by the next look. The picture
// lies 8 pixels short of the check point bar, its origin within its reach of the bar (so the
// first look cannot rule the bar out); each change takes it into the bar.
TEST(MarkerHitTest, APictureChangedInsideIsMeasuredAgain) {
    struct Parts {
        Ref<platform::Shape> stick = box(-1, -20, 2, 40);  // upright, turns flat
        Ref<platform::Sprite> arm = make<platform::Sprite>();
        Ref<platform::Shape> tip = box(-2, -2, 4, 4);
        Ref<platform::Shape> loose = box(10, -2, 4, 4);  // in the picture only where a change asks
    };
    struct Change {
        const char* why;
        void (*apply)(Scene&, Parts&);
        void (*prepare)(Scene&, Parts&) = nullptr;  // before the bounds are first taken
    };
    const Change changes[] = {
        {"child moved", [](Scene& s, Parts&) { s.wheel->setX(40); }},
        {"child turned", [](Scene&, Parts& p) { p.stick->setRotation(90); }},
        {"child scaled", [](Scene& s, Parts&) { s.wheel->setScaleX(6); }},
        {"grandchild moved", [](Scene&, Parts& p) { p.tip->setX(40); }},
        {"grandchild moved with its parent", [](Scene&, Parts& p) { p.arm->setX(40); }},
        {"child redrawn",
         [](Scene& s, Parts&) {
             s.wheel->graphics().clear();
             s.wheel->graphics().beginFill(0xffcc00);
             s.wheel->graphics().drawRect(-4, -2, 30, 4);
         }},
        {"child added", [](Scene& s, Parts&) { s.picture->addChild(box(20, -2, 30, 4)); }},
        // The same objects in the same order, the last child now inside the stretched one
        // before it.
        {"child moved into the child before it", [](Scene&, Parts& p) { p.arm->addChild(p.loose); },
         [](Scene& s, Parts& p) {
             p.arm->setScaleX(3);
             s.picture->addChild(p.loose);
         }},
    };
    for (const Change& c : changes) {
        Scene s({"check point bar", 0, 1, 0, 0, true, 0});
        Parts parts;
        parts.stick->setX(24);
        s.picture->addChild(parts.stick);
        s.picture->addChild(parts.arm);
        parts.arm->addChild(parts.tip);
        if (c.prepare) c.prepare(s, parts);
        // The bar spans x 394..406 of the level; the picture's right edge lies at 386.
        s.car->setRotation(0);
        s.body->setX(386 - 150 - 30 * 0.95);
        s.body->setY(300 - 80);
        MarkerHitTest test;
        ASSERT_FALSE(s.marker->hitTestObject(s.picture.get())) << c.why;
        ASSERT_FALSE(test.hit(s.marker, s.picture)) << c.why;
        ASSERT_FALSE(test.hit(s.marker, s.picture)) << c.why;
        c.apply(s, parts);
        ASSERT_TRUE(s.marker->hitTestObject(s.picture.get())) << c.why << ": the change must reach the bar";
        EXPECT_TRUE(test.hit(s.marker, s.picture)) << c.why;
    }
}

TEST(MarkerHitTest, ReachCoversTheContentAtAnyAngleOfItsChildren) {
    auto clip = make<platform::Sprite>();
    clip->addChild(box(-30, -15, 60, 30));
    auto arm = make<platform::Sprite>();
    arm->addChild(box(0, -1, 40, 2));
    arm->setX(30);
    clip->addChild(arm);
    const double reach = MarkerHitTest::reach(*clip);
    for (double angle = 0; angle < 360; angle += 15) {
        arm->setRotation(angle);
        const platform::Rectangle r = clip->getBounds(clip.get());
        for (const platform::Point p : {r.topLeft(), r.bottomRight()}) {
            EXPECT_LE(std::max(std::abs(p.x), std::abs(p.y)), reach) << angle;
        }
    }
}

}  // namespace
}  // namespace objects
