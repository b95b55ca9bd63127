#pragma once
// The walk of StepFollowers (step_followers.h), instantiated once per clip class where that
// class's followedAlready is defined, so the test is inlined into the loop.

#include <string>

#include "kit/step_followers.h"
#include "platform/trace.h"

namespace kit {

template <class Clip>
void StepFollowers<Clip>::run(StepEvent& event) {
    ++running_;
    // Entries may be appended while the walk goes on: index, never hold a reference across a call.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (event.immediatePropagationStopped()) break;
        Entry& entry = entries_[i];
        if (entry.removed || entry.addedAt >= event.stepTime) continue;
        Clip* clip = entry.clip.unsafeGet();
        if (!clip || !clip->created || !clip->followsIn(world_)) {
            entry.removed = true;
            ++removed_;
            continue;
        }
        const std::uint8_t way = entry.way;
        if (clip->followedAlready(way)) continue;
        // No count is taken: following only writes the clip's transform, which runs no code
        // that could let the clip go.
        try {
            clip->follow(way, event);
        } catch (...) {
            platform::traceCurrentException("listener for \"" + event.type() + "\"");
        }
    }
    if (--running_ == 0 && removed_) compact();
}

}  // namespace kit
