// A vehicle or rider symbol whose placed child is missing raises the runtime's null-reference
// error where it looks the child up (its constructor, or create() once on the stage), as every
// other placed clip lookup does, instead of going on without it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "misc/entity.h"
#include "objects_fixture.h"
#include "platform/core/errors.h"
#include "platform/display/symbol.h"

namespace objects::test {
namespace {

using platform::Placement;
using platform::SymbolLibrary;

// For the length of a test, the library's symbol is a copy lacking the elements `dropped` picks.
class SymbolWithout {
public:
    SymbolWithout(const std::string& symbol, const std::function<bool(const Placement&)>& dropped)
        : original_(SymbolLibrary::instance().find(symbol)) {
        EXPECT_TRUE(original_) << symbol;
        if (!original_) return;
        platform::SymbolDefinition copy = *original_;
        for (platform::Layer& layer : copy.layers)
            for (platform::Keyframe& keyframe : layer.keyframes) std::erase_if(keyframe.elements, dropped);
        SymbolLibrary::instance().add(std::move(copy));
    }
    ~SymbolWithout() {
        if (original_) SymbolLibrary::instance().add(*original_);
    }
    SymbolWithout(const SymbolWithout&) = delete;
    SymbolWithout& operator=(const SymbolWithout&) = delete;

private:
    std::shared_ptr<const platform::SymbolDefinition> original_;
};

std::function<bool(const Placement&)> named(std::string instance) {
    return [instance](const Placement& p) { return p.instanceName == instance; };
}
std::function<bool(const Placement&)> ofSymbol(std::string symbol) {
    return [symbol](const Placement& p) { return p.kind == Placement::Kind::Symbol && p.symbol == symbol; };
}

class MissingPlacedChild : public objects::testing::ContentWorldTest {};

TEST_F(MissingPlacedChild, RaisesTheNullReferenceError) {
    enum class When { Built, Created };
    struct Case {
        const char* symbol;
        std::function<bool(const Placement&)> dropped;
        When when;
    };
    const Case cases[] = {
        {"carKawasakiScrollChild", named("jArmMoto"), When::Built},
        {"carKawasakiScrollChildFake", named("armB1"), When::Built},
        {"carPlayerTopDopros", named("jBodyTop"), When::Built},
        {"carPlayerTopDopros", named("left"), When::Created},
        {"manUpTDBody", ofSymbol("boxDyn"), When::Built},
        {"circleHeadHelmet", ofSymbol("circleHead"), When::Built},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        const SymbolWithout lacking(c.symbol, c.dropped);
        if (c.when == When::Built) {
            EXPECT_THROW(platform::createSymbol(c.symbol), platform::NullReferenceError);
            continue;
        }
        auto clip = platform::createSymbolAs<misc::Entity>(c.symbol);
        ASSERT_TRUE(clip);
        EXPECT_THROW(clip->create(), platform::NullReferenceError);
    }
}

TEST_F(MissingPlacedChild, TheWholeSymbolsBuildAndCreate) {
    for (const char* symbol : {"carKawasakiScrollChild", "carKawasakiScrollChildFake", "carPlayerTopDopros",
                               "manUpTDBody", "circleHeadHelmet"}) {
        SCOPED_TRACE(symbol);
        platform::Ref<platform::DisplayObject> clip;
        EXPECT_NO_THROW(clip = platform::createSymbol(symbol));
        EXPECT_TRUE(clip);
    }
}

}  // namespace
}  // namespace objects::test
