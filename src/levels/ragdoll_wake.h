#pragma once
// The kill's moment for a figure whose ragdoll lies hidden under its drawn pose: the ragdoll's
// bodies start to move and show, and its head is drawn over its limbs, so that an arm flung
// across the face as the man falls never hides his dead face.

#include <vector>

#include "kit/body_shape.h"
#include "platform/display/display_object_container.h"

namespace levels {

// Wakes `bodies` (children of `figure`, `head` among them) and raises `head` over the rest of
// the figure's children.
void wakeRagdoll(platform::DisplayObjectContainer& figure, const std::vector<platform::Ref<kit::BodyShape>>& bodies,
                 const platform::Ref<kit::BodyShape>& head);

}  // namespace levels
