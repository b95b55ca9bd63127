#pragma once
// What every screen does the same way: commands to the shell, button sounds, music changes,
// the fade-to-black cover, click wiring and the "init once on the stage" start.

#include <string>
#include <vector>

#include "platform/core/trace.h"
#include "platform/core/value.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"
#include "platform/events/event.h"
#include "platform/input/mouse_event.h"

namespace screens {

// Sends a command to the shell: a new bubbling GameEvent dispatched on the screen. A screen
// that the shell has removed reaches nobody.
void sendCommand(platform::EventDispatcher& screen, const char* command);
void sendCommands(platform::EventDispatcher& screen, const std::vector<const char*>& commands);

// A button sound at volume 1 with no position.
void playButtonSound(const char* name);
inline constexpr const char* kAccepted = "click1";
inline constexpr const char* kSecondary = "click2";
inline constexpr const char* kRefused = "buyErr";

// Cross-fades to a track and makes `volume` the volume the fade raises it to.
void changeMusic(const std::string& track, double volume);
// Stops the current track where it is.
void pauseMusic();

// A saved value counts as missing only when it is undefined or null (0 is present).
inline bool isMissing(const platform::Value& value) { return value.isNullish(); }
// A key of "savegame" (or another store) as saved, undefined when absent.
platform::Value savedValue(const std::string& store, const std::string& key);

// The fade-to-black cover: a new introBlackScreenIn added as the screen's top child.
platform::Ref<platform::MovieClip> layBlackCover(platform::Sprite& screen);
// Removes the cover, if any, and forgets it.
void clearBlackCover(platform::Sprite& screen, platform::Ref<platform::MovieClip>& cover);

// Runs screen->init() now when the screen is on the stage, else when it gets there; init
// unregisters itself with stopWaitingForStage.
template <class C>
void initWhenOnStage(C* screen) {
    if (screen->isOnStage())
        screen->init();
    else
        screen->addEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(screen, &C::init));
}
template <class C>
void stopWaitingForStage(C* screen) {
    screen->removeEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(screen, &C::init));
}

// A CLICK listener on a button (a missing button ends the caller, as any null use does).
template <class B, class C, class M>
void onClick(const platform::Ref<B>& button, C* owner, M method) {
    button->addEventListener(platform::MouseEvent::CLICK, platform::listener(owner, method));
}

// A typed child that must exist: a missing one is left null (its first use ends the handler)
// and traced, so a broken art symbol is found.
template <class T>
platform::Ref<T> part(const platform::DisplayObjectContainer& holder, const std::string& name) {
    auto found = holder.child<T>(name);
    if (!found) platform::trace("screens", "missing child \"" + name + "\"");
    return found;
}

// The decimal text of a whole number.
std::string decimal(long long value);

}  // namespace screens
