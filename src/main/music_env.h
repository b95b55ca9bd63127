#pragma once
// musicEnv: one music track at a time, chosen by name, looped without end, cross-faded from the
// previous track on every change. The old track falls by volFadeSpeed per timer tick; the new
// one starts silent and rises by the same step once the old one is below half the new target.

#include <map>
#include <string>

#include "platform/events/timer.h"
#include "platform/sound/sound.h"

namespace main {

class musicEnv {
public:
    // The track table, by track name; empty until init.
    static std::map<std::string, platform::Ref<platform::Sound>, std::less<>> mus;
    // Target volume of the current track; callers set it right after fadeTo.
    static double vol;
    // Volume change per timer tick.
    static double volFadeSpeed;
    static bool musEnable;
    static std::string curMusName;
    // The track rising or playing, and the one fading out.
    static platform::Ref<platform::SoundChannel> curCh;
    static platform::Ref<platform::SoundChannel> offCh;
    static double curVol;
    static double offVol;
    static bool isplayed;
    // The fade's clock: a tick every 10 ms while a fade runs. Made by init.
    static platform::Ref<platform::Timer> timerVolFader;
    // Reused transforms carrying the fade-out and fade-in volumes.
    static platform::Ref<platform::SoundTransform> t1;
    static platform::Ref<platform::SoundTransform> t2;

    // Builds the track table; stops a running fade without touching playing channels.
    static void init();
    // Starts the named track silent and cross-fades to it. A name not in the table changes
    // nothing (a trace line names it).
    static void fadeTo(const std::string& name);
    // false: stops the music and any fade. true: restarts the current track with a fade.
    static void played(bool on);
    // One fade step.
    static void timerVolFader_Timer(platform::Event& event);

private:
    static platform::Listener faderListener();
    static void stopFader();
};

}  // namespace main
