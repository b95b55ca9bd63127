/*
 * Gives a panel test the shared game content and its own stage: SetUp stops with the load error if
 * the content is not there, place() puts a symbol on the stage, and frames() plays it.
 */
#pragma once
// The real content package, loaded once, and a stage to play panels on.

#include <gtest/gtest.h>

#include <string>

#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "support/game_content.h"

namespace panels::testing {

class PanelContentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error; }

    template <class T>
    platform::Ref<T> place(const std::string& symbol) {
        auto clip = platform::createSymbolAs<T>(symbol, stage.get());
        EXPECT_TRUE(clip) << symbol;
        stage->addChild(clip);
        return clip;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }

    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
};

}  // namespace panels::testing
