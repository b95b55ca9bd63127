// Faults the engine guards against: hostile or degenerate input that would otherwise give NaN
// positions, endless walks, runaway memory, crashes or half-built state. Each row fails on the
// unguarded behaviour.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "Flave/Util/lzw.h"
#include "Flave/flave_world.h"
#include "Flave/scene_text.h"
#include "content/content.h"
#include "dust/common/xml_builder.h"
#include "dust/twoD/deflectors.h"
#include "panels/verlet_props.h"
#include "physics/curtains.h"
#include "platform/core/errors.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "support/trace_capture.h"

namespace panels {
namespace {

using platform::make;
using platform::Ref;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A constraint from (10, 10) to the given far end, walked into a fresh grid.
bool constraintWalkIsBounded(double farX, double farY) {
    // A new grid for each call, so the walk length read below belongs to this constraint alone.
    Flave::Grid grid;
    auto a = make<Flave::Particle>(10, 10), b = make<Flave::Particle>(farX, farY);
    auto c = make<Flave::Constraint>(a, b);
    grid.addConstraint(*c);
    // A walk that stays on the grid and enters no cell twice has at most this many steps; a longer
    // one has left the grid or gone round in it.
    return grid.lastWalkLength() <= grid.subdiv * grid.subdiv;
}

bool rayWalkIsBounded(double endX, double endY) {
    auto world = make<Flave::FlaveWorld>();
    // The particle lies on the row y = 10 along which two of the rays run, so the walk does not go
    // through empty cells only.
    auto p = world->addParticle(100, 10, false, 5);
    p->collide = 7;
    world->grid.addParticle(*p);
    auto ray = make<Flave::Ray>();
    // The huge range keeps the ray's own reach from ending the walk, which leaves the grid's
    // bounds to do it.
    ray->sx = 10, ray->sy = 10, ray->ex = endX, ray->ey = endY, ray->CurRange = 1e300;
    world->grid.testRay(*ray);
    return world->grid.lastWalkLength() <= world->grid.subdiv * world->grid.subdiv;
}

// A scene text that must be refused with the world left as it was.
bool sceneRefused(const std::string& text) {
    auto world = make<Flave::FlaveWorld>();
    // This particle is there before the text is read; a loader that cleared or filled the world
    // before checking the text would lose it or add to it.
    auto kept = world->addParticle(1, 2);
    const bool loaded = world->loadFromCode(text);
    // The same particle must be the only one left, and the grid's MCMov still true, so settings
    // are covered as well as particles.
    return !loaded && world->parts.size() == 1 && world->parts[0] == kept && world->grid.MCMov;
}

std::string codes(const std::u32string& units) {
    std::string out;
    // Each number becomes one unit of the text, which allows codes that the compressor itself
    // would not produce.
    for (char32_t u : units) Flave::Util::LZW::appendUnit(out, u);
    return out;
}

// Each code names the entry made just before it: the table grows by entries one longer each
// time and the output with the square of the input.
std::string growingCodes(std::size_t count) {
    std::u32string units{'a'};
    // After 'a', code 256 is used before the table holds it, so it means the previous text plus
    // its own first letter: "aa". Code 257 then gives "aaa", and so on.
    for (std::size_t k = 0; k < count; ++k) units.push_back(static_cast<char32_t>(256 + k));
    return codes(units);
}

bool xmlRefusedAndEmpty(const std::string& document) {
    dust::common::xml::XMLBuilder builder;
    // Only this one class is known to the builder, which is what makes the Emitter tag in one of
    // the rows an unregistered one.
    builder.registerClass(dust::common::xml::elementClass<dust::twoD::CircleDeflector>());
    // A valid build first leaves an element behind. The failing build must remove that one too,
    // not just its own half-built ones.
    builder.buildFromXML("<r><g><CircleDeflector name=\"earlier\"/></g></r>");
    try {
        builder.buildFromXML(document);
    } catch (const platform::Error&) {
        return builder.elements.empty();
    }
    return false;
}

class CyclicElement : public dust::twoD::Deflector {
public:
    CyclicElement() : Deflector("CyclicElement") {}
    // A strong reference: two elements that point at each other keep each other alive until one of
    // the links is cleared.
    Ref<dust::common::DustElement> next;
    std::vector<Ref<dust::common::DustElement>> getRelatedObjects() const override { return {next}; }
    std::string getXMLTagName() const override { return "CyclicElement"; }
};

class MendsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error)) << error;
        // Capturing starts after the game's package has loaded, so the messages a test looks for
        // come from its own steps.
        trace.emplace();
    }
    void TearDown() override { trace.reset(); }
    std::optional<test_support::TraceCapture> trace;
};

TEST_F(MendsTest, HostileAndDegenerateInputIsHandledSoundly) {
    struct Row {
        const char* what;
        // A check returns true when the input was handled as the row says; each one builds its own
        // objects, so rows do not depend on their order.
        std::function<bool()> sound;
    };
    const Row rows[] = {
        {"a constraint with a NaN end enters no cell", [] { return constraintWalkIsBounded(kNaN, 50); }},
        {"a constraint reaching 1e300 walks within the grid",
         [] { return constraintWalkIsBounded(1e300, 5e299) && constraintWalkIsBounded(-1e300, 30); }},
        {"a ray to NaN or 1e300 ends its walk within the grid",
         [] { return rayWalkIsBounded(kNaN, 10) && rayWalkIsBounded(1e300, 10) && rayWalkIsBounded(10, -1e300); }},
        {"resolving coincident ends keeps diff and the positions",
         [] {
             auto a = make<Flave::Particle>(5, 5), b = make<Flave::Particle>(5, 5);
             auto c = make<Flave::Constraint>(a, b, 10);
             // A value set by hand, to show that resolve() leaves it alone when the ends give no
             // direction to work with.
             c->diff = 0.25;
             c->resolve();
             // NaN equals nothing, so these comparisons also fail if a division by the zero length
             // has reached a position.
             return a->X == 5 && b->Y == 5 && c->diff == 0.25;
         }},
        {"forces without a direction push nothing",
         [] {
             auto a = make<Flave::Particle>(5, 5), b = make<Flave::Particle>(5, 5);
             auto c = make<Flave::Constraint>(a, b);
             // Three ways to lack a direction: here the ends coincide, next the given direction is
             // (0, 0), and last the force acts from the particle's own position.
             c->applyForceAt(0, 0, 1, 0, 3);
             auto d = make<Flave::Constraint>(make<Flave::Particle>(0, 0), make<Flave::Particle>(10, 0));
             d->applyForceAt(5, 5, 0, 0, 3);
             a->applyForceAt(5, 5, 2);
             return a->X == 5 && b->X == 5 && d->p1->Y == 0 && d->p2->Y == 0;
         }},
        {"a zero-length constraint's foot point is its first end",
         [] {
             auto a = make<Flave::Particle>(5, 5), b = make<Flave::Particle>(5, 5);
             auto foot = Flave::CollisionResolver::footPoint(*make<Flave::Constraint>(a, b), 40, 40);
             // The place along the constraint is a division by its squared length, here zero; t =
             // 0 picks the first end instead.
             return foot.t == 0 && foot.point.x == 5 && foot.point.y == 5;
         }},
        {"a zero-length ray hits nothing",
         [] {
             auto p = make<Flave::Particle>(0, 0);
             auto ray = make<Flave::Ray>();
             // The ray has no length but sits right on the particle, so a test by distance alone
             // would report a hit.
             ray->updateBeam(0, 0, 0, 0);
             return !Flave::CollisionResolver::rayOnParticle(*p, *ray).hit;
         }},
        {"a scene with mass 0 is refused", [] { return sceneRefused("p,a,0,0,0|p,b,10,0|c,a,b"); }},
        {"a scene with an unparsed coordinate is refused", [] { return sceneRefused("p,a,zero,0"); }},
        {"a scene naming an undefined particle is refused",
         [] { return sceneRefused("p,a,0,0|c,a,ghost") && sceneRefused("p,a,0,0|n,255,a,ghost"); }},
        {"a scene with too many particles is refused",
         [] {
             std::string text = "p,a,0,0";
             // With the first particle this makes kMaxParticles + 1, one more than a scene may
             // hold.
             for (std::size_t k = 0; k < Flave::kMaxParticles; ++k) text += "|a,1,1";
             return sceneRefused(text);
         }},
        {"64 KB of codes that each name the newest entry are refused quickly",
         [] {
             const auto start = std::chrono::steady_clock::now();
             // Written out in full, these codes would give 1 + 2 + ... + 65001 characters, about
             // 2.1 billion, so the refusal has to come before the output is built.
             const bool refused = !Flave::Util::LZW::decompress(growingCodes(65000));
             // The clock is read before the scene is tried, so the two seconds apply to the
             // decompression alone.
             return refused && std::chrono::steady_clock::now() - start < std::chrono::seconds(2) &&
                    sceneRefused("COMPRESS" + growingCodes(65000));
         }},
        {"a first code above the literals is malformed",
         [] { return !Flave::Util::LZW::decompress(codes({300, 'a'})) && sceneRefused("COMPRESS" + codes({300})); }},
        {"a code beyond the next entry is malformed", [] { return !Flave::Util::LZW::decompress(codes({'a', 'b', 400})); }},
        {"text with a character above 255 is not compressed", [] { return !Flave::Util::LZW::compress("p,\xe2\x82\xac,0,0"); }},
        {"a cloth whose top-row points coincide stays finite",
         [] {
             auto stage = make<platform::Stage>();
             // The first number, 286 in the row below, is 0 here, which puts the points of the top
             // row on top of each other.
             auto cloth = make<physics::Curtains>(make<curtainText>(), 0, 200, 10, 10, -150, 456);
             stage->addChild(cloth);
             // Several frames, because a position that is not finite may appear only once the
             // cloth has moved.
             for (int k = 0; k < 20; ++k) stage->runFrame();
             for (double v : cloth->vertices())
                 if (!std::isfinite(v)) return false;
             return true;
         }},
        {"a cloth grid below 2 x 2 is refused",
         [] {
             try {
                 make<physics::Curtains>(make<curtainText>(), 286, 200, 1, 10, -150, 456);
             } catch (const platform::ArgumentError&) {
                 // Only an ArgumentError counts as a refusal; a cloth that gets built makes the
                 // row fail.
                 return true;
             }
             return false;
         }},
        {"a NaN radius fails the build and leaves no elements",
         [] { return xmlRefusedAndEmpty("<r><g><CircleDeflector name=\"c\" radius=\"NaN\"/></g></r>"); }},
        {"an unregistered tag fails the build and leaves no elements",
         [] { return xmlRefusedAndEmpty("<r><g><CircleDeflector name=\"c\"/><Emitter name=\"e\"/></g></r>"); }},
        {"a document over 1 MiB is refused",
         [] { return xmlRefusedAndEmpty("<r>" + std::string(1 << 20, ' ') + "</r>"); }},
        {"a cyclic element graph is written once per element",
         [] {
             auto a = make<CyclicElement>(), b = make<CyclicElement>();
             // Each element names the other as related, so a writer that did not remember what it
             // had written would never finish.
             a->next = b, b->next = a;
             auto document = dust::common::xml::XMLBuilder::buildXML(a);
             // The elements are counted two levels down, inside the first group under the root;
             // two means that both were written and neither was repeated.
             const bool written = std::distance(document->first_child().first_child().children().begin(),
                                                document->first_child().first_child().children().end()) == 2;
             a->next = nullptr;  // let the pair go
             return written;
         }},
    };
    // EXPECT and not ASSERT, so a row that fails does not keep the later ones from running.
    for (const Row& row : rows) EXPECT_TRUE(row.sound()) << row.what;
}

TEST_F(MendsTest, AnObstacleWithoutAMarkerKeepsThatFieldNullAndTheValidatorSaysSo) {
    namespace fs = std::filesystem;
    // The process number in the name keeps test programs that run at the same time out of each
    // other's folder.
    const fs::path folder = fs::path(::testing::TempDir()) / ("obstacle_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "no-manifest.txt") << "a test's own package\n";
    std::ofstream(folder / "obstacle.json") << R"({"symbols": {
        "circDef": {"elements": [{"art": [{"circle": [0, 0, 20], "fill": "#ff0000"}]}]},
        "ObstacleLev1": {"elements": [{"symbol": "circDef", "name": "circ1"}, {"symbol": "circDef", "name": "circ2"},
                                      {"symbol": "circDef", "name": "circ4", "x": 30}]}}})";
    // The game's package comes back afterwards for the tests that run later in this program.
    struct RestoreGamePackage {
        // The package is shared by the whole program. A destructor puts it back even when one of
        // the ASSERT lines below leaves the test early.
        ~RestoreGamePackage() {
            std::string ignored;
            content::loadPackage(MARKSMAN_SOURCE_DIR "/content", ignored);
        }
    } restore;
    std::string error;
    ASSERT_TRUE(content::loadPackage(folder.string(), error)) << error;
    auto obstacle = platform::createSymbolAs<ObstacleLev1>("ObstacleLev1");
    ASSERT_TRUE(obstacle);
    EXPECT_TRUE(obstacle->circleDeflector2);
    // The package defines circ1, circ2 and circ4 but no circ3. Fields are filled by name, so the
    // gap leaves only this one null and circ4 does not move up into it.
    EXPECT_FALSE(obstacle->circleDeflector3);
    ASSERT_TRUE(obstacle->circleDeflector4);
    EXPECT_EQ(obstacle->circleDeflector4->x, 30);
    // Creating the obstacle also has to trace the name it could not find, so the null field does
    // not go unnoticed.
    EXPECT_TRUE(trace->contains("circ3"));
    std::ostringstream report;
    EXPECT_GT(content::validatePackage(folder.string(), report), 0);
    EXPECT_NE(report.str().find("circ3"), std::string::npos) << report.str();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace panels
