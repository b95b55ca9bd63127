/*
 * Ties a sound name to its asset and gives each play a fresh channel, which is dropped if the
 * mixer does not take it.
 */
#include "platform/sound/sound.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"

namespace platform {

Sound::Sound(std::string soundClassName) : name_(std::move(soundClassName)) {
    // An empty name gets a silent asset of its own and bypasses the library, so no missing-recipe
    // line is traced.
    asset_ = name_.empty() ? std::make_shared<const SoundAsset>(name_) : SoundLibrary::instance().find(name_);
}

Sound::~Sound() = default;

double Sound::length() const { return asset_->lengthMs(); }

Ref<SoundChannel> Sound::play(double startTime, int loops, const Ref<SoundTransform>& transform) {
    if (std::isnan(startTime) || startTime < 0) startTime = 0;
    // What remains after the start point: 1000 ms of sound started at 400 leaves 600, and a start
    // past the end gives 0.
    const double segment = std::max(0.0, asset_->lengthMs() - startTime);
    auto channel = make<SoundChannel>(name_, startTime, segment, loops, transform);
    if (!SoundMixer::start(channel, asset_)) return nullptr;
    return channel;
}

}  // namespace platform
