// The scene text, its compression and the keyboard reader.

#include <gtest/gtest.h>

#include "Flave/Util/input.h"
#include "Flave/Util/lzw.h"
#include "Flave/Util/util.h"
#include "Flave/flave_world.h"
#include "Flave/scene_text.h"
#include "platform/display/stage.h"

namespace Flave {
namespace {

using platform::make;
using platform::Ref;

// Follows a scene from text to objects and input to a dragged particle: records are parsed into
// particles, constraints and polygons, the same text survives compression, and key and pointer
// events reach the world through a stage. loadFromCode() accepts plain and compressed text alike,
// so the compression tests end by loading a scene. Input keeps its held keys and callbacks in
// class-wide state, which is why its tests reset it at both ends. This helper turns compressed
// text back into its numeric codes so that they can be compared.
std::u32string codesOf(const std::string& text) {
    std::u32string codes;
    EXPECT_TRUE(Util::LZW::decodeUnits(text, codes, 0xFFFF));
    return codes;
}

// A record starting with a known kind letter sets the kind; one without it continues the kind
// before, so "b,10,0" after a "p" record is another particle named b. With no kind yet, as in
// "b,1,2" at the start, the record is skipped. "f" and "d" make fixed particles, "d" and "o" give
// collide 0, and a fifth field replaces the default mass of 30.
TEST(SceneText, RecordsBuildParticlesConstraintsAndPolygons) {
    struct Row {
        const char* text;
        std::size_t particles, constraints, polygons;
        bool firstFixed;
        int firstCollide;
        double firstMass;
    } rows[] = {
        {"p,a,0,0|b,10,0|e,20,0", 3, 0, 0, false, 7, 30},
        {"p,a,0,0|b,10,0|c,a,b", 2, 1, 0, false, 7, 30},
        {"f,a,0,0,5", 1, 0, 0, true, 7, 5},
        {"d,a,0,0", 1, 0, 0, true, 0, 30},
        {"o,a,1 0,0", 1, 0, 0, false, 0, 30},
        {"p,a,0,0|p,b,5,0|p,e,0,5|n,0xff0000,a,b,e", 3, 0, 1, false, 7, 30},
        {"b,1,2|p,a,0,0|n,1,a|z,5,5", 1, 0, 1, false, 7, 30},
        {"p,COMPRESS,0,0|p,b,1,1", 2, 0, 0, false, 7, 30},
    };
    for (const Row& row : rows) {
        auto world = make<FlaveWorld>();
        ASSERT_TRUE(world->loadFromCode(row.text)) << row.text;
        EXPECT_EQ(world->parts.size(), row.particles) << row.text;
        EXPECT_EQ(world->cons.size(), row.constraints) << row.text;
        EXPECT_EQ(world->polys.size(), row.polygons) << row.text;
        EXPECT_EQ(world->parts[0]->fixed, row.firstFixed) << row.text;
        EXPECT_EQ(world->parts[0]->collide, row.firstCollide) << row.text;
        EXPECT_EQ(world->parts[0]->mass, row.firstMass) << row.text;
        EXPECT_EQ(world->grid.MCMov->parentPointer(), world.get()) << "a fresh drawing layer";
    }
    auto world = make<FlaveWorld>();
    ASSERT_TRUE(world->loadFromCode("o, a, 1 0, 0"));
    EXPECT_EQ(world->parts[0]->X, 10) << "whitespace inside numbers is removed first";
    // Names must be unique within one text, not across loads, so a, b and e may be used again on
    // this world. Colours can be hexadecimal or decimal.
    ASSERT_TRUE(world->loadFromCode("p,a,0,0|p,b,5,0|p,e,0,5|n,0xff0000,a,b,e|n,255,a,b,e"));
    EXPECT_EQ(world->polys[0]->color, 0xff0000u);
    EXPECT_EQ(world->polys[1]->color, 255u);
    ASSERT_TRUE(world->loadFromCode("p,a,0,0|p,b,3,4|c,a,b"));
    EXPECT_EQ(world->cons[0]->collide, 7);
    // The rest length is the distance at loading, the root of 9 + 16.
    EXPECT_EQ(world->cons[0]->dis, 5);
}

// A particle name given twice is refused whole: a later constraint or polygon could reach only
// one of the two particles, and which one would be a guess.
TEST(SceneText, AParticleNameGivenTwiceIsRefused) {
    // The clash is found across kinds, as with "f" after "p", and after trimming, as with " a ".
    for (const char* text : {"p,a,0,0|p,a,5,0", "p,a,0,0|b,1,1|f,a,5,5|c,a,b", "p,a,0,0|d, a ,3,3"}) {
        SCOPED_TRACE(text);
        auto world = make<FlaveWorld>();
        EXPECT_FALSE(world->loadFromCode(text));
        // The refusal comes before anything is built, so the world is not left with half a scene.
        EXPECT_TRUE(world->parts.empty());
        Scene scene;
        std::string error;
        EXPECT_FALSE(parseScene(FlaveWorld::trim(text), scene, error));
        EXPECT_NE(error.find("particle name 'a' given twice"), std::string::npos) << error;
    }
}

TEST(Lzw, TheClassicExampleAndItsRoundTrip) {
    const auto codes = Util::LZW::compress("TOBEORNOTTOBEORTOBEORNOT");
    ASSERT_TRUE(codes);
    // Codes from 256 on name strings met earlier, each being the last match plus the next
    // character. 256 is "TO" and 258 is "BE"; after 256 is used and "B" follows, 265 becomes
    // "TOB". The 24 characters thus need 16 codes.
    EXPECT_EQ(codesOf(*codes), (std::u32string{84, 79, 66, 69, 79, 82, 78, 79, 84, 256, 258, 260, 265, 259, 261, 263}));
    EXPECT_EQ(Util::LZW::decompress(*codes), "TOBEORNOTTOBEORTOBEORNOT");
    EXPECT_EQ(codesOf(*Util::LZW::compress("")), std::u32string(1, 0)) << "the empty text is code 0";

    Util::LZW::xmlsafe = true;
    const auto safe = Util::LZW::compress("<a href=\"x\">&amp;</a>");
    // The flag is class-wide and is put back before the ASSERT, which could leave the test early.
    Util::LZW::xmlsafe = false;
    ASSERT_TRUE(safe);
    for (char c : *safe) EXPECT_EQ(std::string("<>&\"'").find(c), std::string::npos);
    // Reading back uses the same mode as writing did.
    Util::LZW::xmlsafe = true;
    EXPECT_EQ(Util::LZW::decompress(*safe), "<a href=\"x\">&amp;</a>");
    Util::LZW::xmlsafe = false;
}

TEST(Lzw, PrefixFormAndCompressedScenes) {
    // Text that already carries the prefix is returned as it is, so compressing twice does no
    // harm; text without it passes through decompress() unchanged.
    EXPECT_EQ(Util::Util::compress("COMPRESSabc"), "COMPRESSabc");
    EXPECT_EQ(Util::Util::decompress("p,a,0,0"), "p,a,0,0");
    const std::string scene = "p,a,0,0|b,10,0|c,a,b|p,e,5,5|n,0x00ff00,a,b,e";
    const auto packed = Util::Util::compress(scene);
    ASSERT_TRUE(packed);
    // A second marker ends the data, so whatever follows it is dropped.
    EXPECT_EQ(Util::Util::decompress(*packed + "COMPRESSignored"), scene);
    auto world = make<FlaveWorld>();
    ASSERT_TRUE(world->loadFromCode(*packed));
    EXPECT_EQ(world->parts.size(), 3u);
    EXPECT_EQ(world->polys.size(), 1u);
    EXPECT_EQ(Util::Util::trim(" a\tb\nc\rd"), "abcd");
}

TEST(Input, KeysFlagsCallbacksAndFocus) {
    Util::Input::reset();
    EXPECT_FALSE(Util::Input::isKeyHeld(16)) << "no key is held before any reader exists";
    auto stage = make<platform::Stage>();
    auto target = make<platform::Sprite>();
    stage->addChild(target);
    auto input = make<Util::Input>(target);
    int calls = 0;
    const platform::Listener counter([&calls](platform::Event&) { ++calls; }, &calls);
    Util::Input::addCallback(counter);
    Util::Input::addCallback(counter);
    const platform::Listener stranger([](platform::Event&) {}, &stage);
    Util::Input::removeCallback(stranger);
    EXPECT_EQ(Util::Input::calls.size(), 2u) << "removing an unknown callback changes nothing";

    stage->queueKeyDown(87);
    // Queued keys take effect when the frame runs, not when they are queued.
    stage->runFrame();
    EXPECT_TRUE(input->press_up);
    EXPECT_TRUE(input->isDown(87));
    EXPECT_TRUE(Util::Input::isKeyHeld(87));
    EXPECT_EQ(calls, 2) << "a callback registered twice is called twice";
    stage->queueKeyUp(87);
    stage->queueKeyDown(16);
    stage->runFrame();
    EXPECT_FALSE(input->press_up);
    EXPECT_FALSE(Util::Input::isKeyHeld(87));
    platform::Event focusLost("focusOut");
    input->focus(focusLost);
    // Losing focus clears the keys of this reader, since it would miss their release.
    EXPECT_FALSE(input->isDown(16));
    EXPECT_TRUE(Util::Input::isKeyHeld(16)) << "the class-wide table keeps what was held";
    Util::Input::reset();
}

TEST(Input, ShiftPinsAClickedParticleAndSnapsADraggedOne) {
    Util::Input::reset();
    auto stage = make<platform::Stage>();
    auto world = make<FlaveWorld>();
    world->grav = Vector2(0, 0);
    stage->addChild(world);
    auto p = world->addParticle(100, 100, false, 10);
    auto dot = make<platform::Sprite>();
    // The particle needs a drawn shape to be hit by the pointer; this disc matches its radius of
    // 10.
    dot->graphics().beginFill(0);
    dot->graphics().drawCircle(0, 0, 10);
    p->setSprite(dot);
    stage->queuePointerDown(1, 100, 100);
    stage->queuePointerMove(1, 133, 127);
    stage->runFrame();
    // The pointer events start the drag, and the step then puts the particle at the pointer.
    world->Step();
    EXPECT_TRUE(p->drag);
    EXPECT_EQ(p->X, 133);
    EXPECT_EQ(p->Y, 127);
    // Written straight into the class-wide table, as this test creates no keyboard reader.
    Util::Input::keysDown.insert(16);
    world->Step();
    // Snapping cuts down and does not round to the nearest: 133 gives 130, but 127 gives 120.
    EXPECT_EQ(p->X, 130) << "Shift snaps the drag to 10 pixels";
    EXPECT_EQ(p->Y, 120);
    stage->queuePointerUp(1, 133, 127);
    stage->runFrame();
    EXPECT_FALSE(p->drag);
    // The sprite must be at (130, 120) before the next press; a disc still at (100, 100) would not
    // be under the pointer.
    world->Draw();
    stage->queuePointerDown(1, 130, 120);
    // Press and release without a move in between make a click, not a drag.
    stage->queuePointerUp(1, 130, 120);
    stage->runFrame();
    EXPECT_TRUE(p->fixed) << "Shift-click pins";
    world->interactible = false;
    stage->queuePointerDown(1, 130, 120);
    stage->runFrame();
    EXPECT_TRUE(p->fixed);
    EXPECT_FALSE(p->drag) << "a world that is not interactible ignores presses";
    // Shift is still in the shared table and would affect later tests.
    Util::Input::reset();
}

}  // namespace
}  // namespace Flave
