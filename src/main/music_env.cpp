/*
 * Cross-fades looped tracks through shared static state: fadeTo moves the current channel to the
 * outgoing slot, starts the new track silent and runs a timer whose ticks move both volumes until
 * the new one reaches vol. init has to run before fadeTo, since it fills the track table and makes
 * the timer and transforms. played(false) stops both channels and the fade; played(true) goes back
 * through fadeTo with the remembered name.
 */
#include "main/music_env.h"

#include "main/sound_classes.h"
#include "platform/core/trace.h"

namespace main {

std::map<std::string, platform::Ref<platform::Sound>, std::less<>> musicEnv::mus;
double musicEnv::vol = 0.9;
double musicEnv::volFadeSpeed = 0.01;
bool musicEnv::musEnable = true;
std::string musicEnv::curMusName;
platform::Ref<platform::SoundChannel> musicEnv::curCh;
platform::Ref<platform::SoundChannel> musicEnv::offCh;
double musicEnv::curVol = 0;
double musicEnv::offVol = 0;
bool musicEnv::isplayed = false;
platform::Ref<platform::Timer> musicEnv::timerVolFader;
platform::Ref<platform::SoundTransform> musicEnv::t1;
platform::Ref<platform::SoundTransform> musicEnv::t2;

namespace {

constexpr double kFadeTickMs = 10;

template <class SoundType>
void addTrack(const char* name) {
    musicEnv::mus[name] = platform::make<SoundType>();
}

}  // namespace

platform::Listener musicEnv::faderListener() {
    // Each call builds a new lambda, so the address of this static serves as the constant identity
    // that lets removeEventListener match the listener added earlier.
    static const int identity = 0;
    return platform::Listener([](platform::Event& event) { timerVolFader_Timer(event); }, &identity);
}

void musicEnv::stopFader() {
    timerVolFader->stop();
    timerVolFader->removeEventListener(platform::TimerEvent::TIMER, faderListener());
}

void musicEnv::init() {
    // A repeated init keeps the existing timer and transforms; the track table is rebuilt from
    // scratch.
    if (!timerVolFader) timerVolFader = platform::make<platform::Timer>(kFadeTickMs, 0);
    if (!t1) t1 = platform::make<platform::SoundTransform>();
    if (!t2) t2 = platform::make<platform::SoundTransform>();
    timerVolFader->stop();
    mus.clear();
    addTrack<trainingMusic>("training");
    addTrack<mapMusic>("map");
    addTrack<level1Music>("level1");
    addTrack<level2Music>("level2");
    addTrack<level3Music>("level3");
    addTrack<level4Music>("level4");
    addTrack<level5Music>("level5");
    addTrack<level6Music>("level6");
    addTrack<informationMusic>("information");
    addTrack<weaponMusic>("weapon");
    addTrack<casinoMusic>("casino");
    addTrack<racingMusic>("race");
    addTrack<finalMusic>("final");
    addTrack<level7Music>("level7");
    addTrack<level9Music>("level9");
    addTrack<level10Music>("level10");
    addTrack<level11Music>("level11");
    addTrack<level12Music>("level12");
    addTrack<level13Music>("level13");
    addTrack<level14Music>("level14");
    addTrack<level15Music>("level15");
    addTrack<level16Music>("level16");
    addTrack<level17Music>("level17");
    addTrack<level18Music>("level18");
    addTrack<level19Music>("level19");
    addTrack<level20Music>("level20");
    addTrack<mapDLCMusic>("mapDLC");
    addTrack<level34Music>("level34");
    addTrack<finalDLCMusic>("finalDLC");
}

void musicEnv::fadeTo(const std::string& name) {
    auto track = mus.find(name);
    if (track == mus.end()) {
        platform::trace("MUSIC", "no track named \"" + name + "\"");
        return;
    }
    // The name is remembered even while music is disabled, so a later played(true) has a track to
    // start.
    curMusName = name;
    if (!musEnable) return;
    isplayed = true;
    auto silent = platform::make<platform::SoundTransform>(0);
    // There is room for one outgoing track. A change during a running fade therefore cuts the
    // older one at once, and the track that was rising becomes the outgoing one.
    if (offCh) offCh->stop();
    offCh = curCh;
    // Without a free channel curCh stays empty and every step that uses it is skipped.
    curCh = track->second->play(0, platform::Sound::kLoopForever, silent);
    curVol = 0;
    // The old track falls from the target it had, whatever it had actually reached.
    offVol = vol;
    // A fade already running keeps its timer and listener and carries on with the new channels and
    // volumes.
    if (!timerVolFader->running()) {
        timerVolFader->addEventListener(platform::TimerEvent::TIMER, faderListener());
        timerVolFader->start();
    }
}

void musicEnv::played(bool on) {
    if (on == isplayed) return;
    if (!on) {
        isplayed = false;
        if (curCh) curCh->stop();
        if (offCh) offCh->stop();
        offVol = 0;
        curVol = vol;
        if (timerVolFader && timerVolFader->running()) stopFader();
        return;
    }
    if (!curMusName.empty()) fadeTo(curMusName);
}

void musicEnv::timerVolFader_Timer(platform::Event&) {
    if (offCh) {
        if (offVol > 0)
            offVol -= volFadeSpeed;
        else
            offVol = 0;
        t1->setVolume(offVol);
        offCh->setSoundTransform(t1);
    }
    // With vol at 0.9 and a step of 0.01, the outgoing volume needs about 45 ticks (some 450 ms)
    // to fall past 0.45; only then does the new track begin its rise of about 90 ticks. With no
    // outgoing channel it rises from the first tick.
    if (curCh && (offVol < vol * 0.5 || !offCh)) {
        // Not clamped: the last step may end up to one step above the target.
        if (curVol < vol)
            curVol += volFadeSpeed;
        else
            curVol = vol;
        t2->setVolume(curVol);
        curCh->setSoundTransform(t2);
    }
    // vol is read again on each tick, so a target changed in mid-fade takes effect. A target of 0
    // is already met on the first tick, which cuts the old track instead of fading it.
    if (curVol >= vol) {
        if (offCh) offCh->stop();
        stopFader();
    }
}

}  // namespace main
