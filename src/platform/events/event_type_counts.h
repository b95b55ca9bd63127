#pragma once
// How many live registrations each event type has, capture and not, across all objects. A
// dispatch asks the path's objects only for a phase that has some: most events along a deep
// path (a child added or removed, a contact) have no capture listener anywhere, and many no
// bubbling one. A count may stay above the true one (a registration dropped without being
// marked removed), which only costs a walk; it never falls below it. Counts are never erased,
// so a pointer to a type's counts stays valid.

#include <cstddef>
#include <string>

namespace platform {

struct EventTypeCounts {
    std::size_t capture = 0;
    std::size_t bubble = 0;

    // The type's counts, made (at zero) when the type has none yet.
    static EventTypeCounts& of(const std::string& type);
    // The type's counts, null while no listener for it was ever registered. The last few types
    // asked are remembered: the display list's notices ask for the same four types over and over.
    static const EventTypeCounts* find(const std::string& type);
};

}  // namespace platform
