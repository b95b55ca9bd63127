#pragma once
// Level21: the betting race. Four computer cars race one lap; before the start a weighted draw
// decides whether the car the player bet on is favoured (it then draws its tuning from better
// ranges, but must still win), the camera takes the bet car on the first frame, and the bet
// car's finishing place sends the win or the loss command.

#include <optional>
#include <utility>
#include <vector>

#include "game/level_interfaces.h"
#include "levels/race_level.h"
#include "objects/car_jaguar_top.h"

namespace levels {

class Level21 : public RaceLevel, public game::CarChoiceLevel {
public:
    Level21();

    int carNum = 0;
    bool FOCUS_TRIG = false;
    int opponentScoreVar = 0;
    platform::Ref<objects::carJaguarTop> car1, car2, car3, car4;

    void create() override;
    void parseLevelArt();
    void addView();
    void addButtonActions() {}
    void parseInput(platform::Event& event);

    // The weighted draw: the key of the entry whose share of the weights r falls into (r
    // included at the upper edge), the first key when the weights sum to nothing, none for an
    // empty table.
    using WeightTable = std::vector<std::pair<int, double>>;
    static std::optional<int> pseudoRandom(const WeightTable& table, double r);
    static std::optional<int> pseudoRandom(const WeightTable& table);
    static const WeightTable& outcomeTable();

    std::string className() const override { return "Level21"; }

private:
    // The bet car: the first car whose selection flag is set.
    platform::Ref<objects::carJaguarTop> betCar() const;
};

}  // namespace levels
