// The hub's one-time cutscenes under the real shell and cutscene screen: a saved game continued
// at the step that brings one plays it to its end; a level tried alone leaves no cutscene behind.
#include <gtest/gtest.h>

#include <string>

#include "events/game_event.h"
#include "main/cookie.h"
#include "mission_fixture.h"
#include "screens/intro_screen.h"

namespace levels::testing {
namespace {

class HubCutsceneTest : public MissionTest {
protected:
    // The next run of the application, on the save as it stands.
    void restart() {
        if (shell->gameSprite) shell->gameSprite->inMenu();
        stage->removeChild(shell);
        shell = platform::as<game::Main>(platform::createSymbol("Main"));
        stage->addChild(shell);
        intro = platform::as<screens::IntroScreen>(shell->introScreen);
        ASSERT_TRUE(intro);
    }
    void send(const std::string& command) {
        auto sender = platform::make<platform::Sprite>();
        shell->addChildAt(sender, 0);
        sender->dispatchEvent(platform::make<events::GameEvent>(command));
        shell->removeChild(sender);
    }
    // The cutscene clips on the cutscene screen: neither its artwork nor a censorship overlay.
    int cutsceneClips() const {
        int found = 0;
        for (int i = 0; i < intro->numChildren(); ++i) {
            const auto clip = intro->getChildAt(i);
            found += clip.get() != intro->view.get() && clip.get() != intro->censorMC.get();
        }
        return found;
    }

    platform::Ref<screens::IntroScreen> intro;
};

TEST_F(HubCutsceneTest, ContinuingAtACutsceneStepPlaysItToItsEnd) {
    struct Case {
        int step;
        int cutscene;
    };
    for (const Case c : {Case{13, 4}, Case{16, 5}, Case{20, 6}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        TearDown();
        SetUp();
        const std::string flag = "intro" + std::to_string(c.cutscene) + "_isShown";
        auto save = platform::SharedObject::getLocal("savegame");
        save->data().set("_levelPassed", c.step);
        save->flush();
        restart();  // closed on the mission-complete screen, started again

        send("continueGame");
        ASSERT_TRUE(loader().levelArt);
        EXPECT_EQ(loader().levelArt->className(), "Level28");
        EXPECT_TRUE(intro->visible());
        EXPECT_EQ(intro->level, c.cutscene);
        EXPECT_EQ(cutsceneClips(), 1) << "the opening cutscene of start-up is gone";
        EXPECT_TRUE(save->data().get(flag).looseEquals(true));

        frames(screens::IntroScreen::row(c.cutscene)->endFrame);
        EXPECT_TRUE(main::Cookie("countForAch").isKeyExist("cutscene" + std::to_string(c.cutscene)))
            << "watched to its end";
        if (c.cutscene == 6) {
            EXPECT_TRUE(intro->visible());
            EXPECT_EQ(intro->level, screens::IntroScreen::kCreditsNumber);
            EXPECT_EQ(cutsceneClips(), 1) << "the credits alone";
            frames(screens::IntroScreen::row(screens::IntroScreen::kCreditsNumber)->endFrame);
        }
        EXPECT_FALSE(intro->visible());
        EXPECT_EQ(cutsceneClips(), 0);

        restart();
        send("continueGame");
        EXPECT_FALSE(intro->visible()) << "played once per saved game";
        EXPECT_EQ(cutsceneClips(), 0);
    }
}

TEST_F(HubCutsceneTest, ALevelTriedAloneLeavesNoCutscenePlaying) {
    restart();
    ASSERT_EQ(cutsceneClips(), 1) << "the opening cutscene of start-up";
    shell->startAtLevel(5);
    EXPECT_FALSE(intro->visible());
    EXPECT_EQ(cutsceneClips(), 0);
}

}  // namespace
}  // namespace levels::testing
