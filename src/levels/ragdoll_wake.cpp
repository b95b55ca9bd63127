/*
 * Sets a ragdoll's bodies moving, shows them in a second pass, and puts the head on top, which the
 * last child index does.
 */
#include "levels/ragdoll_wake.h"

namespace levels {

void wakeRagdoll(platform::DisplayObjectContainer& figure, const std::vector<platform::Ref<kit::BodyShape>>& bodies,
                 const platform::Ref<kit::BodyShape>& head) {
    for (const auto& body : bodies) {
        body->setActive(true);
        body->setAwake(true);
    }
    for (const auto& body : bodies) body->setVisible(true);
    figure.setChildIndex(head, figure.numChildren() - 1);
}

}  // namespace levels
