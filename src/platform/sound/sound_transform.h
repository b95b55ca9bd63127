#pragma once
// SoundTransform: the volume and pan of a channel, or of the whole mixer. A plain value object:
// channels and the mixer copy it when it is assigned, so changing a transform afterwards has no
// effect until it is assigned again. "volume" and "pan" are named properties, so a tween can
// animate them.
//
// volume: 1 is full level; above 1 amplifies (the output is clamped); below 0 is silence.
// pan: -1 full left, 0 centre, 1 full right; values outside are clamped when applied.

#include <string>

#include "platform/core/properties.h"

namespace platform {

class SoundTransform : public Object {
public:
    explicit SoundTransform(double volume = 1, double pan = 0) : volume_(volume), pan_(pan) {}

    double volume() const { return volume_; }
    void setVolume(double volume) { volume_ = volume; }
    double pan() const { return pan_; }
    void setPan(double pan) { pan_ = pan; }

    // A new transform with the same values.
    Ref<SoundTransform> copy() const { return make<SoundTransform>(volume_, pan_); }

    std::string className() const override { return "SoundTransform"; }
    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

private:
    double volume_;
    double pan_;
};

// What a transform means at the output: volume clamped to [0, kMaxVolume] (NaN is silence) and
// pan clamped to [-1, 1] (NaN is centre).
struct SoundGain {
    static constexpr double kMaxVolume = 16;

    double volume = 1;
    double pan = 0;

    static SoundGain of(double volume, double pan);
    // The gain of a channel heard through the mixer's global transform.
    static SoundGain combined(const SoundTransform* channel, const SoundTransform* global);
    // Per-side factors: the side opposite the pan is attenuated linearly.
    double left() const { return volume * (pan > 0 ? 1 - pan : 1); }
    double right() const { return volume * (pan < 0 ? 1 + pan : 1); }
};

}  // namespace platform
