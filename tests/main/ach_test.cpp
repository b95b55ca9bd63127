/*
 * Tests the achievement table and its saved copy together: counting, unlocking, saving, reloading
 * and resetting. The table is static, so each test starts by clearing and refilling it; calling
 * saves.restart() and then start() plays a new launch that sees only what was stored. The number
 * of snd_ach plays shows how many unlocks were announced.
 */
#include "main/ach.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "main/sounds.h"
#include "save_fixture.h"

using main::ach;
using main::Cookie;
using platform::Value;

namespace {

class AchTest : public main::testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        main::sounds::init(480, 320);
        start();
    }
    // The save-counting test installs a hook that captures a local variable by reference; it must
    // be removed before a later save could call it.
    void TearDown() override { platform::SharedObject::setBeforeReplaceHook(nullptr); }

    // What the shell does at start-up (without a pop-up here).
    static void start() {
        // Entries left by an earlier test, or from before a simulated restart, would otherwise
        // hide what loading really brings back.
        ach::db.clear();
        ach::init("myAch", nullptr);
        ach::loadAchFromCookie();
    }
    std::size_t unlockSounds() const { return recorder->plays("snd_ach").size(); }
    // Opens the cookie anew on each call, so checks look at the store's values and not at the
    // table's.
    static Value stored(const std::string& key) { return Cookie("myAch").get(key); }

    main::testing::SaveFolder saves;
};

}  // namespace

TEST_F(AchTest, FreshStoreStartsWithEverythingLocked) {
    EXPECT_EQ(ach::db.size(), 17u);
    for (const auto& [name, item] : ach::db) {
        EXPECT_EQ(item.name, name);
        EXPECT_FALSE(item.active) << name;
        EXPECT_EQ(item.cntCur, 0) << name;
    }
    EXPECT_EQ(ach::db.at("killCitiz").title, "Blind Fury");
    EXPECT_EQ(ach::db.at("sniper").cntNeed, 7);
    // A target of 0 marks an achievement earned by one event and not by counting.
    EXPECT_EQ(ach::db.at("lev1").cntNeed, 0);
}

TEST_F(AchTest, TheSeventhSniperMissionUnlocksProSniper) {
    for (int i = 1; i <= 6; ++i) ach::incAchCnt("sniper");
    EXPECT_FALSE(ach::db.at("sniper").active);
    ach::incAchCnt("sniper");
    EXPECT_TRUE(ach::db.at("sniper").active);
}

TEST_F(AchTest, TenthCountUnlocksAndAnEleventhChangesNothing) {
    for (int i = 1; i <= 9; ++i) ach::incAchCnt("killCitiz");
    EXPECT_FALSE(ach::db.at("killCitiz").active);
    EXPECT_EQ(unlockSounds(), 0u);
    // Progress is stored on the way, not just at the unlock.
    EXPECT_EQ(stored("killCitiz_cntCur").toInt(), 9);

    ach::incAchCnt("killCitiz");
    EXPECT_TRUE(ach::db.at("killCitiz").active);
    EXPECT_EQ(unlockSounds(), 1u);
    EXPECT_DOUBLE_EQ(recorder->plays("snd_ach")[0].volume, 0.9);
    EXPECT_EQ(stored("killCitiz_cntCur").toInt(), 10);
    EXPECT_EQ(stored("killCitiz_active"), Value(true));

    // Once unlocked, a higher count is refused altogether: the call returns false, and both the
    // table and the store stay at 10.
    EXPECT_FALSE(ach::setAchCnt("killCitiz", 11));
    ach::incAchCnt("killCitiz");
    EXPECT_EQ(ach::db.at("killCitiz").cntCur, 10);
    EXPECT_EQ(stored("killCitiz_cntCur").toInt(), 10);
    EXPECT_EQ(unlockSounds(), 1u);
}

TEST_F(AchTest, UnlockingHappensOnce) {
    EXPECT_TRUE(ach::getAch("lev1"));
    EXPECT_FALSE(ach::getAch("lev1"));
    EXPECT_EQ(unlockSounds(), 1u);
    EXPECT_EQ(stored("lev1_active"), Value(true));
    EXPECT_FALSE(ach::setAchCnt("lev1", 3)) << "an unlocked achievement no longer counts";
    // A direct unlock writes the active flag alone, and the refused count must not create a
    // counter key either.
    EXPECT_FALSE(Cookie("myAch").isKeyExist("lev1_cntCur"));
}

TEST_F(AchTest, ProgressSurvivesARestart) {
    ach::getAch("mistake");
    for (int i = 0; i < 4; ++i) ach::incAchCnt("sim");
    // Three counts are enough to unlock cop1, while four leave sim short of its target, so the
    // restart has to bring back both a finished and an unfinished counter.
    for (int i = 0; i < 3; ++i) ach::incAchCnt("cop1");
    saves.restart();
    start();
    EXPECT_TRUE(ach::db.at("mistake").active);
    EXPECT_EQ(ach::db.at("sim").cntCur, 4);
    EXPECT_FALSE(ach::db.at("sim").active);
    EXPECT_TRUE(ach::db.at("cop1").active);
    EXPECT_EQ(ach::db.at("cop1").cntCur, 3);
    EXPECT_FALSE(ach::db.at("lev1").active);
}

TEST_F(AchTest, CountPastTheTargetIsClampedInMemoryOnly) {
    EXPECT_TRUE(ach::setAchCnt("drive", 25));
    EXPECT_EQ(ach::db.at("drive").cntCur, 10);
    // The table is cut to the target of 10 while the store receives the 25 as given. Loading does
    // not cut it again, so after a restart the table holds 25.
    EXPECT_EQ(stored("drive_cntCur").toInt(), 25);
    saves.restart();
    start();
    EXPECT_EQ(ach::db.at("drive").cntCur, 25) << "the stored count is what a restart reads";
    EXPECT_TRUE(ach::db.at("drive").active);
}

// The first count is enough here, so incAchCnt does the work of getAch and plays the sound once.
TEST_F(AchTest, CountingAnEventAchievementUnlocksItAtOnce) {
    ach::incAchCnt("hunt");
    EXPECT_TRUE(ach::db.at("hunt").active);
    EXPECT_EQ(unlockSounds(), 1u);
}

TEST_F(AchTest, EachCountIsOneSave) {
    int writes = 0;
    // The hook runs each time the save is about to be replaced, so `writes` counts saves and not
    // changed keys.
    platform::SharedObject::setBeforeReplaceHook([&] { ++writes; });
    ach::incAchCnt("oneArmBand");
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(ach::setAchCnt("oneArmBand", 15));
    // Two keys change in this call but the total rises only from 1 to 2; two separate saves would
    // make it 3.
    EXPECT_EQ(writes, 2) << "the count and the unlocked flag are written together";
    ach::getAch("testar");
    EXPECT_EQ(writes, 3);
}

TEST_F(AchTest, UnknownNamesChangeNothing) {
    EXPECT_FALSE(ach::getAch("noSuchAchievement"));
    EXPECT_FALSE(ach::setAchCnt("noSuchAchievement", 5));
    ach::incAchCnt("noSuchAchievement");
    // Not even an empty store may be left behind by a name the table lacks.
    EXPECT_FALSE(Cookie("myAch").isExist());
    EXPECT_EQ(unlockSounds(), 0u);
}

TEST_F(AchTest, DamagedStoredValuesReadAsLockedAndZero) {
    Cookie store("myAch");
    // These values go in past the achievement code: text where a number belongs, a number where a
    // flag belongs, and a fraction. They load as 0, false and 2, the fraction being cut and not
    // rounded.
    store.put("sim_cntCur", "many");
    store.put("sim_active", 0);
    store.put("cinema_cntCur", 2.9);
    saves.restart();
    // SetUp already loaded the table from the empty store, so it must be loaded again to see the
    // values.
    start();
    EXPECT_EQ(ach::db.at("sim").cntCur, 0);
    EXPECT_FALSE(ach::db.at("sim").active);
    EXPECT_EQ(ach::db.at("cinema").cntCur, 2);
}

TEST_F(AchTest, ResettingLocksEverythingInMemoryAndStore) {
    ach::getAch("lev1");
    ach::incAchCnt("bankrupt");
    ach::initAchCookie();
    // Checked before the restart to prove that the table itself was reset; the same checks after
    // it prove the store was.
    EXPECT_FALSE(ach::db.at("lev1").active);
    EXPECT_EQ(ach::db.at("bankrupt").cntCur, 0);
    saves.restart();
    start();
    EXPECT_FALSE(ach::db.at("lev1").active);
    EXPECT_EQ(ach::db.at("bankrupt").cntCur, 0);
    // The reset leaves a stored 0 under the counter's key.
    EXPECT_EQ(stored("bankrupt_cntCur"), Value(0));
}
