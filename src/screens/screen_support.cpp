/*
 * Small helpers through which the screens reach the event system, the sound and music code, the
 * saves and the black cover. They hold no state of their own; the cover is kept by the calling
 * screen, which gets it from layBlackCover and hands it back to clearBlackCover.
 */
#include "screens/screen_support.h"

#include "events/game_event.h"
#include "main/music_env.h"
#include "main/sounds.h"
#include "platform/display/symbol.h"
#include "platform/saves/shared_object.h"

namespace screens {

void sendCommand(platform::EventDispatcher& screen, const char* command) {
    screen.dispatchEvent(platform::make<events::GameEvent>(command));
}

void sendCommands(platform::EventDispatcher& screen, const std::vector<const char*>& commands) {
    for (const char* command : commands) sendCommand(screen, command);
}

void playButtonSound(const char* name) { main::sounds::PlaySnd(name, 1, nullptr); }

void changeMusic(const std::string& track, double volume) {
    main::musicEnv::fadeTo(track);
    main::musicEnv::vol = volume;
}

void pauseMusic() { main::musicEnv::played(false); }

platform::Value savedValue(const std::string& store, const std::string& key) {
    return platform::SharedObject::getLocal(store)->data().get(key);
}

platform::Ref<platform::MovieClip> layBlackCover(platform::Sprite& screen) {
    auto cover = platform::createSymbolAs<platform::MovieClip>("introBlackScreenIn");
    screen.addChild(cover);
    return cover;
}

void clearBlackCover(platform::Sprite& screen, platform::Ref<platform::MovieClip>& cover) {
    if (!cover) return;
    // A cover that has already left this screen is only forgotten, since removeChild expects a
    // child of the screen.
    if (cover->parent().get() == &screen) screen.removeChild(cover);
    cover = nullptr;
}

std::string decimal(long long value) { return std::to_string(value); }

}  // namespace screens
