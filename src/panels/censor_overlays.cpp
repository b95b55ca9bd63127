/*
 * Builds clips whose timeline behaviour comes from one table instead of separate code for each
 * class. A row gives a class its frame scripts, the labels its content must have and its length.
 * The static registration objects pass labels and length to content::require while the program
 * starts, and the constructors look up the scripts by the same class name when a clip is made. A
 * class without a row makes that lookup throw.
 */
#include "panels/censor_overlays.h"

#include <map>

#include "content/requirement.h"
#include "platform/core/class_registry.h"

namespace panels {

namespace {

TwinScript stopAt(int frame) { return {frame, 0, {}}; }
// Sends the playhead back to frame 1: loopAt(161) gives {161, 1, {}}, where the 1 is the frame to
// play from.
TwinScript loopAt(int frame) { return {frame, 1, {}}; }
TwinScript jumpAt(int frame, std::string label) { return {frame, 0, std::move(label)}; }

struct TwinRow {
    std::vector<TwinScript> scripts;
    std::vector<std::string> labels;
    int frames;
};

const std::map<std::string, TwinRow>& twinRows() {
    // A function-local static is built on the first call, so static objects can ask for rows
    // during start-up whatever the initialisation order.
    static const std::map<std::string, TwinRow> rows = {
        {"censAnimLev30", {{loopAt(161), stopAt(205), stopAt(233), stopAt(262)}, {"killer", "both", "miss"}, 262}},
        {"censAnimLev31", {{loopAt(35), stopAt(110), stopAt(145), stopAt(164)}, {"hook", "shoot", "miss"}, 164}},
        {"censAnimLev32", {{stopAt(58), stopAt(115)}, {"shoot"}, 115}},
        {"censAnimLev33_pers1", {{loopAt(56), stopAt(73), stopAt(103), stopAt(129)}, {"shoot"}, 129}},
        {"censAnimLev33_pers2", {{loopAt(37), jumpAt(60, "panic"), stopAt(72)}, {"shoot", "panic"}, 72}},
        {"censAnimLev33_pers3", {{loopAt(23), stopAt(36), stopAt(51)}, {"shoot"}, 51}},
    };
    return rows;
}

template <class T>
struct RegisterTwin {
    explicit RegisterTwin(const char* name) {
        // Static, so that the registration object outlives this constructor call; the template
        // gives each T its own.
        static const platform::RegisterClass<T> registered(name);
        const TwinRow& row = twinRows().at(name);
        content::require({.symbol = name, .instances = {}, .labels = row.labels, .minimumFrames = row.frames,
                          .declaredBy = name});
    }
};

const RegisterTwin<censAnimLev30> twin30("censAnimLev30");
const RegisterTwin<censAnimLev31> twin31("censAnimLev31");
const RegisterTwin<censAnimLev32> twin32("censAnimLev32");
const RegisterTwin<censAnimLev33_pers1> twin33a("censAnimLev33_pers1");
const RegisterTwin<censAnimLev33_pers2> twin33b("censAnimLev33_pers2");
const RegisterTwin<censAnimLev33_pers3> twin33c("censAnimLev33_pers3");

const platform::RegisterClass<bloodAnimHero> registerHeroBlood("bloodAnimHero");
const platform::RegisterClass<bloodAnimHeroGlass> registerHeroGlass("bloodAnimHeroGlass");
const content::RegisterRequirement heroBloodNeeds(
    {.symbol = "bloodAnimHero", .instances = {}, .labels = {}, .minimumFrames = 4, .declaredBy = "bloodAnimHero"});
const content::RegisterRequirement heroGlassNeeds(
    {.symbol = "bloodAnimHeroGlass", .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "bloodAnimHeroGlass"});

}  // namespace

const std::vector<TwinScript>& twinScripts(const std::string& className) { return twinRows().at(className).scripts; }

CensorTwin::CensorTwin(std::string className, const std::vector<TwinScript>& scripts)
    : className_(std::move(className)) {
    for (const TwinScript& script : scripts) {
        // addFrameScript counts from 0, so a script for frame 58 goes in at index 57. The script
        // is captured by copy and does not depend on the vector passed in.
        addFrameScript(script.frame - 1, [this, script] {
            if (script.playFromFrame > 0) {
                gotoAndPlay(script.playFromFrame);
            } else if (!script.playFromLabel.empty()) {
                gotoAndPlay(script.playFromLabel);
            } else {
                stop();
            }
        });
    }
}

#define MARKSMAN_CENSOR_TWIN(Name) \
    Name::Name() : CensorTwin(#Name, twinScripts(#Name)) {}
MARKSMAN_CENSOR_TWIN(censAnimLev30)
MARKSMAN_CENSOR_TWIN(censAnimLev31)
MARKSMAN_CENSOR_TWIN(censAnimLev32)
MARKSMAN_CENSOR_TWIN(censAnimLev33_pers1)
MARKSMAN_CENSOR_TWIN(censAnimLev33_pers2)
MARKSMAN_CENSOR_TWIN(censAnimLev33_pers3)
#undef MARKSMAN_CENSOR_TWIN

bloodAnimHero::bloodAnimHero() {
    addFrameScript(3, [this] { stop(); });
}

}  // namespace panels
