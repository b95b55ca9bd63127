#pragma once
// StepFollowers: the clips of one world that follow their bodies (or anchors) each step, walked
// by a single "onStep" listener of the world instead of one listener per clip. The walk keeps
// the dispatcher's rules for the clips it holds: clips run in the order they started
// following; a clip added during a step's dispatch first runs in the next step; a clip removed
// during the walk does not run after its removal; a clip that is gone, destroyed or moved to
// another world is skipped and dropped; a clip that throws ends alone, traced as a failing
// "onStep" listener.
//
// The walk is made for one clip class, so that the test of a clip that has nothing to do this
// step (its body and its place as they were at its last write, most bodies of a resting rig) is
// inlined into the walk: no call, no count taken on the clip. The clip class provides
//     bool followsIn(const void* world) const;         still following in this world
//     bool followedAlready(std::uint8_t way) const;    following now would change nothing
//     void follow(std::uint8_t way, StepEvent& event); the step's work
// where `way` is what the clip chose when it started following. The walk itself (run) is in
// step_followers_walk.h, instantiated where the clip class and its test are complete.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/physics_events.h"
#include "platform/core/assert.h"
#include "platform/core/object.h"

namespace kit {

template <class Clip>
class StepFollowers {
public:
    explicit StepFollowers(const void* world) : world_(world) {}

    // Starts following after the clip's present turn, if any (a clip follows in one way at a
    // time). `stepTime` is the world's step counter now: a step with that number is already
    // being dispatched or done, so the clip first runs in the next one.
    void add(Clip& clip, std::uint8_t way, int stepTime) {
        remove(clip);
        entries_.push_back(Entry{platform::WeakRef<Clip>(&clip), stepTime, way, false});
    }
    void remove(const Clip& clip) {
        for (Entry& entry : entries_) {
            if (entry.removed || entry.clip.address() != &clip) continue;
            entry.removed = true;
            ++removed_;
        }
        if (!running_ && removed_ >= 16 && removed_ * 2 >= entries_.size()) compact();
    }
    void clear() {
        for (Entry& entry : entries_) entry.removed = true;
        removed_ = entries_.size();
        if (!running_) compact();
    }
    // Runs every clip added before this step's dispatch began (step_followers_walk.h).
    void run(StepEvent& event);

private:
    struct Entry {
        platform::WeakRef<Clip> clip;
        int addedAt;
        std::uint8_t way;
        bool removed;
    };
    // Never during a walk: run() holds indices into the entries.
    void compact() {
        MARKSMAN_ASSERT(running_ == 0);
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        removed_ = 0;
    }

    const void* world_;
    std::vector<Entry> entries_;
    std::size_t removed_ = 0;
    int running_ = 0;
};

}  // namespace kit
