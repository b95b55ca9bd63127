#pragma once
// Finding the shell's screens and tapping their buttons, for tests that play from the menu.

#include <gtest/gtest.h>

#include "platform/display/display_object_container.h"
#include "platform/events/event_dispatcher.h"
#include "platform/input/mouse_event.h"

namespace test_support {

// The shell's child screen of class T, if one is showing.
template <class T>
platform::Ref<T> shellScreen(const platform::DisplayObjectContainer& shell) {
    for (int i = 0; i < shell.numChildren(); ++i)
        if (auto found = platform::as<T>(shell.getChildAt(i))) return found;
    return nullptr;
}

// A click on the button; a missing button fails the test.
inline void tapButton(const platform::Ref<platform::DisplayObject>& button) {
    ASSERT_TRUE(button) << "no such button";
    button->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
}

}  // namespace test_support
