/*
 * Keeps a table of sounding voices and, beside it, a log of what happened to them. start() fills a
 * slot, while stop() and completed() empty it and do nothing on an idle one. finished() only tells
 * that a voice's time has come; the slot stays active until completed() is called. Log entries go
 * through add(), which may drop them, but the table changes regardless, so playing() does not
 * depend on the log.
 */
#include "platform/sound/sound_recorder.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/trace.h"

namespace platform {

void SoundRecorder::start(int voice, const VoicePlay& play) {
    Voice& v = voices_.at(voice);
    v.active = true;
    v.serial = play.serial;
    v.sound = play.soundName;
    v.forever = play.forever;
    // Fixed once here: a start at 1000 with a total length of 800 makes finished() true from 1800
    // on.
    v.endsAt = play.startedAt + play.totalLength;
    v.volume = play.volume;
    v.pan = play.pan;
    v.gain = play.gain;

    SoundRecord r;
    r.kind = SoundRecord::Kind::Play;
    r.time = play.startedAt;
    // The serial, not the slot index, identifies a play, because slots are reused.
    r.channel = play.serial;
    r.sound = play.soundName;
    r.startTime = play.startTime;
    r.loops = play.loops;
    r.volume = play.volume;
    r.pan = play.pan;
    r.heardVolume = play.gain.volume;
    r.heardPan = play.gain.pan;
    add(std::move(r));
}

void SoundRecorder::stop(int voice) {
    Voice& v = voices_.at(voice);
    if (!v.active) return;
    v.active = false;
    SoundRecord r;
    r.kind = SoundRecord::Kind::Stop;
    r.time = Clock::instance().now();
    r.channel = v.serial;
    r.sound = v.sound;
    add(std::move(r));
}

void SoundRecorder::setGain(int voice, double volume, double pan, SoundGain gain) {
    Voice& v = voices_.at(voice);
    // A change to an ended voice must neither alter the slot nor leave an entry.
    if (!v.active) return;
    v.volume = volume;
    v.pan = pan;
    v.gain = gain;
    SoundRecord r;
    r.kind = SoundRecord::Kind::Transform;
    r.time = Clock::instance().now();
    r.channel = v.serial;
    r.sound = v.sound;
    r.volume = volume;
    r.pan = pan;
    r.heardVolume = gain.volume;
    r.heardPan = gain.pan;
    add(std::move(r));
}

void SoundRecorder::globalTransformChanged(double volume, double pan) {
    SoundRecord r;
    r.kind = SoundRecord::Kind::GlobalTransform;
    r.time = Clock::instance().now();
    r.volume = volume;
    r.pan = pan;
    add(std::move(r));
}

bool SoundRecorder::finished(int voice, double now) {
    const Voice& v = voices_.at(voice);
    return v.active && !v.forever && now >= v.endsAt;
}

void SoundRecorder::completed(int voice, double now) {
    Voice& v = voices_.at(voice);
    if (!v.active) return;
    v.active = false;
    SoundRecord r;
    r.kind = SoundRecord::Kind::Complete;
    r.time = now;
    r.channel = v.serial;
    r.sound = v.sound;
    add(std::move(r));
}

void SoundRecorder::add(SoundRecord record) {
    // Tested before the size, so switched-off records never trigger the trace.
    if (!keep_) return;
    if (records_.size() >= kMaxRecords) {
        if (!full_) trace("sound", "the recorder is full; later plays and changes are not written down");
        full_ = true;
        return;
    }
    records_.push_back(std::move(record));
}

std::vector<PlayingSound> SoundRecorder::playing() const {
    std::vector<PlayingSound> out;
    for (const Voice& v : voices_) {
        if (v.active) out.push_back({v.serial, v.sound, v.volume, v.pan, v.gain.volume, v.gain.pan});
    }
    // The loop above collects in slot order, which says nothing about which play came first.
    std::sort(out.begin(), out.end(), [](const PlayingSound& a, const PlayingSound& b) { return a.channel < b.channel; });
    return out;
}

std::vector<SoundRecord> SoundRecorder::recordsOf(SoundRecord::Kind kind, std::string_view sound) const {
    std::vector<SoundRecord> out;
    for (const SoundRecord& r : records_) {
        // An empty name matches every sound.
        if (r.kind == kind && (sound.empty() || r.sound == sound)) out.push_back(r);
    }
    return out;
}

}  // namespace platform
