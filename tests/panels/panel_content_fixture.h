#pragma once
// The real content package, loaded once, and a stage to play panels on.

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "platform/stage.h"
#include "platform/symbol.h"

namespace panels::testing {

class PanelContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded = content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error);
        loadError = error;
    }
    void SetUp() override { ASSERT_TRUE(loaded) << loadError; }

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
    static inline bool loaded = false;
    static inline std::string loadError;
};

}  // namespace panels::testing
