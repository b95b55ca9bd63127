#pragma once
// Placed-clip parameters: a symbol's constructor assigns every parameter of each body and
// joint clip it places, in alphabetical order, from the baseline below with the symbol's own
// differences on top. A missing child or a child of another class is skipped.

#include <initializer_list>
#include <string_view>
#include <utility>

#include "kit/body_shape.h"
#include "kit/joint.h"
#include "platform/display_object_container.h"
#include "platform/value.h"

namespace objects {

using ParameterOverrides = std::initializer_list<std::pair<std::string_view, platform::Value>>;

// All 37 body parameters: the baseline, then `overrides` by name.
void configureBody(kit::BodyShape& clip, ParameterOverrides overrides);
// All 27 joint parameters likewise.
void configureJoint(kit::Joint& clip, ParameterOverrides overrides);

// The same for the child of that instance name; false when there is none of that kind.
bool configureBodyChild(platform::DisplayObjectContainer& parent, std::string_view name, ParameterOverrides overrides);
bool configureJointChild(platform::DisplayObjectContainer& parent, std::string_view name, ParameterOverrides overrides);

// The first inner body clip of class T of a body symbol (the unnamed collision primitive).
template <class T>
platform::Ref<T> innerPrimitive(const platform::DisplayObjectContainer& holder) {
    for (const auto& child : holder.children()) {
        if (auto found = platform::as<T>(child)) return found;
    }
    return nullptr;
}

}  // namespace objects
