// Level 4 under the whole shell: catching the target stores campaign step 5.

#include <gtest/gtest.h>

#include "game/game_logic.h"
#include "game/main.h"
#include "level4_fixture.h"

namespace levels::test {
namespace {

TEST_F(Level4Test, CatchingTheTargetStoresStepFive) {
    auto shell = platform::createSymbolAs<game::Main>("Main");
    ASSERT_TRUE(shell);
    stage->addChild(shell);
    shell->startAtLevel(4);
    level = platform::as<Level4>(shell->gameSprite->physicsGame->levelArt);
    ASSERT_TRUE(level);
    loadFrame = stage->frameCount();
    runUntil(Level4::kRestartDelay + 17.4);
    raisePhone();
    runUntil(Level4::kRestartDelay + 18.9);
    dial(std::string(Level4::kPhoneNumber) + "C");
    runUntil(seconds() + 6);
    EXPECT_TRUE(level->CAR3_EXPL);
    EXPECT_EQ(shell->gameSprite->_levelPassed, 5);
    platform::SharedObject::closeAll();  // a later run reads the store again
    auto saved = platform::SharedObject::getLocal("savegame");
    EXPECT_EQ(saved->data().get("_levelPassed").toNumber(), 5);
    shell->gameSprite->inMenu();
    stage->removeChild(shell);
}

}  // namespace
}  // namespace levels::test
