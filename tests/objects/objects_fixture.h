#pragma once
// The real content package on a stage with a World at 30 pixels per metre.

#include <gtest/gtest.h>

#include <string>

#include "kit/stage_fixture.h"
#include "platform/display/symbol.h"
#include "support/game_content.h"

namespace objects::testing {

class ContentWorldTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error; }

    // Built from its symbol (children included), configured, then put into the world.
    template <class T, class Configure>
    platform::Ref<T> place(const std::string& symbol, double x, double y, Configure configure) {
        auto clip = platform::createSymbolAs<T>(symbol);
        EXPECT_TRUE(clip) << symbol;
        clip->setX(x);
        clip->setY(y);
        configure(*clip);
        fixture.world->addChild(clip);
        return clip;
    }
    template <class T>
    platform::Ref<T> place(const std::string& symbol, double x, double y) {
        return place<T>(symbol, x, y, [](T&) {});
    }

    kit::test::StageFixture fixture;
};

}  // namespace objects::testing
