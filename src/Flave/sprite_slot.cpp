/*
 * Fills or empties an owner's sprite slot, keeping the slot and the owner's child list in step.
 */
#include "Flave/sprite_slot.h"

namespace Flave {

void replaceSprite(platform::Sprite& owner, platform::Ref<platform::Sprite>& current, platform::Ref<platform::Sprite> next) {
    if (next) {
        owner.setMouseChildren(false);
        current = next;
        owner.addChild(next);
        owner.graphics().clear();
    } else if (current) {
        // The sprite may have left this owner, and then there is no child to remove.
        if (current->parentPointer() == &owner) owner.removeChild(current);
        current = nullptr;
    }
}

}  // namespace Flave
