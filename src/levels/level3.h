#pragma once
// Level 3: a couple meet under a street lamp and kiss. One bullet through both heads while they
// kiss kills both and completes the mission; a hit on one head alone kills that person only in
// their standing part of the scene and makes the other run; a miss makes both run. Each shot is
// judged 1 s after it lands, and the mission ends 3 s after that.

#include <vector>

#include "kit/body_shape.h"
#include "levels/sniper_level.h"

namespace levels {

class Level3 : public SniperLevel {
public:
    static constexpr double kJudgeDelay = 1;
    static constexpr double kEndDelay = 3;
    static constexpr int kReadOutFrame = 51;  // of a person's drawing, before which no read-out shows
    static constexpr int kManStandsFrom = 66, kManStandsTo = 204;
    static constexpr int kManRunsFirstFrom = 224;
    static constexpr int kWomanStandsFrom = 55, kWomanStandsTo = 213;

    Level3();

    bool KILL_2 = false;
    bool KILL_1_CENS = false;
    bool KILL_2_CENS = false;
    bool KILL_3_CENS = false;
    platform::Ref<platform::MovieClip> bloodLev3MC;
    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<platform::MovieClip> animationManRun;
    platform::Ref<platform::MovieClip> animationManMain;
    platform::Ref<platform::Sprite> headAreaMC;
    platform::Ref<platform::MovieClip> animationWoman;
    platform::Ref<platform::MovieClip> animationWomanRun;
    platform::Ref<platform::MovieClip> animationWomanMain;
    platform::Ref<platform::Sprite> headAreaMC2;
    // The four ragdolls, each in the order its bodies are shown and woken.
    std::vector<platform::Ref<kit::BodyShape>> womanKiss;   // "head", "body", ...
    std::vector<platform::Ref<kit::BodyShape>> womanAlone;  // "headBefKiss", ...
    std::vector<platform::Ref<kit::BodyShape>> manAlone;    // "head", "bodyT", ...
    std::vector<platform::Ref<kit::BodyShape>> manKiss;     // "headBefKiss", ...

    void create() override;
    void handleShootMain();
    void handleShootMainTwo();
    void afterRunAll();
    void afterShoot();
    void afterShoot2();
    void afterShoot3();
    void afterRun();
    void afterRun2();
    void handleShoot1(platform::Event& e);
    void handleShoot3(platform::Event& e);
    void handleShoot4(platform::Event& e);
    void handleRun1(platform::Event& e);
    void handleRun2(platform::Event& e);
    std::string className() const override { return "Level3"; }

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;

private:
    void placeAtHead(platform::DisplayObject& clip, const platform::Ref<kit::BodyShape>& head,
                     const platform::MovieClip& rig);
    void stopFigure(platform::MovieClip& rig, platform::MovieClip& drawing);
};

}  // namespace levels
