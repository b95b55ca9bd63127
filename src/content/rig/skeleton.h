#pragma once
// The bones of a rig source as a tree, and the pose of every bone at any frame of a pose track.

#include <map>
#include <string>
#include <vector>

#include "content/rig/rig_source.h"

namespace content::rig {

struct Point {
    double x = 0, y = 0;
};

struct BonePose {
    Point start, end;
    double angle = 0;  // degrees
};

struct Pose {
    std::map<std::string, BonePose> bones;
    Point head;  // centre of the head
};

class Skeleton {
public:
    // Resolves each bone's parent through its revolute joint; throws ContentError when a bone's
    // joint is not a revolute joint of the table between the bone and a bone before it.
    explicit Skeleton(const RigSource& source);

    // The rest pose, or the pose of `animation` at `frame` (linear between its keys).
    Pose pose(const Animation* animation, int frame) const;

    // A point `at` (0..1) along a bone of a pose; the head's centre for the head body.
    Point pointOn(const Pose& pose, const std::string& body, double at) const;
    bool hasBody(const std::string& body) const;
    const std::string& parentOf(const std::string& body) const { return parents_.at(body); }

private:
    const RigSource& source_;
    std::map<std::string, std::string> parents_;
};

}  // namespace content::rig
