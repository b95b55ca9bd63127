/*
 * Turns clicks on five map buttons into the shell commands that start missions 30 to 34. create()
 * binds the placed clips first and then attaches one click handler to each. Every handler passes
 * its mission number to startMission, which dispatches four commands in a fixed order. The level
 * keeps no state beyond the clip references.
 */
#include "levels/level29.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "platform/core/class_registry.h"
#include "platform/input/mouse_event.h"

namespace levels {

namespace {
// Constructed during static initialisation, which makes the class known under this name before any
// level is built.
const platform::RegisterClass<Level29> registerLevel29("Level29");
const content::RegisterRequirement level29Needs({.symbol = "Level29",
                                                 .instances = {"lev30", "lev31", "lev32", "lev33", "lev34"},
                                                 .labels = {},
                                                 .minimumFrames = 1,
                                                 .declaredBy = "Level29"});
}  // namespace

void Level29::create() {
    kit::World::create();
    // The clips must be bound before addButtonActions, which dereferences them without a check.
    addView();
    addButtonActions();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level29::parseInput), false, 10);
}

void Level29::destroy() { kit::World::destroy(); }

// The names here must match the instances listed in level29Needs; a renamed clip has to change in
// both places.
void Level29::addView() {
    level_30 = child<platform::MovieClip>("lev30");
    level_31 = child<platform::MovieClip>("lev31");
    level_32 = child<platform::MovieClip>("lev32");
    level_33 = child<platform::MovieClip>("lev33");
    level_34 = child<platform::MovieClip>("lev34");
}

void Level29::addButtonActions() {
    using platform::MouseEvent;
    level_30->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level29::handleLevel_30));
    level_31->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level29::handleLevel_31));
    level_32->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level29::handleLevel_32));
    level_33->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level29::handleLevel_33));
    level_34->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level29::handleLevel_34));
}

void Level29::startMission(int n) {
    // The start command replaces this world while its handler still runs: hold it until the
    // last command has gone (from a detached world, to nobody).
    const platform::Ref<Level29> self(this);
    using events::GameEvent;
    // For example, n = 32 gives "startLevel32".
    const std::string start = "startLevel" + std::to_string(n);
    // The title and start screen commands go before the start command, and the map is closed last,
    // once the mission has been asked for.
    for (const std::string& type : {std::string(GameEvent::SHOW_TITLE_SCREEN), std::string(GameEvent::HIDE_START_SCREEN),
                                    start, std::string(GameEvent::CLOSE_LEVEL_SCREEN)}) {
        dispatchEvent(platform::make<GameEvent>(type, true, false));
    }
}

void Level29::handleLevel_30(platform::Event&) { startMission(30); }
void Level29::handleLevel_31(platform::Event&) { startMission(31); }
void Level29::handleLevel_32(platform::Event&) { startMission(32); }
void Level29::handleLevel_33(platform::Event&) { startMission(33); }
void Level29::handleLevel_34(platform::Event&) { startMission(34); }

// The frame listener set in create() calls this; the map has nothing to do per frame.
void Level29::parseInput(platform::Event&) {}

}  // namespace levels
