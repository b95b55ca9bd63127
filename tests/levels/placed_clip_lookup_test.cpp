// Every way a level, a rig or a track gives parameters to its placed clips follows one rule: a
// placed clip that the symbol lacks (or that is not of the kind the row configures) raises the
// runtime's null-reference error, which ends the handler that was building the clip.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Tamsel2CS6_fla/rig_clip.h"
#include "kit/body_shape.h"
#include "levels/placed_scene.h"
#include "levels/race_level.h"
#include "objects/placed_parameters.h"
#include "platform/core/errors.h"
#include "platform/display/movie_clip.h"

namespace {

// A race level with nothing placed in it: its track bodies are all missing.
class BareRace : public levels::RaceLevel {
public:
    BareRace() : RaceLevel(100) {}
};

// A holder with one body clip "box" and nothing else.
platform::Ref<platform::MovieClip> holderWithABox() {
    auto holder = platform::make<platform::MovieClip>();
    auto box = platform::make<kit::BodyShape>();
    box->setName("box");
    holder->addChild(box);
    return holder;
}

Tamsel2CS6_fla::RigRow rigNaming(const char* instance) {
    return {.symbol = "testRig", .scripts = {}, .placed = {{instance, {{"awake", false}}}}};
}

TEST(PlacedClipLookup, AMissingOrMistypedPlacedClipRaisesTheNullReferenceError) {
    struct Case {
        const char* what;
        std::function<void()> configure;
    };
    const Case cases[] = {
        {"a level's table row",
         [] {
             auto holder = holderWithABox();
             levels::applyPlacedClips(*holder, {levels::placedBody("gone", {{"awake", false}})});
         }},
        {"a body child by name",
         [] { objects::configureBodyChild(*holderWithABox(), "gone", {{"type", "Static"}}); }},
        {"a joint child that is a body",
         [] { objects::configureJointChild(*holderWithABox(), "box", {{"type", "Weld"}}); }},
        {"a rig row", [] { platform::make<Tamsel2CS6_fla::RigClip>(std::make_shared<const Tamsel2CS6_fla::RigRow>(rigNaming("gone"))); }},
        {"a race track's bodies", [] { platform::make<BareRace>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.configure(), platform::NullReferenceError);
    }
}

TEST(PlacedClipLookup, ClipsThatArePresentAreConfigured) {
    auto holder = holderWithABox();
    objects::configureBodyChild(*holder, "box", {{"type", "Static"}});
    EXPECT_EQ(holder->child<kit::BodyShape>("box")->type(), "Static");
}

}  // namespace
