/*
 * Resolves the bones of a rig source into a tree and computes where each bone and the head stand
 * at a given frame. The constructor finds and checks every parent once, so that pose can walk the
 * bones in source order and find each parent already placed. pointOn then reads positions out of a
 * finished Pose. The source is held by reference, so it must outlive the Skeleton and keep its
 * bones and head unchanged.
 */
#include "content/rig/skeleton.h"

#include <cmath>
#include <numbers>

#include "content/content_error.h"
#include "platform/core/assert.h"

namespace content::rig {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

struct Interpolation {
    const PoseKey* from = nullptr;
    const PoseKey* to = nullptr;
    double t = 0;
};

// Finds the keys around a frame. With keys at 5 and 15, frame 10 gives both and t 0.5; frame 20
// gives the last key and no `to`, so the pose holds; frame 3 gives key 5 as both ends with t 0.
Interpolation locate(const Animation& animation, int frame) {
    Interpolation result;
    const auto& keys = animation.poses;
    MARKSMAN_ASSERT(!keys.empty() && "a rig source's animation is refused without a pose");
    result.from = &keys.front();
    for (const auto& key : keys) {
        if (key.frame <= frame) result.from = &key;
        else {
            result.to = &key;
            break;
        }
    }
    // Before the first key `from` and `to` are the same key, and the division would be by zero.
    // The second condition keeps t at 0 there.
    if (result.to && result.from->frame < frame) {
        result.t = double(frame - result.from->frame) / double(result.to->frame - result.from->frame);
    }
    return result;
}

}  // namespace

Skeleton::Skeleton(const RigSource& source) : source_(source) {
    std::map<std::string, const JointRow*> joints;
    for (const auto& joint : source.joints) joints[joint.instance] = &joint;
    std::map<std::string, bool> seen;
    for (std::size_t i = 0; i < source.bones.size(); ++i) {
        const Bone& bone = source.bones[i];
        std::string place = "skeleton.bones[" + std::to_string(i) + "]";
        if (seen.count(bone.body)) throw ContentError(place, "bone \"" + bone.body + "\" is given twice");
        if (i > 0) {
            auto joint = joints.find(bone.joint);
            if (joint == joints.end() || (joint->second->type != "Revolute" && joint->second->type != "Weld"))
                throw ContentError(place, "\"" + bone.joint + "\" is not a revolute or weld joint of the joint table");
            const JointRow& row = *joint->second;
            // The parent is whichever target is not this bone; it stays empty when the row names
            // the bone on neither side.
            std::string parent = row.target1 == bone.body ? row.target2 : row.target2 == bone.body ? row.target1 : "";
            if (!bone.parent.empty()) {
                // A joint that finds its bodies under its clip may name them only partly.
                for (const std::string* named : {&row.target1, &row.target2})
                    if (!named->empty() && *named != bone.body && *named != bone.parent)
                        throw ContentError(place, "joint \"" + bone.joint + "\" names \"" + *named + "\", not \"" +
                                                      bone.body + "\" or its parent \"" + bone.parent + "\"");
                parent = bone.parent;
            }
            if (parent.empty())
                throw ContentError(place, "joint \"" + bone.joint + "\" does not hold \"" + bone.body + "\"");
            // A bone enters `seen` only at the end of its own turn, so this refuses a bone that is
            // its own parent as well as any cycle.
            if (!seen.count(parent))
                throw ContentError(place, "joint \"" + bone.joint + "\" joins \"" + bone.body + "\" to \"" + parent +
                                              "\", which is not a bone listed before it");
            parents_[bone.body] = parent;
        }
        seen[bone.body] = true;
    }
    if (!seen.count(source.head.on)) throw ContentError("skeleton.head.on", "\"" + source.head.on + "\" is not a bone");
}

bool Skeleton::hasBody(const std::string& body) const {
    if (body == source_.head.body) return true;
    for (const auto& bone : source_.bones)
        if (bone.body == body) return true;
    return false;
}

Pose Skeleton::pose(const Animation* animation, int frame) const {
    Interpolation at;
    if (animation) at = locate(*animation, frame);
    // Blends one value between the two keys, or returns the rest value without an animation. With
    // rest 90, a key of 30 and a next key that omits the body, halfway gives 60. Angles are not
    // wrapped: from 350 to 10 the bone passes through 180, so a short turn must be written as 350
    // to 370.
    auto mix = [&](double restValue, auto&& valueOf) {
        if (!at.from) return restValue;
        double a = valueOf(*at.from, restValue);
        double b = at.to ? valueOf(*at.to, restValue) : a;
        return a + (b - a) * at.t;
    };
    Pose pose;
    for (const auto& bone : source_.bones) {
        BonePose bonePose;
        bonePose.angle = mix(bone.angle, [&](const PoseKey& key, double rest) {
            auto found = key.angles.find(bone.body);
            return found == key.angles.end() ? rest : found->second;
        });
        if (bone.joint.empty()) {
            bonePose.start.x = bone.startX + mix(0.0, [](const PoseKey& key, double) { return key.rootX; });
            bonePose.start.y = bone.startY + mix(0.0, [](const PoseKey& key, double) { return key.rootY; });
        } else {
            const BonePose& parent = pose.bones.at(parents_.at(bone.body));
            bonePose.start.x = parent.start.x + (parent.end.x - parent.start.x) * bone.at;
            bonePose.start.y = parent.start.y + (parent.end.y - parent.start.y) * bone.at;
        }
        // Since y grows downwards, a bone of length 20 at angle 90 that starts at (0, 0) ends at
        // (0, 20).
        bonePose.end.x = bonePose.start.x + bone.length * std::cos(radians(bonePose.angle));
        bonePose.end.y = bonePose.start.y + bone.length * std::sin(radians(bonePose.angle));
        pose.bones[bone.body] = bonePose;
    }
    const BonePose& neck = pose.bones.at(source_.head.on);
    // The head's centre continues the line of its bone: with radius 8, gap 2 and a bone at -90
    // ending at (0, -40), it lies at (0, -50). The key's head offset is added afterwards along the
    // rig's axes, not turned with the bone.
    double distance = source_.head.radius + source_.head.gap;
    pose.head.x = neck.end.x + distance * std::cos(radians(neck.angle)) +
                  mix(0.0, [](const PoseKey& key, double) { return key.headX; });
    pose.head.y = neck.end.y + distance * std::sin(radians(neck.angle)) +
                  mix(0.0, [](const PoseKey& key, double) { return key.headY; });
    return pose;
}

// For the head `at` has no effect. Any other name must be a bone of the pose, or the map lookup
// throws std::out_of_range; hasBody answers that beforehand.
Point Skeleton::pointOn(const Pose& pose, const std::string& body, double at) const {
    if (body == source_.head.body) return pose.head;
    const BonePose& bone = pose.bones.at(body);
    return Point{bone.start.x + (bone.end.x - bone.start.x) * at, bone.start.y + (bone.end.y - bone.start.y) * at};
}

}  // namespace content::rig
