/*
 * Adds behaviour to the drawn timelines of the cutscenes. A constructor binds child names to the
 * class's own fields, then registers actions at frame numbers. When the playhead reaches one, the
 * base class looks the children up again and passes the clip to the action, which casts it back to
 * its concrete class, so an action must be registered by the class it casts to.
 */
#include "screens/cutscene_clips.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"

namespace screens {

namespace {
const platform::RegisterClass<Intro0MC> register0("Intro0MC");
const platform::RegisterClass<Intro1MC> register1("Intro1MC");
const platform::RegisterClass<Intro2MC> register2("Intro2MC");
const platform::RegisterClass<Intro3MC> register3("Intro3MC");
const platform::RegisterClass<Intro4MC> register4("Intro4MC");
const platform::RegisterClass<Intro5MC> register5("Intro5MC");
const platform::RegisterClass<Intro6MC> register6("Intro6MC");
const platform::RegisterClass<Intro7MC> register7("Intro7MC");
const platform::RegisterClass<Intro8MC> register8("Intro8MC");
const platform::RegisterClass<Intro9MC> register9("Intro9MC");
const platform::RegisterClass<Intro99MC> register99("Intro99MC");

// One frame is enough here, because IntroScreen demands the full length of each cutscene. The
// names have to match those given to declareChildren.
content::Requirement needs(const char* symbol, std::vector<std::string> instances) {
    return {.symbol = symbol, .instances = std::move(instances), .labels = {}, .minimumFrames = 1,
            .declaredBy = std::string("screens::") + symbol};
}
const content::RegisterRequirement needs1(needs("Intro1MC", {"backScene3"}));
const content::RegisterRequirement needs2(needs("Intro2MC", {"allContent", "animMan1", "animMan2", "animMan3", "animMan4"}));
const content::RegisterRequirement needs3(needs("Intro3MC", {"carBody", "carWheel1", "ropeScene5MC"}));
const content::RegisterRequirement needs4(needs("Intro4MC", {"man"}));
const content::RegisterRequirement needs5(needs("Intro5MC", {"killer"}));
const content::RegisterRequirement needs7(needs("Intro7MC", {"allContent", "animMan1", "animMan2", "animMan3", "animMan4"}));
const content::RegisterRequirement needs8(needs("Intro8MC", {"allContent"}));

// The bridge scene's "manMC", looked up on allContent each time.
platform::Ref<platform::MovieClip> bridgeMan(CutsceneClip& clip) {
    // manMC sits inside allContent, so it cannot be a declared field: those are looked up on the
    // clip itself. The cast holds only for an Intro2MC.
    return static_cast<Intro2MC&>(clip).allContent->child<platform::MovieClip>("manMC");
}
}  // namespace

void CutsceneClip::declareChildren(std::vector<Field> fields) {
    // The pairs hold addresses of the derived object's own members, so in a copy of the clip they
    // would still point into the original.
    fields_ = std::move(fields);
    refreshChildren();
}

void CutsceneClip::refreshChildren() {
    for (auto& [name, field] : fields_) *field = child<platform::MovieClip>(name);
}

void CutsceneClip::script(int frame, void (*action)(CutsceneClip&)) {
    // Callers count frames from 1 and addFrameScript from 0, so script(494, ...) lands on index
    // 493. The refresh comes first because the timeline may have replaced a child since the last
    // script.
    addFrameScript(frame - 1, [this, action] {
        refreshChildren();
        action(*this);
    });
}

Intro1MC::Intro1MC() {
    declareChildren({{"backScene3", &backScene3}});
    script(494, [](CutsceneClip& c) { static_cast<Intro1MC&>(c).backScene3->play(); });
    // IntroScreen closes this cutscene on the same frame, 1818; stopping holds the playhead there.
    script(1818, [](CutsceneClip& c) { c.stop(); });
}

Intro2MC::Intro2MC() {
    declareChildren({{"allContent", &allContent},
                     {"animMan1", &animMan1},
                     {"animMan2", &animMan2},
                     {"animMan3", &animMan3},
                     {"animMan4", &animMan4}});
    script(1, [](CutsceneClip& c) { bridgeMan(c)->stop(); });
    script(351, [](CutsceneClip& c) { bridgeMan(c)->stop(); });
    // IntroScreen runs this cutscene at 12 fps, so the hold from 351 to 387 lasts 36 / 12 = 3 s.
    script(387, [](CutsceneClip& c) { bridgeMan(c)->play(); });
}

Intro3MC::Intro3MC() {
    declareChildren({{"carBody", &carBody}, {"carWheel1", &carWheel1}, {"ropeScene5MC", &ropeScene5MC}});
    script(1217, [](CutsceneClip& c) { static_cast<Intro3MC&>(c).ropeScene5MC->stop(); });
}

Intro4MC::Intro4MC() {
    declareChildren({{"man", &man}});
    script(1, [](CutsceneClip& c) { static_cast<Intro4MC&>(c).man->stop(); });
    // Held for 120 frames, which is 5 s at 24 fps.
    script(121, [](CutsceneClip& c) { static_cast<Intro4MC&>(c).man->play(); });
}

Intro5MC::Intro5MC() {
    declareChildren({{"killer", &killer}});
    script(1, [](CutsceneClip& c) { static_cast<Intro5MC&>(c).killer->stop(); });
    // Held for 204 frames, which is 8.5 s at 24 fps.
    script(205, [](CutsceneClip& c) { static_cast<Intro5MC&>(c).killer->play(); });
}

Intro7MC::Intro7MC() {
    declareChildren({{"allContent", &allContent},
                     {"animMan1", &animMan1},
                     {"animMan2", &animMan2},
                     {"animMan3", &animMan3},
                     {"animMan4", &animMan4}});
}

Intro8MC::Intro8MC() {
    declareChildren({{"allContent", &allContent}});
    // Sends the nested timeline back to its frame 3, so its first two frames are not repeated.
    script(235, [](CutsceneClip& c) { static_cast<Intro8MC&>(c).allContent->gotoAndPlay(3); });
}

}  // namespace screens
