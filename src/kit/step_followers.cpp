/*
 * Keeps a list of clips and, for a step event, calls the follow function of those still alive and
 * in this world, in the order they were added. Removing only marks an entry; marked entries are
 * erased when no walk is running, so the index used by run stays valid while follow functions add
 * or remove clips.
 */
#include "kit/step_followers.h"

#include <algorithm>

#include "platform/trace.h"

namespace kit {

void StepFollowers::add(misc::Entity& clip, Follow follow, Belongs belongs, int stepTime) {
    remove(clip);
    entries_.push_back(Entry{platform::WeakRef<misc::Entity>(&clip), &clip, follow, belongs, stepTime, false});
}

void StepFollowers::remove(const misc::Entity& clip) {
    for (Entry& entry : entries_) {
        if (entry.removed || entry.address != &clip) continue;
        entry.removed = true;
        ++removed_;
    }
    // Waits for at least 16 marked entries that make up half the list: 16 of 32 are erased, 16 of
    // 40 stay for now.
    if (!running_ && removed_ >= 16 && removed_ * 2 >= entries_.size()) compact();
}

void StepFollowers::clear() {
    for (Entry& entry : entries_) entry.removed = true;
    removed_ = entries_.size();
    if (!running_) compact();
}

void StepFollowers::compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    removed_ = 0;
}

void StepFollowers::run(StepEvent& event) {
    ++running_;
    // Entries may be appended while the walk goes on: index, never hold a reference across a call.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (event.immediatePropagationStopped()) break;
        // An entry added at step 7 is passed over while step 7 is dispatched and first runs in
        // step 8.
        if (entries_[i].removed || entries_[i].addedAt >= event.stepTime) continue;
        platform::Ref<misc::Entity> clip = entries_[i].clip.lock();
        if (!clip || !clip->created || !entries_[i].belongs(*clip, world_)) {
            entries_[i].removed = true;
            ++removed_;
            continue;
        }
        try {
            entries_[i].follow(*clip, event);
        } catch (...) {
            platform::traceCurrentException("listener for \"" + event.type() + "\"");
        }
    }
    if (--running_ == 0 && removed_) compact();
}

}  // namespace kit
