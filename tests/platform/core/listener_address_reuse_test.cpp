// A listener's identity holds its owner's address; a new owner at the address of a gone one
// must get its own registration and be removable.

#include <gtest/gtest.h>

#include <new>

#include "platform/events/event.h"
#include "platform/events/event_dispatcher.h"

namespace platform {
namespace {

struct Counter : Object {
    int calls = 0;
    void hear() { ++calls; }
};

TEST(ListenerAddressReuse, NewOwnerAtAGoneOwnersAddressIsRegistered) {
    auto source = make<EventDispatcher>();
    // Storage reused by hand, so the second owner has exactly the first one's address.
    alignas(Counter) static unsigned char storage[sizeof(Counter)];
    {
        Counter* first = new (storage) Counter;
        first->retain();
        source->addEventListener("ping", listener(first, &Counter::hear));
        first->~Counter();  // gone without a dispatch that would have dropped its listener
    }
    Counter* second = new (storage) Counter;
    source->addEventListener("ping", listener(second, &Counter::hear));
    source->dispatchEvent(make<Event>("ping"));
    EXPECT_EQ(second->calls, 1);
    source->removeEventListener("ping", listener(second, &Counter::hear));
    source->dispatchEvent(make<Event>("ping"));
    EXPECT_EQ(second->calls, 1) << "removal finds the live registration";
    second->~Counter();
}

}  // namespace
}  // namespace platform
