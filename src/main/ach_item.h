#pragma once
// achItem: one achievement: unlocked by one event (cntNeed 0) or when its counter reaches
// cntNeed. name is also the frame label of its picture in the pop-up.

#include <cstdint>
#include <string>

namespace main {

struct achItem {
    achItem(std::string name, std::string title, std::string desc, std::int32_t cntNeed = 0)
        : name(std::move(name)), title(std::move(title)), desc(std::move(desc)), cntNeed(cntNeed) {}

    std::string name;
    std::string title;
    std::string desc;
    bool active = false;
    std::int32_t cntNeed = 0;
    std::int32_t cntCur = 0;
};

}  // namespace main
