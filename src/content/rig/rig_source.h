#pragma once
// The source of a generated rig: the binding tables of its bodies and joints as the rig class
// applies them, and what is left to content: one skeleton (bone lengths, widths and rest
// angles), pin points, colours and the pose tracks of its drawn animations.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content::rig {

struct BodyRow {
    std::string instance;
    std::string className;
};

struct JointRow {
    std::string instance;
    std::string type;  // "Revolute", "Mouse", "Weld", ...
    std::string target1, target2;
    bool limited = false;
    double lower = 0, upper = 0;  // radians
    bool tweened = false;
};

struct Bone {
    std::string body;
    std::string joint;   // the revolute joint to its parent ("" for the root)
    std::string parent;  // given when the joint names no bodies (it finds them under its clip)
    double at = 1;       // where on the parent it starts, 0 (start) .. 1 (end)
    double startX = 0, startY = 0;  // the root's start
    double angle = 0;    // rest direction in degrees, 0 = +x, 90 = down
    double length = 0, width = 0;
};

struct Head {
    std::string body;
    std::string on;  // the bone whose end it sits above
    double radius = 0, gap = 0;
    std::string joint;  // a revolute joint to `on` at the neck ("" when pins hold the head)
};

// A body fixed to a bone or the head by a joint (a weld, or a revolute joint it hangs on), at a
// point along it (the head's centre for the head).
struct Attachment {
    std::string body, on, joint;
    double at = 1;
};

struct PoseKey {
    int frame = 1;
    std::map<std::string, double> angles;  // absolute degrees of the bones it moves
    double rootX = 0, rootY = 0;           // offset of the root bone
    double headX = 0, headY = 0;           // offset of the head from its rest place
};

// A plain symbol an animation draws with a bone point (or the head) over a stretch of frames: a
// phone in a hand, a ring over a pocket. `turns`: turned with its bone.
struct Prop {
    std::string name, symbol, follows;
    double at = 1;
    double dx = 0, dy = 0;  // offset from the point, in the bone's frame when it turns
    int from = 1, to = 0;   // frames it shows (to 0: to the end)
    bool turns = true;
    bool behind = false;  // drawn behind the figure
};

struct Animation {
    std::string symbol;
    int frames = 1;
    int step = 4;  // frames between generated keyframes
    std::vector<PoseKey> poses;
    std::vector<std::string> hidden;  // bodies this animation does not draw (a tool let go of)
    std::vector<Prop> props;
    std::map<std::string, int> labels;
};

// A plain child of the rig; `follows` makes it keyframed with a bone point (or the head).
struct Child {
    std::string name, symbol, follows;
    double at = 1;
    bool visible = true;
};

// Where a joint clip stands when the skeleton does not place it: a point along a body (a pin, a
// rope's locator) or a fixed point of the rig (a rope's upper end, over no body).
struct JointAnchor {
    std::string on;  // a bone or the head; empty for a fixed point
    double at = 0.5;
    double x = 0, y = 0;
};

// A second ragdoll of the same figure in another pose: the bodies and revolute joints of the
// table named like the skeleton's with `suffix`, placed as the drawing stands at `placeAt`.
struct PoseSet {
    std::string suffix;
    int placeAt = 1;
};

struct ArtSize {
    double width = 0, height = 0;
};

// A body that is no limb (a motorcycle, a case): drawn by its own class's art, placed where the
// source says: at a fixed point of the rig, or at a point along a bone or the head (`on`, `at`),
// moved by `offset`; `joint` names the revolute joint or weld that holds it there, if any.
struct LooseBody {
    std::string body;
    std::string on;
    double at = 1;
    double x = 0, y = 0;  // the fixed point, or the offset from the point on `on`
    double rotation = 0;  // degrees
    double width = 0, height = 0;  // the placed size; 0: the art's own
    std::string joint;
};

// One end of a closing joint: a point along a bone or the head, or a point of a loose body in its
// own art coordinates; `exact` false on a loose body: wherever the other end lies on it.
struct JointEnd {
    std::string on;
    double at = 0.5;
    double x = 0, y = 0;
    bool exact = true;
};

// A revolute joint between two bodies placed by other means (a second hand on a handlebar, two
// hands on one tool): both of its ends must meet where the joint stands.
struct ClosingJoint {
    std::string joint;
    JointEnd first, second;
};

// The drawing frame whose pose places the bodies of a rig that no drawing drives.
struct PlacedAs {
    std::string animation;
    int frame = 1;
};

struct RigSource {
    std::string symbol;
    std::string prefix;  // of generated limb symbols
    int frames = 1;
    std::map<std::string, ArtSize> bodyArt;  // content rectangle of each body class's art
    std::vector<BodyRow> bodies;
    std::vector<JointRow> joints;
    std::vector<Bone> bones;  // root first
    Head head;
    std::vector<Attachment> attached;
    std::vector<LooseBody> loose;
    std::vector<ClosingJoint> closing;
    std::map<std::string, double> pins;  // Mouse joint, or a revolute joint to the ground -> point along its body (default 0.5)
    std::map<std::string, JointAnchor> anchors;  // pins, locators, ropes and bone-less revolute joints placed by hand
    std::vector<std::string> carried;    // bodies the drawing moves that revolute joints carry between pinned ones
    // Dormant bodies (inactive and asleep until the level wakes them) do not follow the drawing:
    // it may move them freely and turn their joints beyond the limits.
    bool dormant = false;
    int placeAt = 0;               // the drawing's frame at which the bodies are placed (0: the rest pose)
    std::vector<PoseSet> sets;
    PlacedAs placedAs;  // animation empty: the rest pose (or the drawing's `placeAt`)
    std::map<std::string, int> labels;  // frame labels of the rig's timeline
    std::map<std::string, std::string> colors;
    std::map<std::string, std::string> paint;  // body -> colour name
    std::vector<std::string> drawOrder;        // back to front
    std::vector<Animation> animations;
    std::string drawing;  // the animation the rig's pins follow; empty: the bodies are the figure
    std::vector<Child> children;
    nlohmann::json symbols = nlohmann::json::object();  // plain symbols copied into the output
    // The source describes the person (`look`): every limb and head, drawn and as a body, also
    // places the figure kit's art of that part, `<prefix>Look_<part>`, in the part's own frame.
    bool dressedByKit = false;
    // The ragdoll takes over only when the figure is killed: its head wears the kit's dead face
    // (`PREFIXLook_HEADDead`), the drawing the living one.
    bool ragdollIsDead = false;
};

// Throws ContentError naming the place in the source.
RigSource parseRigSource(const nlohmann::json& document);

}  // namespace content::rig
