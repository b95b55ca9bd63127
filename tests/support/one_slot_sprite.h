#pragma once
// A sprite always made at one address: each is built where the last one freed lay, so a test
// can show whether a cache takes a new object for a freed one. One may live at a time.

#include <cstddef>
#include <new>

#include "platform/display/sprite.h"

namespace test_support {

class OneSlotSprite : public platform::Sprite {
public:
    static void* operator new(std::size_t size) {
        Slot& s = slot();
        if (size > sizeof(s.bytes) || s.taken) throw std::bad_alloc();
        s.taken = true;
        return s.bytes;
    }
    static void operator delete(void*) noexcept { slot().taken = false; }

private:
    struct Slot {
        alignas(std::max_align_t) unsigned char bytes[sizeof(platform::Sprite)];
        bool taken = false;
    };
    static Slot& slot() {
        static Slot s;
        return s;
    }
};

// Frees `clip` (a OneSlotSprite between `holder` and `child`) and puts a new one in its place,
// at its address, moved to `x`: as many transform writes as `clip` had when it took one. False
// when the address was not reused.
inline bool remakeInPlace(platform::Ref<platform::Sprite>& clip, platform::Sprite& holder,
                          const platform::Ref<platform::Sprite>& child, double x) {
    const void* address = clip.get();
    clip->removeChild(child);
    holder.removeChild(clip);
    clip = nullptr;
    clip = platform::make<OneSlotSprite>();
    clip->setX(x);
    holder.addChild(clip);
    clip->addChild(child);
    return clip.get() == address;
}

}  // namespace test_support
