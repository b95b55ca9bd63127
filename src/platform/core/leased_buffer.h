#pragma once
// LeasedBuffer: a buffer kept for reuse. A dispatch leases one (a nested dispatch the next one)
// and gives it back cleared, so dispatching allocates nothing once the program runs. Leases end
// in the reverse order they began, so the buffers form a stack: one per depth of nesting.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/assert.h"

namespace platform {

template <class Buffer>
class LeasedBuffer {
public:
    LeasedBuffer() : pool_(thePool()) {
        if (pool_.leased == pool_.buffers.size()) pool_.buffers.push_back(std::make_unique<Buffer>());
        buffer_ = pool_.buffers[pool_.leased++].get();
    }
    ~LeasedBuffer() {
        MARKSMAN_ASSERT(pool_.leased > 0 && pool_.buffers[pool_.leased - 1].get() == buffer_);
        buffer_->clear();
        --pool_.leased;
    }
    LeasedBuffer(const LeasedBuffer&) = delete;
    LeasedBuffer& operator=(const LeasedBuffer&) = delete;

    Buffer& operator*() { return *buffer_; }

private:
    struct Pool {
        std::vector<std::unique_ptr<Buffer>> buffers;
        std::size_t leased = 0;
    };
    // Never destroyed: dispatchers held by other statics may still end after it would have.
    static Pool& thePool() {
        static auto* pool = new Pool;
        return *pool;
    }
    Pool& pool_;
    Buffer* buffer_;
};

}  // namespace platform
