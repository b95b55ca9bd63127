#pragma once
// ExtraMission: what the five missions of the extra campaign add to the sniper frame. Each is
// a fixed scene of drawn clips: the shot point picks an outcome handler, which plays the
// targets' endings and schedules the result through the mission's life cycle (the first result
// wins, so shoot buttons and second contacts cannot end a decided mission again). Shared here:
// the record every extra mission starts from, the persons' flags, the blood clip, the censored
// twins laid over the blood clip, hit areas that leave the level, and the shoot buttons.

#include <initializer_list>
#include <string>
#include <vector>

#include "levels/effect_on_body_part.h"
#include "levels/sniper_level.h"

namespace levels {

class ExtraMission : public SniperLevel {
public:
    static constexpr double kEndDelay = 3;  // from an outcome to its result

    // Person 1, 2, 3 can still be aimed at (their read-out area counts).
    bool MAN_ACTIVE1 = true;
    bool MAN_ACTIVE2 = true;
    bool MAN_ACTIVE3 = true;

    platform::Ref<platform::MovieClip> bloodLev1MC;
    platform::Ref<platform::Sprite> txtL13MC;
    // "shootBut1", "shootBut2", ... in order.
    std::vector<platform::Ref<platform::Sprite>> shootButtons;
    // The censored twins, in the order they were created (empty unless censorship is on).
    std::vector<platform::Ref<platform::MovieClip>> censors;

    void create() override;

    // The read-out has been placed for area i (0-based) since it was last hidden.
    bool AIM(std::size_t i) const { return aimedSinceHide(i); }
    // The first result has been sent (the guard of every ending).
    bool KILL_SCREEN() { return mission().sent(); }

    // The record every extra mission starts from: `step` 1..5 names the passed command and the
    // read-out holder. The shot's marker stands at the cross-hair; whether the shoot buttons
    // show is the layout's.
    static SniperRecord extraRecord(int step, double distanceOff, double windOff);

protected:
    explicit ExtraMission(SniperRecord record, int buttons);

    // Finds the text panel and hides it; the failure shows it (when `onlyAfterHead1` is set,
    // only once person 1 was shot).
    void findFailureText(const std::string& name, bool onlyAfterHead1);
    // Finds the blood clip, stopped and hidden.
    void findBlood(const std::string& name);
    // Plays the blood clip where it was laid out.
    void showBlood();
    // Plays the blood clip at `at`'s place (the head area that was hit) and keeps it at that place
    // on `figure` (the person it belongs to) while it plays, so it falls with him.
    void showBloodOn(const platform::DisplayObject& at, platform::Ref<platform::DisplayObject> figure);
    // With censorship on, lays a twin of each class over the blood clip (each one at the index
    // just above it, so the first created ends on top).
    void addCensors(std::initializer_list<const char*> classes, bool stopped);
    // Plays the label on twin i when it exists.
    void playCensor(std::size_t i, const char* label);
    // The shot decides: the first area under `p` in order, or -1.
    static int firstHit(const std::vector<platform::Ref<platform::DisplayObject>>& areas, const platform::Point& p);
    // Takes hit areas out of the level: they no longer hit nor open the read-out.
    static void removeAreas(std::initializer_list<platform::Ref<platform::DisplayObject>> areas);
    // A child of the level that must exist, hidden.
    template <class T>
    platform::Ref<T> findHidden(const std::string& name) {
        auto clip = find<T>(name);
        clip->setVisible(false);
        return clip;
    }
    // The shoot buttons' click handlers, in order.
    virtual std::vector<platform::Listener> shootHandlers() { return {}; }
    void addLevelView() override;
    // The level's own children (after the shoot buttons are found).
    virtual void addMissionView() {}

private:
    int buttonCount_;
    platform::Ref<EffectOnBodyPart> bloodOnPart_ = platform::make<EffectOnBodyPart>();
};

}  // namespace levels
