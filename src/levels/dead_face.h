#pragma once
// A dressed head that wears two faces: the living one (`face`) and, hidden, the dead man's
// (`faceDead`, crossed-out eyes and a slack mouth). A level whose man dies in his bodies, not in a
// ragdoll that takes over with the dead face, turns the head to it when he dies.

#include <string>
#include <vector>

#include "platform/display/display_object_container.h"

namespace levels {

inline constexpr const char* kLivingFace = "face";
inline constexpr const char* kDeadFace = "faceDead";

// The two faces a dressed head symbol must carry for `showDeadFace`.
std::vector<std::string> deadFaceInstances();

// Hides the living face and shows the dead one. A head without the dead face keeps its own.
void showDeadFace(platform::DisplayObjectContainer& head);

// Whether the head shows the dead face.
bool showsDeadFace(const platform::DisplayObjectContainer& head);

}  // namespace levels
