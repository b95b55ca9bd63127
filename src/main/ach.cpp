/*
 * Keeps achievement progress in memory and in a cookie store, and announces unlocks. init has to
 * run first: it opens the store that the loading, resetting and unlocking methods dereference, and
 * it fills the table. loadAchFromCookie then lays the saved flags and counts over the fresh
 * entries. Unlocks come through getAch or setAchCnt, the latter also reached from incAchCnt. Both
 * refuse an entry that is already active, so a repeated call neither announces nor saves again.
 */
#include "main/ach.h"

#include "main/ach_info.h"
#include "main/sounds.h"
#include "platform/core/trace.h"

namespace main {

// Sorted by name, so walking it does not follow the order of loadAllAch. std::less<> allows lookup
// by a const char* without building a std::string.
std::map<std::string, achItem, std::less<>> ach::db;
platform::Ref<achInfo> ach::achInfoMC;
std::string ach::cookieName;
std::optional<Cookie> ach::myCookie;

namespace {

// "sim" is stored under "sim_active" and "sim_cntCur", so after a name changes in the table,
// progress saved under the old name is no longer read.
std::string activeKey(const std::string& name) { return name + "_active"; }
std::string countKey(const std::string& name) { return name + "_cntCur"; }

}  // namespace

void ach::loadAllAch() {
    addAchToDB("lev1", "The Trial Began", "Complete the first level.");
    addAchToDB("killCitiz", "Blind Fury", "Kill 10 innocent people", 10);
    addAchToDB("bankrupt", "Full Bankrupt", "Owes the bank 20 times", 20);
    addAchToDB("drive", "Drive", "Win the race 10 times", 10);
    addAchToDB("hunt", "Ruthless Hunter", "Kill the pigeon");
    addAchToDB("sim", "Simulators Lover", "Shoot 12 pyramids", 12);
    addAchToDB("oneArmBand", "One-armed bandit", "Win 15 times in the casino", 15);
    addAchToDB("misog", "Misogynist", "Kill only Gina");
    addAchToDB("testar", "Testarossa pancake", "Crush Testarossa");
    addAchToDB("xgames", "Hardcore gamer", "Complete the 11 level");
    addAchToDB("cinema", "Cinemaddict", "View all cutscene", 6);
    addAchToDB("mistake", "The Mistake of a Lifetime", "Complete the 20 level.");
    // Seven sniper missions count it, each once per installation: a higher target could
    // never be reached.
    addAchToDB("sniper", "Pro sniper", "Complete the all game with the first butt", 7);
    addAchToDB("interrog", "Master of interrogation", "Complete the 7 level.");
    addAchToDB("cop1", "Cop cinemaddict", "View all cutscene in the DLC", 3);
    addAchToDB("cop2", "Other destiny", "Kill Tommy");
    addAchToDB("cop3", "Good cop", "Finish the DLC");
}

void ach::init(const std::string& name, const platform::Ref<achInfo>& popup) {
    achInfoMC = popup;
    cookieName = name;
    myCookie.emplace(name);
    loadAllAch();
}

void ach::addAchToDB(const std::string& name, const std::string& title, const std::string& desc,
                     std::int32_t cntNeed) {
    // An existing entry is replaced whole, so filling the table again locks it and zeroes its
    // count in memory until loadAchFromCookie runs.
    db.insert_or_assign(name, achItem(name, title, desc, cntNeed));
}

// Restores without comparing count and target: a stored count of 12 with a false flag leaves "sim"
// locked until the next setAchCnt.
void ach::loadAchFromCookie() {
    for (auto& [name, item] : db) {
        item.active = myCookie->get(activeKey(name)).toBoolean();
        item.cntCur = myCookie->get(countKey(name)).toInt();
    }
}

void ach::initAchCookie() {
    for (auto& [name, item] : db) {
        myCookie->putNoFlush(activeKey(name), std::int32_t(0));
        myCookie->putNoFlush(countKey(name), std::int32_t(0));
        item.active = false;
        item.cntCur = 0;
    }
    myCookie->flushData();
}

achItem* ach::find(const std::string& name) {
    auto it = db.find(name);
    if (it == db.end()) {
        platform::trace("ACH", "no achievement named \"" + name + "\"");
        return nullptr;
    }
    // Map nodes do not move, so the pointer stays good while the entry is in db.
    return &it->second;
}

void ach::announceUnlock(const achItem& item) {
    sounds::PlaySnd("snd_ach");
    // A pop-up with broken content must not keep the unlock from being saved.
    platform::runContained("achievement pop-up", [&] {
        if (achInfoMC) achInfoMC->showAch(item);
    });
}

bool ach::getAch(const std::string& name) {
    achItem* item = find(name);
    if (!item || item->active) return false;
    // Set before the announcement, so a nested call for the same name would already be refused.
    item->active = true;
    announceUnlock(*item);
    myCookie->put(activeKey(name), true);
    return true;
}

bool ach::setAchCnt(const std::string& name, std::int32_t count) {
    achItem* item = find(name);
    if (!item || item->active) return false;
    item->cntCur = count;
    // One count is one save: the new count and, at the target, the unlocked flag are written
    // together by a single flush.
    myCookie->putNoFlush(countKey(name), count);
    // With a target of 12, a count of 11 is saved and stays locked, while 12 or more unlocks. A
    // target of 0 unlocks on any count from 0 up.
    if (item->cntCur < item->cntNeed) {
        myCookie->flushData();
        return false;
    }
    item->active = true;
    item->cntCur = item->cntNeed;
    announceUnlock(*item);
    myCookie->putNoFlush(activeKey(name), true);
    myCookie->flushData();
    return true;
}

void ach::incAchCnt(const std::string& name) {
    achItem* item = find(name);
    if (!item) return;
    // The count wraps as a 32-bit integer would rather than overflowing.
    setAchCnt(name, platform::toInt32(static_cast<double>(item->cntCur) + 1));
}

}  // namespace main
