#include "platform/events/event_type_counts.h"

#include <array>
#include <unordered_map>

namespace platform {

namespace {

// Never destroyed: dispatchers held by other statics may still end after it would have.
std::unordered_map<std::string, EventTypeCounts>& allCounts() {
    static auto* counts = new std::unordered_map<std::string, EventTypeCounts>;
    return *counts;
}

// A type asked for lately and what it found; a type without counts is looked up again once
// other types have gained some.
struct Remembered {
    std::string type;
    const EventTypeCounts* counts = nullptr;
    std::size_t typesSeen = 0;
};

}  // namespace

EventTypeCounts& EventTypeCounts::of(const std::string& type) { return allCounts()[type]; }

const EventTypeCounts* EventTypeCounts::find(const std::string& type) {
    static auto* remembered = new std::array<Remembered, 4>;
    static std::size_t next = 0;
    const auto& counts = allCounts();
    Remembered* slot = nullptr;
    for (Remembered& r : *remembered) {
        if (r.type == type) {
            if (r.counts || r.typesSeen == counts.size()) return r.counts;
            slot = &r;
            break;
        }
    }
    if (!slot) {
        slot = &(*remembered)[next];
        next = (next + 1) % remembered->size();
        slot->type = type;
    }
    const auto found = counts.find(type);
    slot->counts = found == counts.end() ? nullptr : &found->second;
    slot->typesSeen = counts.size();
    return slot->counts;
}

}  // namespace platform
