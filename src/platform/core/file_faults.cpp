/*
 * Holds one pending fault for each kind of call. failNext() replaces the slot's fault and count
 * under the lock, and take() uses the count up one call at a time.
 */
#include "platform/core/file_faults.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

struct Armed {
    int error = 0;
    int times = 0;
};

constexpr int kCalls = 2;
std::atomic<bool> anyArmed{false};
std::mutex armedLock;
Armed armed[kCalls];

}  // namespace

void FileFaults::failNext(FileCall call, int error, int times) {
    const std::lock_guard<std::mutex> held(armedLock);
    armed[static_cast<int>(call)] = {error, times};
    anyArmed = true;
}

void FileFaults::clear() {
    const std::lock_guard<std::mutex> held(armedLock);
    for (Armed& each : armed) each = {};
    anyArmed = false;
}

int FileFaults::take(FileCall call) {
    if (!anyArmed.load(std::memory_order_relaxed)) return 0;
    const std::lock_guard<std::mutex> held(armedLock);
    Armed& each = armed[static_cast<int>(call)];
    // The flag covers both kinds and stays set when a count runs out, so the slot's own count
    // decides.
    if (each.times <= 0) return 0;
    --each.times;
    return each.error;
}

}  // namespace platform
