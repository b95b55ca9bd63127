#pragma once
// The walk of StepFollowers (step_followers.h), instantiated once per clip class where that
// class's followedAlready is defined, so the test is inlined into the loop.

#include <string>

#include "kit/step_followers.h"
#include "platform/core/trace.h"

namespace kit {

template <class Clip>
void StepFollowers<Clip>::run(StepEvent& event) {
    // Only a clip's follow could stop the event or append entries: both are looked at again
    // after one runs, not for every clip passed over.
    if (event.immediatePropagationStopped()) return;
    const double stepTime = event.stepTime;
    ++running_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Entries may be appended by a follow: index, never hold a reference across a call.
        Entry& entry = entries_[i];
        if (entry.removed || entry.addedAt >= stepTime) continue;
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
        if (event.immediatePropagationStopped()) break;
    }
    if (--running_ == 0 && removed_) compact();
}

}  // namespace kit
