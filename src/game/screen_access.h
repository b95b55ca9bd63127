#pragma once
// Reaching a screen's interface: a screen without it (or no screen at all) throws the
// platform's NullReferenceError, which ends the handler that needed it.

#include <string>
#include <typeinfo>

#include "platform/core/errors.h"
#include "platform/display/display_object.h"

namespace game {

template <class Interface>
Interface& screenApi(const platform::Ref<platform::DisplayObject>& screen, const char* what) {
    if (auto* found = dynamic_cast<Interface*>(screen.get())) return *found;
    throw platform::NullReferenceError(std::string(what) + (screen ? " (" + screen->className() + ") lacks the expected operations" : " is missing"));
}

}  // namespace game
