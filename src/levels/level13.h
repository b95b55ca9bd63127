#pragma once
// Level 13: four men on the bridge, seen in the river under it, so the world's gravity points up
// the stage (the loader sets it) and the shot's drop points up with it. Man 2, who carries the
// case, is the target; the other three are bystanders. The first shot decides, 1 s later: a hit
// man falls as a ragdoll while the others run, a miss sends all four running; the case falls
// either way, and the mission ends 2 s after that (complete for man 2, failed otherwise). The
// scope's movement shifts the two bridge layers behind the men as a parallax.

#include <array>
#include <vector>

#include "kit/body_shape.h"
#include "levels/effect_on_body_part.h"
#include "levels/sniper_level.h"
#include "platform/core/assert.h"

namespace levels {

class Level13 : public SniperLevel {
public:
    static constexpr double kOutcomeDelay = 1;
    static constexpr double kEndDelay = 2;
    static constexpr int kTarget = 2;

    // One man: his rig and what the level does with it.
    struct Man {
        platform::Ref<platform::MovieClip> rig;       // "animMan<k>"
        platform::Ref<platform::MovieClip> mainAnim;  // the drawn idle figure
        platform::Ref<platform::MovieClip> runAnim;   // "runAnim<k>L13", a child of the level
        platform::Ref<platform::Sprite> headArea;     // the shot's target, in the rig
        platform::Ref<platform::Sprite> marker;       // "headArea<k>": the read-out's target
        // "armT2", "armB2", "armT1", "armB1", "footB2", "footT2", "footB1", "footT1", "foot1",
        // "foot2", "body", "head": the order in which the level wakes and shows them.
        std::vector<platform::Ref<kit::BodyShape>> figure;

        kit::BodyShape& head() const {
            MARKSMAN_ASSERT(!figure.empty() && figure.back() && "the figure is bound, head last");
            return *figure.back();
        }
    };

    Level13();

    bool KILL_1 = false, KILL_2 = false, KILL_3 = false, KILL_4 = false;
    // A man may open the read-out; nothing in the level clears these.
    std::array<bool, 4> MAN_ACTIVE{true, true, true, true};
    std::array<Man, 4> men;
    platform::Ref<kit::BodyShape> caseBod;
    platform::Ref<kit::BodyShape> ground1Lev13Body, ground2Lev13Body, ground3Lev13Body, groundCaseLev13Body;
    platform::Ref<platform::MovieClip> bloodLev13MC;
    platform::Ref<EffectOnBodyPart> bloodOnHead_ = platform::make<EffectOnBodyPart>();  // the splash follows the head
    platform::Ref<platform::MovieClip> hSpeechMC;
    platform::Ref<platform::Sprite> txtL13MC;
    platform::Ref<platform::Sprite> shotHintMC;  // the lead: the scene is upside down, the shot drops up
    platform::Ref<platform::Sprite> bridgeBackOneMC, bridgeBackTwoMC;
    // The scope's and the layers' places when the view was built (the parallax's origin).
    double aimX = 0, aimY = 0, bridgeBack1X = 0, bridgeBack1Y = 0, bridgeBack2X = 0, bridgeBack2Y = 0;

    void create() override;
    std::string className() const override { return "Level13"; }

    // `AIM1` .. `AIM4`: the read-out was opened over man k since it last closed.
    bool aimed(int k) const { return aimedSinceHide(static_cast<std::size_t>(k - 1)); }
    bool& killed(int k);
    Man& man(int k) { return men.at(static_cast<std::size_t>(k - 1)); }

    // Outcomes: a man is killed, or everybody runs. The story buttons call them directly.
    void afterShoot() { kill(1); }
    void afterShoot2() { kill(2); }
    void afterShoot3() { kill(3); }
    void afterShoot4() { kill(4); }
    void afterRun();
    void afterRun2();
    void afterRun3();
    void afterRun4();

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
    void onFrame() override;

private:
    void findMan(int k);
    void kill(int k);
    void leaveMarkers();
    void freezeEveryone();
    void wakeCase();
    void throwCase();
};

}  // namespace levels
