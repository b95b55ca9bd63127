#pragma once
// The censored twins of the extra campaign's target animations and the hero's blood. A twin is
// laid over its target clip in the level's coordinates and keeps the target's frame scripts and
// labels, so that a label played on both shows the same moment, covered. The hero's blood is
// laid over the whole scene (it rests on its frame 4) and over the scope's glass.

#include <string>
#include <utility>
#include <vector>

#include "platform/display/movie_clip.h"

namespace panels {

// A frame script of a twin: at `frame` (1-based) stop, or jump to `target` (a frame or a label).
struct TwinScript {
    int frame = 1;
    int playFromFrame = 0;  // 0: not a frame jump
    std::string playFromLabel;  // "" : not a label jump; both empty: stop
};

class CensorTwin : public platform::MovieClip {
public:
    explicit CensorTwin(std::string className, const std::vector<TwinScript>& scripts);
    std::string className() const override { return className_; }

private:
    std::string className_;
};

#define MARKSMAN_CENSOR_TWIN(Name) \
    class Name : public CensorTwin { \
    public: \
        Name(); \
    };
MARKSMAN_CENSOR_TWIN(censAnimLev30)
MARKSMAN_CENSOR_TWIN(censAnimLev31)
MARKSMAN_CENSOR_TWIN(censAnimLev32)
MARKSMAN_CENSOR_TWIN(censAnimLev33_pers1)
MARKSMAN_CENSOR_TWIN(censAnimLev33_pers2)
MARKSMAN_CENSOR_TWIN(censAnimLev33_pers3)
#undef MARKSMAN_CENSOR_TWIN

class bloodAnimHero : public platform::MovieClip {
public:
    bloodAnimHero();
    std::string className() const override { return "bloodAnimHero"; }
};

class bloodAnimHeroGlass : public platform::MovieClip {
public:
    std::string className() const override { return "bloodAnimHeroGlass"; }
};

// The frame scripts of each twin, shared with the target clips they cover.
const std::vector<TwinScript>& twinScripts(const std::string& className);

}  // namespace panels
