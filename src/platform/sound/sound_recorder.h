#pragma once
// The headless sound output: mixes nothing and writes down what the game asked for, so tests can
// check it (a program that reads nothing back turns the writing off: keepRecords(false)). Sounds end on the clock (the virtual clock headless): a play of a 400 ms sound with
// loops 2 completes at the first SoundMixer::update() at or after 800 ms.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/sound_backend.h"

namespace platform {

struct SoundRecord {
    enum class Kind { Play, Stop, Transform, Complete, GlobalTransform };

    Kind kind = Kind::Play;
    double time = 0;            // clock time, ms
    std::uint64_t channel = 0;  // the channel's serial; 0 for GlobalTransform
    std::string sound;          // the sound's class name; "" for GlobalTransform
    double startTime = 0;       // Play: ms into the sound
    int loops = 0;              // Play: as passed
    double volume = 1;          // the channel's own transform (Play, Transform), or the global one
    double pan = 0;
    double heardVolume = 1;     // after clamping and the global transform (Play, Transform)
    double heardPan = 0;
};

// A channel the recorder hears now.
struct PlayingSound {
    std::uint64_t channel = 0;
    std::string sound;
    double volume = 1;  // the channel's own transform
    double pan = 0;
    double heardVolume = 1;
    double heardPan = 0;
};

class SoundRecorder : public SoundBackend {
public:
    // Records kept at most; later ones are dropped (with one trace line), so a long headless run
    // cannot grow without bound. Playback itself is unaffected.
    static constexpr std::size_t kMaxRecords = 200000;

    void start(int voice, const VoicePlay& play) override;
    void stop(int voice) override;
    void setGain(int voice, double volume, double pan, SoundGain gain) override;
    void globalTransformChanged(double volume, double pan) override;
    bool finished(int voice, double now) override;
    void completed(int voice, double now) override;

    // Whether plays and changes are written down (the default). Without records every sound
    // still ends on the clock; only the log, which would grow with every play, is not kept.
    void keepRecords(bool keep) {
        keep_ = keep;
        if (!keep) std::vector<SoundRecord>().swap(records_);
    }
    bool keepsRecords() const { return keep_; }

    const std::vector<SoundRecord>& records() const { return records_; }
    void clearRecords() {
        records_.clear();
        full_ = false;
    }
    // The records of one kind, optionally only those of one sound.
    std::vector<SoundRecord> recordsOf(SoundRecord::Kind kind, std::string_view sound = {}) const;
    // The Play records of a sound.
    std::vector<SoundRecord> plays(std::string_view sound) const { return recordsOf(SoundRecord::Kind::Play, sound); }
    // The channels playing now, in the order they started.
    std::vector<PlayingSound> playing() const;

private:
    void add(SoundRecord record);

    struct Voice {
        bool active = false;
        std::uint64_t serial = 0;
        std::string sound;
        double volume = 1, pan = 0;
        SoundGain gain;
        bool forever = false;
        double endsAt = 0;
    };
    std::array<Voice, 32> voices_{};
    std::vector<SoundRecord> records_;
    bool full_ = false;
    bool keep_ = true;
};

}  // namespace platform
