#pragma once
// The cutscene clips: one class per cutscene symbol. Each declares the named children that its
// timeline places and a few frame scripts that start, stop or restart nested animations. The
// fields follow the timeline: they are refreshed from the clip's children before each script.

#include <string>
#include <utility>
#include <vector>

#include "platform/display/movie_clip.h"

namespace screens {

class CutsceneClip : public platform::MovieClip {
protected:
    using Field = std::pair<const char*, platform::Ref<platform::MovieClip>*>;
    // Names the declared children; call from the constructor.
    void declareChildren(std::vector<Field> fields);
    // Registers a script that runs with the fields refreshed.
    void script(int frame, void (*action)(CutsceneClip&));
    void refreshChildren();

private:
    std::vector<Field> fields_;
};

class Intro0MC : public CutsceneClip {
public:
    std::string className() const override { return "Intro0MC"; }
};

class Intro1MC : public CutsceneClip {
public:
    Intro1MC();
    platform::Ref<platform::MovieClip> backScene3;
    std::string className() const override { return "Intro1MC"; }
};

class Intro2MC : public CutsceneClip {
public:
    Intro2MC();
    platform::Ref<platform::MovieClip> allContent, animMan1, animMan2, animMan3, animMan4;
    std::string className() const override { return "Intro2MC"; }
};

class Intro3MC : public CutsceneClip {
public:
    Intro3MC();
    platform::Ref<platform::MovieClip> carBody, carWheel1, ropeScene5MC;
    std::string className() const override { return "Intro3MC"; }
};

class Intro4MC : public CutsceneClip {
public:
    Intro4MC();
    platform::Ref<platform::MovieClip> man;
    std::string className() const override { return "Intro4MC"; }
};

class Intro5MC : public CutsceneClip {
public:
    Intro5MC();
    platform::Ref<platform::MovieClip> killer;
    std::string className() const override { return "Intro5MC"; }
};

class Intro6MC : public CutsceneClip {
public:
    std::string className() const override { return "Intro6MC"; }
};

class Intro7MC : public CutsceneClip {
public:
    Intro7MC();
    platform::Ref<platform::MovieClip> allContent, animMan1, animMan2, animMan3, animMan4;
    std::string className() const override { return "Intro7MC"; }
};

class Intro8MC : public CutsceneClip {
public:
    Intro8MC();
    platform::Ref<platform::MovieClip> allContent;
    std::string className() const override { return "Intro8MC"; }
};

class Intro9MC : public CutsceneClip {
public:
    std::string className() const override { return "Intro9MC"; }
};

class Intro99MC : public CutsceneClip {
public:
    std::string className() const override { return "Intro99MC"; }
};

}  // namespace screens
