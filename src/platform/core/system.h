#pragma once
// System: the runtime's system services the game calls.

namespace platform {

class System {
public:
    // Asks for a garbage collection. Objects here are freed when their last reference goes, so
    // there is nothing to collect: it does nothing.
    static void gc() {}
};

}  // namespace platform
