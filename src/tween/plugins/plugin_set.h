#pragma once
// The plug-ins that TweenPlus registers with the engine when it is first used.

namespace tween::plugins {

void activateAll();

}  // namespace tween::plugins
