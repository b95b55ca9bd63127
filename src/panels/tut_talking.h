#pragma once
// The tutorial talks of the training range and of one sniper mission: timeline clips that play
// from frame 1 to their first stop and on from the labels their level plays. Each latch is
// cleared by the level when it plays the lesson that belongs to it, so every lesson plays once.

#include "platform/display/movie_clip.h"

namespace panels {

class tutTalking : public platform::MovieClip {
public:
    static constexpr const char* kSymbol = "tutTalking";
    tutTalking();
    void addView() {}
    void addButtonActions() {}

    bool INTERROG_STAGE_1 = true, INTERROG_STAGE_2 = true, INTERROG_STAGE_3 = true, INTERROG_STAGE_4 = true,
         INTERROG_STAGE_5 = true;

    std::string className() const override { return kSymbol; }
};

class tutTalkingL17 : public platform::MovieClip {
public:
    static constexpr const char* kSymbol = "tutTalkingL17";
    tutTalkingL17();

    bool INTERROG_STAGE_1 = true, INTERROG_STAGE_2 = true, INTERROG_STAGE_3 = true, INTERROG_STAGE_4 = true,
         INTERROG_STAGE_5 = true;

    std::string className() const override { return kSymbol; }
};

}  // namespace panels
