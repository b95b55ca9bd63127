/*
 * Turns a head to its dead face by switching the visibility of two named children, and reads the
 * state back from the same flags.
 */
#include "levels/dead_face.h"

namespace levels {

std::vector<std::string> deadFaceInstances() { return {kLivingFace, kDeadFace}; }

void showDeadFace(platform::DisplayObjectContainer& head) {
    auto dead = head.getChildByName(kDeadFace);
    // Leaving before the living face is touched keeps the head from ending up faceless.
    if (!dead) return;
    dead->setVisible(true);
    if (auto living = head.getChildByName(kLivingFace)) living->setVisible(false);
}

bool showsDeadFace(const platform::DisplayObjectContainer& head) {
    auto dead = head.getChildByName(kDeadFace);
    auto living = head.getChildByName(kLivingFace);
    return dead && dead->visible() && !(living && living->visible());
}

}  // namespace levels
