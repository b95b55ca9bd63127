#pragma once
// A figure's ragdoll that takes over from its drawing starts as the drawing shows the figure at
// that frame: each body where the drawing's limb of the same name is drawn, turned as it is, and
// stacked in front of or behind the others as the drawing stacks its limbs. A body whose limb the
// drawing lacks keeps its place.

#include <string>
#include <vector>

#include "kit/body_shape.h"
#include "platform/display/display_object_container.h"

namespace levels {

// `suffix` ends the names of the bodies of a pose set ("headBefKiss" stands for the limb "head").
void takeDrawnPose(const std::vector<platform::Ref<kit::BodyShape>>& bodies,
                   const platform::DisplayObjectContainer& drawing, const std::string& suffix = "");

}  // namespace levels
