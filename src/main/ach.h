#pragma once
// ach: the achievement table. Unlocking plays "snd_ach", shows the pop-up and saves at once in
// the store named at init. Two keys per achievement are stored: name + "_active" (Boolean) and
// name + "_cntCur" (32-bit integer); titles, descriptions and targets come from the table.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "main/ach_info.h"
#include "main/ach_item.h"
#include "main/cookie.h"
#include "platform/core/object.h"

namespace main {

class ach {
public:
    static std::map<std::string, achItem, std::less<>> db;
    static platform::Ref<achInfo> achInfoMC;
    static std::string cookieName;
    static std::optional<Cookie> myCookie;

    // Fills db with the table.
    static void loadAllAch();
    // Opens the store and builds the table; loadAchFromCookie then restores saved progress.
    static void init(const std::string& cookieName, const platform::Ref<achInfo>& popup);
    static void addAchToDB(const std::string& name, const std::string& title, const std::string& desc,
                           std::int32_t cntNeed = 0);
    static void loadAchFromCookie();
    // Locks every achievement and zeroes every count, in memory and in the store.
    static void initAchCookie();
    // Unlocks now; true when this call unlocked it.
    static bool getAch(const std::string& name);
    // Sets the counter and unlocks at the target; true when this call unlocked it. The store
    // keeps the count passed even where memory clamps it to the target.
    static bool setAchCnt(const std::string& name, std::int32_t count);
    static void incAchCnt(const std::string& name);

    // The entry of a name, or null (with a trace line) for a name not in the table.
    static achItem* find(const std::string& name);

private:
    static void announceUnlock(const achItem& item);
};

}  // namespace main
