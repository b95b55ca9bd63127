#pragma once
// StepFollowers: the clips of one world that follow their bodies (or anchors) each step, walked
// by a single "onStep" listener of the world instead of one listener per clip. The walk keeps
// the dispatcher's rules for the clips it holds: clips run in the order they started
// following; a clip added during a step's dispatch first runs in the next step; a clip removed
// during the walk does not run after its removal; a clip that is gone, destroyed or moved to
// another world is skipped and dropped; a clip that throws ends alone, traced as a failing
// "onStep" listener.

#include <cstddef>
#include <vector>

#include "kit/physics_events.h"
#include "misc/entity.h"

namespace kit {

class StepFollowers {
public:
    // The clip's per-step work; `belongs` tells whether the clip still follows in this world.
    using Follow = void (*)(misc::Entity& clip, StepEvent& event);
    using Belongs = bool (*)(const misc::Entity& clip, const void* world);

    explicit StepFollowers(const void* world) : world_(world) {}

    // Starts following after the clip's present turn, if any (a clip follows in one way at a
    // time). `stepTime` is the world's step counter now: a step with that number is already
    // being dispatched or done, so the clip first runs in the next one.
    void add(misc::Entity& clip, Follow follow, Belongs belongs, int stepTime);
    void remove(const misc::Entity& clip);
    void clear();
    // Runs every clip added before this step's dispatch began.
    void run(StepEvent& event);

private:
    struct Entry {
        platform::WeakRef<misc::Entity> clip;
        const void* address;
        Follow follow;
        Belongs belongs;
        int addedAt;
        bool removed;
    };
    void compact();

    const void* world_;
    std::vector<Entry> entries_;
    std::size_t removed_ = 0;
    int running_ = 0;
};

}  // namespace kit
