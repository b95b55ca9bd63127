#pragma once
// The game's content package, loaded once per test program. A fixture asserts on it first:
//   ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;

#include <string>

#include "content/content.h"

namespace test_support {

struct GameContent {
    bool loaded = false;
    std::string error;
};

inline const GameContent& gameContent() {
    static const GameContent package = [] {
        GameContent result;
        result.loaded = content::loadPackage(MARKSMAN_SOURCE_DIR "/content", result.error);
        return result;
    }();
    return package;
}

}  // namespace test_support
