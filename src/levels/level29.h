#pragma once
// Level 29: the extra campaign's map as a level world. Its five buttons "lev30".."lev34" each
// start their mission through the shell's commands; nothing in the shell loads this world (only
// `--scene Level29` shows it).

#include "kit/world.h"
#include "platform/display/movie_clip.h"

namespace levels {

class Level29 : public kit::World {
public:
    platform::Ref<platform::MovieClip> level_30, level_31, level_32, level_33, level_34;

    void create() override;
    void destroy() override;
    void handleLevel_30(platform::Event& e);
    void handleLevel_31(platform::Event& e);
    void handleLevel_32(platform::Event& e);
    void handleLevel_33(platform::Event& e);
    void handleLevel_34(platform::Event& e);
    void parseInput(platform::Event& e);
    std::string className() const override { return "Level29"; }

private:
    void addView();
    void addButtonActions();
    // "showTitleScreen", "hideStartScreen", "startLevel<n>", "closeLevelScreen".
    void startMission(int n);
};

}  // namespace levels
