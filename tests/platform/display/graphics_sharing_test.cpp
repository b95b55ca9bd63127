// Timeline art is shared by every shape that shows it: drawing into one shape, clearing it or
// replacing its list changes that shape alone, and its bounds and hit tests follow the change.

#include <functional>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "platform/display/shape.h"
#include "platform/display/symbol.h"

namespace display_test {
namespace {

// Reduces each command to its variant index, so two lists compare equal when they hold the same
// command types in the same order. Arguments are ignored; the bounds and hit tests check those.
std::vector<std::size_t> kinds(const GraphicsCommands& commands) {
    std::vector<std::size_t> out;
    for (const GraphicsCommand& c : commands) out.push_back(c.index());
    return out;
}

// Only the type of each command counts here, so callers pass default-made ones.
std::vector<std::size_t> kindsOf(std::initializer_list<GraphicsCommand> commands) { return kinds(commands); }

// The list that box() in SetUp is expected to record for frame 1.
const std::vector<std::size_t> kArtKinds = kindsOf({draw::BeginFill{}, draw::DrawRect{}, draw::EndFill{}});

void expectBounds(const Rectangle& r, double x, double y, double width, double height, const std::string& what) {
    EXPECT_DOUBLE_EQ(r.x, x) << what;
    EXPECT_DOUBLE_EQ(r.y, y) << what;
    EXPECT_DOUBLE_EQ(r.width, width) << what;
    EXPECT_DOUBLE_EQ(r.height, height) << what;
}

// Shows the 20 x 20 box of the art: its list, bounds and hit tests.
void expectArt(const Graphics& g, const std::string& what) {
    EXPECT_EQ(kinds(g.commands()), kArtKinds) << what;
    expectBounds(g.bounds(true), 0, 0, 20, 20, what);
    EXPECT_TRUE(g.hitTestFill(10, 10)) << what;
    // (205, 5) lies outside the 20 x 20 box but inside what the tests draw at x 200 to 210, so a
    // hit here means another shape's drawing has leaked in.
    EXPECT_FALSE(g.hitTestFill(205, 5)) << what;
}

class GraphicsSharingTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // "Art": frame 1 shows a 20 x 20 box, frame 2 other art.
        SymbolDefinition art;
        art.className = "Art";
        art.totalFrames = 2;
        // The second keyframe gives the clip somewhere to go, so that returning to frame 1 has to
        // build its shape afresh.
        art.layers.push_back(Layer{"l", {Keyframe{1, {box(0, 0, 20, 20)}}, Keyframe{2, {box(50, 50, 5, 5)}}}});
        SymbolLibrary::instance().add(art);
    }

    // Each call builds a new clip from the one "Art" definition, so the shapes of two calls show
    // the same art. Stopping holds the clip on frame 1, the frame expectArt describes.
    Ref<MovieClip> artClip() {
        auto clip = createSymbolAs<MovieClip>("Art");
        clip->stop();
        stage->addChild(clip);
        return clip;
    }
    static Ref<Shape> shapeOf(const Ref<MovieClip>& clip) {
        // A clip with no child, several children or a child that is not a Shape gives null as well
        // as a recorded failure.
        auto shape = clip->numChildren() == 1 ? as<Shape>(clip->getChildAt(0)) : nullptr;
        EXPECT_TRUE(shape);
        return shape;
    }
};

TEST_F(GraphicsSharingTest, ChangingOneShapeOfSharedArtChangesItAlone) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> change;
        std::vector<std::size_t> kinds;  // of the changed shape
        Rectangle bounds;                // with strokes
        bool hitsAt205;                  // a hit at (205, 5), beside the art
        bool hitsAt10;                   // a hit at (10, 10), inside the art
    };
    const auto art = kArtKinds;
    // Drawing on keeps the art's commands and appends to them, so the expected list is the art's
    // kinds followed by the new ones.
    auto plus = [&](std::initializer_list<GraphicsCommand> more) {
        auto all = art;
        for (std::size_t k : kindsOf(more)) all.push_back(k);
        return all;
    };
    // Bounds are the union of all that is drawn. The circle in the last case, centre (205, 5) and
    // radius 5, spans 200 to 210 by 0 to 10, the same as the rectangle it stands beside in this
    // table.
    const std::vector<Case> cases = {
        {"a filled rectangle drawn on",
         [](Graphics& g) {
             // The art spans x 0 to 20 and the new rectangle 200 to 210, so the union is 210 wide
             // and stays 20 high.
             g.beginFill(0);
             g.drawRect(200, 0, 10, 10);
         },
         plus({draw::BeginFill{}, draw::DrawRect{}}), Rectangle(0, 0, 210, 20), true, true},
        {"a line drawn on",
         [](Graphics& g) {
             // A stroke 2 wide reaches 1 beyond the line on each side: x -1 to 1, y -1 to 101.
             // Joined with the art's 0 to 20 this gives x -1 to 20, 21 wide, and 102 high.
             g.lineStyle(2, 0);
             g.moveTo(0, 0);
             g.lineTo(0, 100);
         },
         plus({draw::LineStyle{}, draw::MoveTo{}, draw::LineTo{}}), Rectangle(-1, -1, 21, 102), false, true},
        {"cleared", [](Graphics& g) { g.clear(); }, {}, Rectangle(), false, false},
        {"cleared and drawn again",
         [](Graphics& g) {
             g.clear();
             g.beginFill(0);
             g.drawRect(200, 0, 10, 10);
         },
         kindsOf({draw::BeginFill{}, draw::DrawRect{}}), Rectangle(200, 0, 10, 10), true, false},
        {"given a new list",
         [](Graphics& g) { g.setCommands({draw::BeginFill{0, 1}, draw::DrawCircle{205, 5, 5}}); },
         kindsOf({draw::BeginFill{}, draw::DrawCircle{}}), Rectangle(200, 0, 10, 10), true, false},
    };
    for (const Case& c : cases) {
        // Fresh clips for each case, so no change carries over from the one before.
        auto changedClip = artClip();
        auto otherClip = artClip();
        // The reference outlives the Ref that shapeOf returns because the clip, still held here,
        // keeps the shape as its child.
        Graphics& changed = shapeOf(changedClip)->graphics();
        const Graphics& other = shapeOf(otherClip)->graphics();
        // Both have worked out the art's geometry before the change.
        expectArt(changed, std::string(c.name) + ": before");
        expectArt(other, std::string(c.name) + ": the other, before");

        c.change(changed);
        EXPECT_EQ(kinds(changed.commands()), c.kinds) << c.name;
        expectBounds(changed.bounds(true), c.bounds.x, c.bounds.y, c.bounds.width, c.bounds.height, c.name);
        EXPECT_EQ(changed.hitTestFill(205, 5), c.hitsAt205) << c.name;
        EXPECT_EQ(changed.hitTestFill(10, 10), c.hitsAt10) << c.name;

        expectArt(other, std::string(c.name) + ": the other shape");
        // A third clip, built only now, shows that the definition's own list was not changed
        // either.
        expectArt(shapeOf(artClip())->graphics(), std::string(c.name) + ": a shape built after");
        stage->removeChildren();
    }
}

TEST_F(GraphicsSharingTest, AKeyframeShownAgainShowsItsArtNotWhatItsLastShapeDrew) {
    auto clip = artClip();
    // Holding this Ref keeps the shape alive after the clip drops it. Its address therefore cannot
    // be reused, which the pointer comparison below relies on, and its drawing can still be asked
    // for at the end.
    auto first = shapeOf(clip);
    expectArt(first->graphics(), "first shown");
    first->graphics().beginFill(0);
    first->graphics().drawRect(200, 0, 10, 10);

    clip->gotoAndStop(2);
    clip->gotoAndStop(1);
    auto again = shapeOf(clip);
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), first.get()) << "a keyframe shown again builds a new shape";
    expectArt(again->graphics(), "shown again");
    EXPECT_TRUE(first->graphics().hitTestFill(205, 5)) << "the dropped shape keeps its own drawing";
}

TEST(GraphicsSharing, ListsMadeOneAfterAnotherEachShowTheirOwnGeometry) {
    // A list dropped frees its place for the next one: each drawing still works out its own.
    for (int i = 0; i < 8; ++i) {
        // The list dies at the end of each pass, so the next may be allocated at the same address.
        // Geometry remembered by address alone would then answer with the previous box.
        std::shared_ptr<const GraphicsCommands> list(
            new GraphicsCommands{draw::BeginFill{0, 1}, draw::DrawRect{10.0 * i, 0, 5, 5}});
        Graphics g;
        g.shareCommands(list);
        expectBounds(g.bounds(false), 10.0 * i, 0, 5, 5, "list " + std::to_string(i));
        // For i = 3 the box spans x 30 to 35 and the point is 31; the previous box ended at 25, so
        // stale geometry would miss.
        EXPECT_TRUE(g.hitTestFill(10.0 * i + 1, 1)) << i;
    }
}

TEST(GraphicsSharing, ACopyChangesApartFromItsSource) {
    auto shared = std::make_shared<const GraphicsCommands>(
        GraphicsCommands{draw::BeginFill{0, 1}, draw::DrawRect{0, 0, 20, 20}, draw::EndFill{}});
    struct Source {
        const char* name;
        std::function<void(Graphics&)> fill;
    };
    // The copy must behave alike whether its source holds a shared list or commands it recorded
    // itself.
    const std::vector<Source> sources = {
        {"shared art", [&](Graphics& g) { g.shareCommands(shared); }},
        {"own drawing",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 20, 20);
             g.endFill();
         }},
    };
    for (const Source& s : sources) {
        Graphics source;
        s.fill(source);
        // Asking for a hit before copying makes the source work out its geometry first, so the
        // copy is taken from a source already in use.
        EXPECT_TRUE(source.hitTestFill(10, 10)) << s.name;
        Graphics copy;
        copy.copyFrom(source);
        expectArt(copy, std::string(s.name) + ": the copy");
        copy.beginFill(0);
        copy.drawRect(200, 0, 10, 10);
        EXPECT_TRUE(copy.hitTestFill(205, 5)) << s.name;
        expectBounds(copy.bounds(true), 0, 0, 210, 20, s.name);
        expectArt(source, std::string(s.name) + ": the source after the copy changed");
    }
    // The copy drew two more commands; the shared list must still hold its original three.
    EXPECT_EQ(shared->size(), 3u);
}

}  // namespace
}  // namespace display_test
