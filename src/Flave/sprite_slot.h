#pragma once
// The drawing a particle or constraint may carry instead of its own lines.

#include "platform/display/sprite.h"

namespace Flave {

// Puts `next` in place of `current` inside `owner` (null removes it). With a sprite the owner's
// own lines are cleared and presses on the sprite reach the owner.
void replaceSprite(platform::Sprite& owner, platform::Ref<platform::Sprite>& current, platform::Ref<platform::Sprite> next);

}  // namespace Flave
