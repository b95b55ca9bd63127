#pragma once
// What the level loader (PhysicsGame) sets and calls on a level before and after it enters the
// stage. A level is a kit::World registered as "Level" + n; the loader finds these interfaces
// with dynamic_cast, so a level class derives from kit::World and from those it answers to:
//
//   levels 1-5, 11, 13, 14, 15, 17, 19, 33, 34   TitleHeldLevel (SHOW_TITLE, startLevel)
//   level 27                                     TitleCardFlag  (SHOW_TITLE only)
//   level 21                                     CarChoiceLevel (CAR1_SEL .. CAR4_SEL)
//   level 23                                     CoinChoiceLevel (COIN1_SEL, COIN2_SEL)
//   levels 25, 28                                PersonAwareLevel and ProgressAwareLevel
//   level 26                                     ProgressAwareLevel
//   level 28                                     HubLevel (INTRO1_FINISHED)
//
// Level 13's upward gravity is World::gravityY, set by the loader. Levels reach the rifle flags
// and CHECKPOINT_LEV_20 through their display parent: PhysicsGame::of(*this).

#include <cstdint>

namespace game {

// The title card flag: true when the level was started with its title card.
class TitleCardFlag {
public:
    virtual ~TitleCardFlag() = default;
    bool SHOW_TITLE = false;
};

// A mission that holds its opening until its title card ends (when SHOW_TITLE is true).
class TitleHeldLevel : public TitleCardFlag {
public:
    // Starts the held mission (figures' animations and timed actions; most send "showHUD").
    virtual void startLevel() = 0;
};

// The betting race: the car the player bet on (at most one true).
class CarChoiceLevel {
public:
    virtual ~CarChoiceLevel() = default;
    bool CAR1_SEL = false;
    bool CAR2_SEL = false;
    bool CAR3_SEL = false;
    bool CAR4_SEL = false;
};

// The coin game: the side the player bet on.
class CoinChoiceLevel {
public:
    virtual ~CoinChoiceLevel() = default;
    bool COIN1_SEL = false;
    bool COIN2_SEL = false;
};

// Levels told how many persons were bought (0 to 14).
class PersonAwareLevel {
public:
    virtual ~PersonAwareLevel() = default;
    virtual void checkPerson(std::int32_t personBuy) = 0;
};

// Levels told the main campaign step (0 to 20).
class ProgressAwareLevel {
public:
    virtual ~ProgressAwareLevel() = default;
    virtual void checkLevel(std::int32_t levelPassed) = 0;
};

// The home hub: true on its first load after the training ended.
class HubLevel {
public:
    virtual ~HubLevel() = default;
    bool INTRO1_FINISHED = false;
};

}  // namespace game
