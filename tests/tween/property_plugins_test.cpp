// Plug-ins of plain properties: rotation the short way, visibility, alpha, volume, arrays,
// rounding, colours and curves.
#include "tween_fixture.h"

#include <cmath>
#include <numbers>

#include "platform/sound/sound_channel.h"
#include "platform/sound/sound_transform.h"
#include "tween/plugins/bezier_plugin.h"
#include "tween/plugins/end_array_plugin.h"
#include "tween/plugins/hex_colors_plugin.h"
#include "tween/plugins/round_props_plugin.h"
#include "tween/plugins/short_rotation_plugin.h"
#include "tween/plugins/tween_plugin.h"

namespace tween::test {
namespace {

using platform::make;
using platform::Ref;
using platform::Value;

// Makes the ratio equal to the share of time passed, so a check at 500 ms of a one-second tween
// expects the plain mean of start and end.
double linear(double t, double b, double c, double d) { return c * t / d + b; }
Value linearEase() { return easing::ease(linear); }

// A dynamic object with a "visible" flag and an "alpha", as a clip has.
Ref<platform::PlainObject> clipLike(bool visible, double alpha) {
    auto clip = make<platform::PlainObject>();
    clip->set("visible", visible);
    clip->set("alpha", alpha);
    return clip;
}

// Runs each test with the extended tween set up. A test that needs a bare engine has to reset it
// first.
class PluginTest : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        TweenPlus::initClass();
    }
};

TEST_F(PluginTest, ShortRotationTurnsTheShortWay) {
    // End values are not brought back into the range of -180 to 180. From 170 to -170 the plain
    // difference is -340, a full turn more makes it +20, and the tween ends at 190. At exactly
    // half a turn the result goes the opposite way from the number given: 180 ends at -180.
    struct Case {
        const char* why;
        double start;
        // Kept as a Value so that a row can hold a string, which is added to the start: 10 and
        // "45" end at 55.
        Value angle;
        bool radians;
        double end;
    } cases[] = {
        {"170 to -170 turns +20", 170, Value(-170), false, 190},
        {"0 to 270 turns -90", 0, Value(270), false, -90},
        {"0 to 180 turns -180", 0, Value(180), false, -180},
        {"0 to -180 turns +180", 0, Value(-180), false, 180},
        {"a string is relative, taken the short way", 10, Value("45"), false, 55},
        {"radians: the cap is two pi", 0, Value(1.5 * std::numbers::pi), true, -0.5 * std::numbers::pi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto box = make<Box>();
        box->rotation = c.start;
        auto angles = vars({{"rotation", c.angle}});
        // The flag sits beside the angle in the same settings object, so the plug-in must read it
        // as an option and not as a property to turn.
        if (c.radians) angles->set("useRadians", true);
        TweenPlus::to(box, 1, vars({{"shortRotation", Value(angles)}, {"ease", linearEase()}}));
        frameAfter(500);
        // The halfway check catches a long turn: one that went from 170 down to -170 would pass 0
        // here instead of 180.
        EXPECT_NEAR(box->rotation, (c.start + c.end) / 2, 1e-9);
        frameAfter(500);
        EXPECT_NEAR(box->rotation, c.end, 1e-9);
    }
}

TEST_F(PluginTest, ShortRotationWithANumberIsDeclinedAndTweenedPlainly) {
    auto target = make<platform::PlainObject>();
    target->set("shortRotation", 0);
    // The plug-in needs an object of angles. Given a bare number it refuses, and the key is
    // tweened as a property of that name.
    TweenPlus::to(target, 1, vars({{"shortRotation", 50}, {"ease", linearEase()}}));
    frameAfter(1000);
    EXPECT_EQ(target->get("shortRotation").toNumber(), 50);
}

TEST_F(PluginTest, ShortRotationWorksForTheLightTweenOnceActivatedAlone) {
    // Set-up has already prepared the extended tween, so the engine is reset and this one plug-in
    // activated by itself. That way the basic Tween is seen to need nothing else for the key.
    resetEngine();
    plugins::TweenPlugin::activate({plugins::pluginClass<plugins::ShortRotationPlugin>()});
    auto box = make<Box>();
    box->rotation = 170;
    Tween::to(box, 1, vars({{"shortRotation", Value(vars({{"rotation", -170}}))}}));
    frameAfter(1000);
    EXPECT_NEAR(box->rotation, 190, 1e-9);
}

TEST_F(PluginTest, VisibleChangesOnlyAtTheVeryEnd) {
    auto clip = clipLike(true, 1);
    TweenPlus::to(clip, 1, vars({{"visible", false}, {"ease", linearEase()}}));
    // At nine tenths the flag still has its start value; it has no values in between, so it may
    // only switch when the tween is over.
    frameAfter(900);
    EXPECT_TRUE(clip->get("visible").toBoolean());
    frameAfter(100);
    EXPECT_FALSE(clip->get("visible").toBoolean());
}

TEST_F(PluginTest, VisibleKeepsTheStartWhileAnOvershootingEasePassesOne) {
    auto clip = clipLike(true, 1);
    // This ease is past 1 from two thirds of the time on. The plug-in must therefore not take a
    // ratio of 1 or more as the end, or the clip would vanish 300 ms early.
    auto back = easing::ease([](double t, double b, double c, double d) { return c * (t / d) * 1.5 + b; });
    TweenPlus::to(clip, 1, vars({{"visible", false}, {"ease", back}}));
    frameAfter(700);  // ratio 1.05
    EXPECT_TRUE(clip->get("visible").toBoolean());
}

TEST_F(PluginTest, AutoAlphaHidesAtZeroAndShowsAboveZero) {
    auto fading = clipLike(true, 1);
    TweenPlus::to(fading, 1, vars({{"autoAlpha", 0}, {"ease", linearEase()}}));
    frameAfter(500);
    EXPECT_TRUE(fading->get("visible").toBoolean());
    frameAfter(500);
    EXPECT_FALSE(fading->get("visible").toBoolean());
    EXPECT_EQ(fading->get("alpha").toNumber(), 0);

    // Starts hidden at alpha 0. The first render above zero has to show the clip, or the whole
    // fade-in would run unseen.
    auto appearing = clipLike(false, 0);
    TweenPlus::to(appearing, 1, vars({{"autoAlpha", 1}}));
    frameAfter(100);
    EXPECT_TRUE(appearing->get("visible").toBoolean());
}

TEST_F(PluginTest, VolumeOfASoundTransformIsAPlainPropertyAndOfAChannelGoesThroughItsTransform) {
    auto transform = make<platform::SoundTransform>(1);
    // The callback writes to this local by reference, so it must outlive the tween's updates.
    std::vector<double> seen;
    TweenPlus::to(transform, 1, vars({{"volume", 0}, {"ease", linearEase()},
                                      {"onUpdate", callback([&](const Arguments&) { seen.push_back(transform->volume()); })}}));
    frameAfter(250);
    EXPECT_DOUBLE_EQ(transform->volume(), 0.75);
    // One frame gives one update, and the callback already sees the new volume, so properties are
    // written before onUpdate runs.
    EXPECT_EQ(seen, std::vector<double>{0.75});

    auto channel = make<platform::SoundChannel>("loop", 0, 1000, 0, make<platform::SoundTransform>(0.5));
    TweenPlus::to(channel, 1, vars({{"volume", 1}, {"ease", linearEase()}}));
    frameAfter(500);
    // The channel goes from 0.5 to 1, so halfway is 0.75.
    EXPECT_DOUBLE_EQ(channel->transform().volume(), 0.75) << "the transform is assigned back on every render";
}

TEST_F(PluginTest, EndArrayMovesOnlyElementsThatChangeAndRounds) {
    // Each position covers one case: a number that moves, a loosely equal pair, a start without a
    // value, a fraction, and an element beyond the end of the other array.
    auto start = make<platform::Array>(std::vector<Value>{Value(0), Value(5), Value::null(), Value(1), Value(7)});
    auto end = make<platform::Array>(std::vector<Value>{Value(10), Value("5"), Value(3), Value(2.5)});
    TweenPlus::to(start, 1, vars({{"endArray", Value(end)}, {"ease", linearEase()}}));
    frameAfter(500);
    EXPECT_EQ(start->at(0).toNumber(), 5);
    // Comparing with the number 5 also shows that the string from the end array was not copied in.
    EXPECT_EQ(start->at(1), Value(5)) << "equal by loose equality: never written";
    EXPECT_TRUE(start->at(2).isNull()) << "no start value: never written";
    EXPECT_EQ(start->at(3).toNumber(), 1.75);
    EXPECT_EQ(start->at(4).toNumber(), 7) << "past the end array: stays";
    frameAfter(500);
    EXPECT_EQ(start->at(3).toNumber(), 2.5);

    auto rounded = make<platform::Array>(std::vector<Value>{Value(0), Value(0)});
    // Rounding is asked for by the plug-in's own key, not by an element. Both halves go away from
    // zero: 2.5 to 3 and -2.5 to -3.
    TweenPlus::to(rounded, 1, vars({{"endArray", params({2.5, -2.5})}, {"roundProps", params({"endArray"})}}));
    frameAfter(1000);
    EXPECT_EQ(rounded->at(0), Value(3));
    EXPECT_EQ(rounded->at(1), Value(-3));
}

TEST_F(PluginTest, RoundPropsRoundsPlainPropertiesAndMultiPropertyPlugins) {
    auto box = make<Box>();
    // The list names rotation, which this tween does not move; such a name is simply without
    // effect. After 330 ms both values stand at 3.3, and only x is rounded.
    TweenPlus::to(box, 1, vars({{"x", 10}, {"y", 10}, {"roundProps", params({"x", "rotation"})}, {"ease", linearEase()}}));
    frameAfter(330);
    EXPECT_EQ(box->x, 3);
    EXPECT_DOUBLE_EQ(box->y, 3.3) << "not listed";

    auto clip = clipLike(true, 0);
    // The list names alpha although the tween's key is autoAlpha, so rounding has to match the
    // properties a plug-in drives. At 500 ms 0.4 becomes 0, and at 800 ms 0.64 becomes 1.
    TweenPlus::to(clip, 1, vars({{"autoAlpha", 0.8}, {"roundProps", params({"alpha"})}, {"ease", linearEase()}}));
    frameAfter(500);
    EXPECT_EQ(clip->get("alpha").toNumber(), 0) << "0.4 rounds to 0 in a plug-in that drives alpha and visible";
    frameAfter(300);
    EXPECT_EQ(clip->get("alpha").toNumber(), 1);
}

TEST_F(PluginTest, HexColorsMovesChannelByChannel) {
    auto object = make<platform::PlainObject>();
    object->set("color", 0x0000FF);
    object->set("same", 0x123456);
    auto tween = TweenPlus::to(object, 1, vars({{"hexColors", Value(vars({{"color", 0xFF0000}, {"same", 0x123456}}))},
                                                {"ease", linearEase()}}));
    frameAfter(500);
    // Red rises from 0 to 127.5 and blue falls from 255 to 127.5; both are cut to 0x7F. Tweening
    // the colour as one number would mix the channels.
    EXPECT_EQ(object->get("color").toInt(), 0x7F007F);
    // The cast relies on the colour plug-in being the first node of the tween's list, which holds
    // because hexColors is the only key here besides the ease.
    auto* plugin = static_cast<plugins::HexColorsPlugin*>(tween->cachedPT1->target.get());
    EXPECT_EQ(plugin->overwriteProps, std::vector<std::string>{"color"}) << "an unchanged colour gets no entry";

    // The value decides, not the presence of the name: a null entry keeps the colour, and a true
    // one drops it.
    PropertyLookup keep;
    keep.set("color", Value::null());
    plugin->killProps(keep);
    EXPECT_EQ(plugin->_colors.size(), 1u);
    PropertyLookup drop;
    drop.set("color", Value(true));
    plugin->killProps(drop);
    EXPECT_TRUE(plugin->_colors.empty());
}

TEST_F(PluginTest, HexColorsChannelsAreNotClamped) {
    auto object = make<platform::PlainObject>();
    object->set("color", 0x000010);
    // Runs backwards to about -0.5 by the end. Red should go from 0 to 16 but stands near -8, and
    // a negative number in the top channel makes the whole colour negative.
    auto under = easing::ease([](double t, double b, double c, double d) { return -0.5 * c * t / d + b; });
    TweenPlus::to(object, 1, vars({{"hexColors", Value(vars({{"color", 0x100000}}))}, {"ease", under}}));
    // Stops one millisecond short, so that the value still comes from the ease and not from the
    // finished tween.
    frameAfter(1000 - 1);
    EXPECT_LT(object->get("color").toInt(), 0) << "a negative red spreads its sign over the colour";
}

TEST_F(PluginTest, BezierThroughControlPoints) {
    auto box = make<Box>();
    auto path = params({Value(vars({{"x", 100}, {"y", 0}})), Value(vars({{"x", 200}, {"y", 100}}))});
    TweenPlus::to(box, 1, vars({{"bezier", path}, {"ease", linearEase()}}));
    frameAfter(500);
    // The start (0, 0) and the two points form one quadratic curve with (100, 0) as its control.
    // At 0.5 the weights are 0.25, 0.5 and 0.25: x = 50 + 50 = 100 and y = 0.25 * 100 = 25. The
    // control point pulls the path but is not on it.
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_DOUBLE_EQ(box->y, 25);
    frameAfter(500);
    EXPECT_DOUBLE_EQ(box->x, 200);
    EXPECT_DOUBLE_EQ(box->y, 100);
}

TEST_F(PluginTest, BezierThroughPassesEveryPoint) {
    auto box = make<Box>();
    auto path = params({Value(vars({{"x", 100}, {"y", 0}})), Value(vars({{"x", 200}, {"y", 100}}))});
    TweenPlus::to(box, 1, vars({{"bezierThrough", path}, {"ease", linearEase()}}));
    frameAfter(500);
    // The same points as stops give two segments, and half the progress ends the first one,
    // exactly on (100, 0).
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_DOUBLE_EQ(box->y, 0);
}

TEST_F(PluginTest, BezierTakesAnOrdinaryEndValueAsItsLastPointAndRelativePoints) {
    auto box = make<Box>();
    box->x = 100;
    auto tween = TweenPlus::to(box, 1, vars({{"bezier", params({Value(vars({{"x", "50"}}))})}, {"x", 0}, {"ease", linearEase()}}));
    frameAfter(500);
    // The x key is removed from the settings once the curve has taken it as its last point. Left
    // there, a plain tween of x would write the same property in each render.
    EXPECT_FALSE(tween->vars->has("x"));
    int plain = 0;
    // Walks the tween's whole list and counts the nodes that are not plug-ins.
    for (auto node = tween->cachedPT1; node; node = node->nextNode) plain += node->isPlugin ? 0 : 1;
    EXPECT_EQ(plain, 0);
    // Points 100, 150, 0: one curve; at 0.5: 100 + 0.5 (2 * 0.5 * 50 + 0.5 * -100) = 100.
    EXPECT_DOUBLE_EQ(box->x, 100);
    frameAfter(500);
    EXPECT_DOUBLE_EQ(box->x, 0);
}

TEST_F(PluginTest, OrientToBezierFacesTheDirectionOfTravel) {
    struct Case {
        const char* why;
        double x, y, rotation;
    } cases[] = {{"right", 100, 0, 0}, {"down", 0, 100, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto box = make<Box>();
        // One point makes a straight line from the start, so the direction is the same all along.
        // Moving down means a growing y, hence 90 degrees and not -90.
        TweenPlus::to(box, 1, vars({{"bezier", params({Value(vars({{"x", c.x}, {"y", c.y}}))})},
                                    {"orientToBezier", true},
                                    {"ease", linearEase()}}));
        frameAfter(500);
        EXPECT_NEAR(box->rotation, c.rotation, 1e-9);
    }
}

TEST_F(PluginTest, BezierKillPropsStopsOneProperty) {
    auto box = make<Box>();
    auto tween = TweenPlus::to(box, 1, vars({{"bezier", params({Value(vars({{"x", 100}, {"y", 100}}))})}, {"ease", linearEase()}}));
    frameAfter(500);
    // Only y leaves the curve: it stays at the 50 it had reached, while x goes on to 100.
    tween->killProperties({"y"});
    frameAfter(500);
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_DOUBLE_EQ(box->y, 50);
}

TEST_F(PluginTest, BezierSegmentsFromControlAndThroughPoints) {
    NameMap<std::vector<double>> four;
    four.set("x", {0, 10, 20, 30});
    auto controlLists = plugins::BezierPlugin::parseBeziers(four, false);
    auto control = controlLists.find("x");
    ASSERT_EQ(control->size(), 2u);
    // As control points, 10 and 20 shape two curves that join at their midpoint, 15: 0 to 15
    // around 10, then 15 to 30 around 20.
    EXPECT_EQ((*control)[0].end, 15);
    EXPECT_EQ((*control)[1].control, 20);
    auto throughLists = plugins::BezierPlugin::parseBeziers(four, true);
    auto through = throughLists.find("x");
    ASSERT_EQ(through->size(), 3u);
    // As points to pass, the four values give three curves, one per gap. The first control is 5,
    // and the next is its mirror about the join at 10: 2 * 10 - 5 = 15, which keeps the path
    // smooth there.
    EXPECT_EQ((*through)[0].control, 5);
    EXPECT_EQ((*through)[1].control, 15);
}

// A plug-in that renders before plain properties.
class FirstPlugin : public plugins::TweenPlugin {
public:
    // The name is what activation registers the class under, and a priority above 0 moves the
    // plug-in ahead of plain properties.
    FirstPlugin() {
        propName = "first";
        overwriteProps = {"first"};
        priority = 1;
    }
    // Returning true accepts the key; the target needs no property of that name.
    bool onInitTween(const Ref<platform::Object>&, const Value&, Tween&) override { return true; }
    void setChangeFactor(double) override {}
};

class SameNamePlugin : public FirstPlugin {
public:
    // The base constructor runs first and sets the shared name, then only the priority is changed,
    // so the priority tells the two classes apart.
    SameNamePlugin() { priority = 0; }
};

TEST_F(PluginTest, PriorityOrdersTheRenderAndActivationPrefersTheEarlierClass) {
    // The null entry checks that activation passes over gaps in the list and still registers the
    // class before it.
    plugins::TweenPlugin::activate({plugins::pluginClass<FirstPlugin>(), nullptr});
    auto target = make<platform::PlainObject>();
    target->set("a", 0);
    auto tween = TweenPlus::to(target, 1, vars({{"first", 1}, {"a", 1}}));
    frameAfter(100);
    EXPECT_TRUE(tween->cachedPT1->isPlugin) << "the priority plug-in renders first";

    // Two classes under one name: the one nearer the start of the list wins.
    plugins::TweenPlugin::activate({plugins::pluginClass<SameNamePlugin>(), plugins::pluginClass<FirstPlugin>()});
    // The registry holds a factory under each name, so calling it makes a new plug-in whose
    // priority shows its class: 0 here, and 1 once the list is turned round.
    EXPECT_EQ(Tween::plugins["first"]()->priority, 0);
    // Activating again replaces the entry already held under the name, so the order inside the
    // latest list decides.
    plugins::TweenPlugin::activate({plugins::pluginClass<FirstPlugin>(), plugins::pluginClass<SameNamePlugin>()});
    EXPECT_EQ(Tween::plugins["first"]()->priority, 1);
}

}  // namespace
}  // namespace tween::test
