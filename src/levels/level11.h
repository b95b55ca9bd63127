#pragma once
// Level 11: the motorbike jump show. Rider 1 rides left into the start sensor, which sets rider
// 2 off; rider 2 rides right, jumps over the parked cars in slow motion (over the slow sensor)
// and lands towards the end sensor. Rider 2 is the target: a head hit on him (0.5 s to judge)
// throws him off and completes the show 5 s later; a head hit on rider 1 throws rider 1 off,
// keeps rider 2 from riding and fails 3 s later with the failure text. Rider 2, or one of his
// parts, reaching the end sensor alive fails the show at once. One result per show: while the
// judgement of a hit on rider 2 is pending, the end sensor fails nothing.

#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "levels/effect_on_body_part.h"
#include "levels/sniper_level.h"
#include "objects/moto_show.h"
#include "objects/moto_show_host.h"

namespace levels {

class Level11 : public SniperLevel, public objects::MotoShowHost {
public:
    static constexpr double kJudgeDelay = 0.5;
    static constexpr double kCompleteDelay = 5;
    static constexpr double kFailDelay = 3;
    static constexpr double kDrop = 15;  // 500 x 0.03 px below the cross-hair
    static constexpr double kReadOutLeftOfArea = 5;

    Level11();

    bool GAME_OVER = false;
    bool KILL_1 = false;
    bool KILL_2 = false;

    platform::Ref<platform::Sprite> buttonForShoot1;
    platform::Ref<platform::Sprite> buttonForShoot2;
    platform::Ref<kit::BodyShape> sensorSlowBody;
    platform::Ref<kit::BodyShape> sensorEndBody;
    platform::Ref<objects::carKawasakiScrollChildFake> moto1Body;
    platform::Ref<objects::carKawasakiScrollChild> moto2Body;
    platform::Ref<platform::Sprite> headArea1MC;
    platform::Ref<platform::Sprite> headArea2MC;
    platform::Ref<platform::MovieClip> bloodLev11MC;
    platform::Ref<EffectOnBodyPart> bloodOnHead_ = platform::make<EffectOnBodyPart>();  // the splash follows the head
    platform::Ref<platform::Sprite> txtL13MC;  // "txtL11", the failure text

    void create() override;
    // MotoShowHost: rider 2 wakes his bodies once; his end-sensor contact fails the show.
    void activateBody() override;
    void gameOverScreen() override;

    void handleContact(kit::ContactEvent& event);
    void afterShoot();
    void afterShoot2();
    void handleKillKeyboard();
    void handleShoot(platform::Event& e);
    void handleShoot2(platform::Event& e);
    // A hit on rider 2 is being judged: its result is the show's.
    bool targetShotPending() const { return targetShotPending_; }

    std::string className() const override { return "Level11"; }

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
    void onFrame() override;

private:
    // Places the clip at the rider's head (the head body's place within the assembly).
    static void placeAtHead(platform::DisplayObject& clip, const objects::MotoShowBike& rider);
    void showBloodAt(const objects::MotoShowBike& rider);

    bool targetShotPending_ = false;
};

}  // namespace levels
