/*
 * Keeps one looping channel and changes its loudness through the shared transform tran. start has
 * to run before the fades can be heard, since it creates the channel that fadeSound updates.
 */
#include "objects/engine_sound.h"

#include "tween/callback.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace objects {

void EngineSound::start() {
    if (theDriveSound) driveSoundChannel = theDriveSound->play(0, platform::Sound::kLoopForever, tran);
}

void EngineSound::choose(bool engine) {
    // Lets a caller repeat its choice at every step without restarting a running fade.
    if (engine == currentSound) return;
    if (driveSoundChannel) {
        tween::TweenPlus::to(tran, 0.3,
                             tween::vars({{"volume", 0.0},
                                          {"onUpdate", tween::callback(this, &EngineSound::fadeSound)},
                                          {"onComplete", tween::callback(this, &EngineSound::fadeSoundOut)}}));
    }
    // Recorded even without a channel, so a silent car also takes each change only once.
    currentSound = engine;
    if (engine) {
        tween::TweenPlus::to(tran, 1.0,
                             tween::vars({{"volume", 1.0}, {"onUpdate", tween::callback(this, &EngineSound::fadeSound)}}));
    }
}

void EngineSound::fadeSound() {
    if (driveSoundChannel) driveSoundChannel->setSoundTransform(tran);
}

void EngineSound::stop() {
    if (driveSoundChannel) driveSoundChannel->stop();
}

}  // namespace objects
