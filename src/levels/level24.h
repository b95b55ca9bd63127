#pragma once
// Level24: the dice table. Three dice wait in a cup; the throw tips the cup and takes its lid
// away, the dice fall on the table, and once all three rest the faces are read from their
// angles and their sum is compared with the opponent's score drawn at set-up. A die on its edge
// or a tie offers a restart, and so do dice that come to rest without touching the table.

#include <array>
#include <optional>

#include "kit/contact_event.h"
#include "levels/casino_table.h"
#include "objects/casino_bodies.h"
#include "platform/display/text_field.h"
#include "platform/input/touch_event.h"

namespace levels {

class Level24 : public CasinoTable {
public:
    Level24();

    bool TABLE_DICE = false;
    // True while that die's body is awake.
    bool SLEEP_DICE1 = false, SLEEP_DICE2 = false, SLEEP_DICE3 = false;
    bool DICE_INCORRECT = false;
    std::int32_t score1 = 0, score2 = 0, score3 = 0, scoreAll = 0;
    platform::Ref<platform::DisplayObject> buttonForShoot;
    platform::Ref<kit::BodyShape> bodyGlass, bodyGlassTop;
    platform::Ref<platform::MovieClip> armCasinoMC;
    platform::Ref<kit::BodyShape> bodyDice1, bodyDice2, bodyDice3;
    platform::Ref<platform::TextField> opponentScoreTxt, playerCasinoScoreTxt;

    void create() override;
    void destroy() override;
    void addView();
    void handleContactDice(kit::ContactEvent& event);
    void addButtonActions();
    void checkDiceSide();
    void handleShoot(platform::Event& event);
    void parseInput(platform::Event& event);
    // Each die shows one face, upright: the face on top, which is the one the reading counts.
    void showTopFaces();

    // The throw has happened.
    bool thrown() const { return thrown_; }

    std::string className() const override { return "Level24"; }

private:
    void applyPlacedParameters();
    void followDiceFaces(platform::Event&) { showTopFaces(); }
    std::array<platform::Ref<kit::BodyShape>, 3> dice() const { return {bodyDice1, bodyDice2, bodyDice3}; }
    bool thrown_ = false;
};

// The opponent's scores and their weights.
const WeightedTable& opponentScoreTable();
// The face a die shows at a resting angle in whole degrees (die 1 or the drawing of dice 2 and
// 3), or none on its edge.
std::optional<std::int32_t> dieFaceAt(bool firstDie, std::int32_t degrees);
// The face on top of a die turned by any angle: the face of the nearest resting angle, and the
// quarter turn (in degrees, -180 to 90) at which that face is read upright.
struct DieTop {
    std::int32_t face;
    std::int32_t quarterTurn;
};
DieTop dieTopAt(bool firstDie, double degrees);

}  // namespace levels
