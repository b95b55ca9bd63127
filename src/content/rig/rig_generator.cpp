/*
 * Builds the JSON symbols of a jointed figure from a RigSource: the rig itself, with its bodies,
 * joints, pins and followers, the limbs that its animations draw, the animations and the
 * recoloured bodies. Generator's constructor indexes the source's tables and settles two poses,
 * rest_ as the baseline for checks and placed_ for where the bodies stand. run() then checks the
 * tables against each other before it builds, because the builders look names up with at() and
 * follow pointers those checks have vouched for. Geometry comes from Skeleton::pose at a frame;
 * sampleFrames picks which frames become tweened keyframes. Broken rules end in a ContentError, so
 * no partial document is returned. The formatter at the end writes the result as text, with short
 * values on one line.
 */
#include "content/rig/rig_generator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <set>
#include <string_view>

#include "content/content_error.h"
#include "content/rig/skeleton.h"

namespace content::rig {

namespace {

using json = nlohmann::ordered_json;

// Coordinates, angles and body scales go into the document with two decimals. A value such as
// -0.004 rounds to negative zero, which compares equal to 0 and is replaced by plain 0, so the
// written text does not show a sign.
double round2(double value) {
    double rounded = std::round(value * 100) / 100;
    return rounded == 0 ? 0 : rounded;  // no "-0"
}

double round4(double value) { return std::round(value * 10000) / 10000; }

double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Keyframes are tweened linearly; between two of them a limb's placement (its start point and
// angle) and a pin's point move in a straight line while the pose track moves on arcs. Sample
// frames start `step` apart and are split until the tweened placements stay within this many
// pixels of the pose on every frame.
constexpr double kTweenTolerance = 0.2;

// Gives a at t = 0 and b at t = 1. t is not clamped; the callers keep it strictly between the two.
Point lerp(const Point& a, const Point& b, double t) { return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The plain body classes figures are built of: a box or a circle of one fill, and the hidden
// hole mark a head's symbol carries.
struct PlainBodyClass {
    // Compared whole and case-sensitively with the class a body has in the body table.
    std::string_view name;
    bool round;
    // Instance name of the hidden mark, or nullptr for a class that has none; dressedArt tests it
    // before it adds the element.
    const char* holeMark;
};
// Being listed here is what allows a body to be dressed. A class that is not in the table is
// placed under its own name even when the source paints the limb.
constexpr PlainBodyClass kPlainBodyClasses[] = {
    {"boxDynX", false, nullptr},
    {"boxDynXGray", false, nullptr},
    {"circleHead", true, "holeHB"},
    {"circleHeadGray", true, "holeHG"},
};

// The pointer leads into the constant table, so it stays valid for the whole run. nullptr means
// the class is not a plain one, which dressed() uses as a yes or no.
const PlainBodyClass* plainBodyClass(std::string_view className) {
    for (const auto& plain : kPlainBodyClasses)
        if (plain.name == className) return &plain;
    return nullptr;
}

// Holds the source by reference, and its maps and drawing_ point into the source's vectors. The
// source must therefore outlive the generator and must not change while it is in use.
class Generator {
public:
    // Fills the lookup tables, then settles placed_. Later steps depend on earlier ones: skeleton_
    // must exist before a pose is taken, classes_ before the pose sets are checked against it, and
    // drawing_ before placed_ can be read from the drawing.
    explicit Generator(const RigSource& source) : source_(source), skeleton_(source) {
        // The pose with no animation applied. It stays unchanged as the baseline of checkLimits
        // and checkPins, while placed_ starts as a copy and may be replaced below by a drawing's
        // pose.
        rest_ = skeleton_.pose(nullptr, 1);
        placed_ = rest_;
        for (const auto& body : source.bodies) {
            if (!classes_.emplace(body.instance, body.className).second)
                throw ContentError("bodies", "body \"" + body.instance + "\" is listed twice");
        }
        for (const auto& joint : source.joints) joints_[joint.instance] = &joint;
        // The address itself matters: tweensFaithfully compares it with the animation it is given
        // to tell the drawing from the others, so animations are passed on by reference and not
        // copied.
        for (const auto& animation : source.animations)
            if (animation.symbol == source.drawing) drawing_ = &animation;
        for (const auto& loose : source.loose) loose_[loose.body] = &loose;
        for (const auto& closing : source.closing) closing_[closing.joint] = &closing;
        if (!source.placedAs.animation.empty()) placeAsDrawn();
        // Leaving here also leaves setBodies_ empty, since the poses of sets are read from the
        // drawing.
        if (source.drawing.empty()) return;  // the bodies themselves are the figure
        if (!drawing_) throw ContentError("drawing", "no animation \"" + source.drawing + "\"");
        // The drawing's sample frames become the keyframe numbers of the rig's own pins and
        // followers layers, so the two timelines must have the same length.
        if (drawing_->frames != source.frames)
            throw ContentError("drawing", "the rig's " + std::to_string(source.frames) + " frames and its drawing's " +
                                              std::to_string(drawing_->frames) + " must run in step");
        // A placeAt of 0 keeps the bodies in the rest pose.
        if (source.placeAt > 0) placed_ = skeleton_.pose(drawing_, source.placeAt);
        // Each set needs its own copy of the whole skeleton in the body table. With the suffix
        // "2", a bone's body "arm" must have a partner "arm2", and setBodies_ then maps "arm2" to
        // "arm" and this set.
        for (const auto& set : source.sets) {
            for (const auto& body : skeletonBodies()) {
                if (!classes_.count(body + set.suffix))
                    throw ContentError("sets", "\"" + body + set.suffix + "\" of the set \"" + set.suffix +
                                                   "\" is not in the body table");
                setBodies_[body + set.suffix] = {body, &set};
            }
        }
    }

    // A rig that no drawing drives stands as one of its drawings does at a named frame.
    void placeAsDrawn() {
        // Runs from the constructor after skeleton_ is ready. It replaces placed_ and leaves rest_
        // alone, and it refuses a rig with a drawing because placeAt already decides the pose
        // there.
        const PlacedAs& placedAs = source_.placedAs;
        if (!source_.drawing.empty())
            throw ContentError("placedAs", "a rig with a drawing is placed by `placeAt`, a frame of its drawing");
        const Animation* animation = nullptr;
        for (const auto& candidate : source_.animations)
            if (candidate.symbol == placedAs.animation) animation = &candidate;
        if (!animation) throw ContentError("placedAs", "no animation \"" + placedAs.animation + "\"");
        if (placedAs.frame > animation->frames)
            throw ContentError("placedAs", "\"" + placedAs.animation + "\" has " + std::to_string(animation->frames) +
                                               " frames, not " + std::to_string(placedAs.frame));
        placed_ = skeleton_.pose(animation, placedAs.frame);
    }

    // Bones in source order, then the head. Attached and loose bodies are left out, so a pose set
    // does not have to repeat them.
    std::vector<std::string> skeletonBodies() const {
        std::vector<std::string> bodies;
        for (const auto& bone : source_.bones) bodies.push_back(bone.body);
        bodies.push_back(source_.head.body);
        return bodies;
    }

    // The frames to keyframe: every `step` and every pose key, more where a tween would stray
    // from the pose.
    std::vector<int> sampleFrames(const Animation& animation) const {
        // The set sorts the frames and drops duplicates, and starting with the last frame makes
        // sure the motion is keyed to its end. With 10 frames, a step of 4 and a pose key at 6, it
        // holds 1, 5, 6, 9 and 10. The step must be at least 1, or the loop below would not
        // advance.
        std::set<int> wanted{animation.frames};
        for (int frame = 1; frame <= animation.frames; frame += animation.step) wanted.insert(frame);
        for (const auto& key : animation.poses) wanted.insert(key.frame);  // where the motion turns
        std::vector<int> coarse(wanted.begin(), wanted.end());
        // The first frame is put in by hand because refine appends just the end of each span. That
        // way a frame shared by two neighbouring spans is listed once.
        std::vector<int> frames{coarse.front()};
        for (std::size_t i = 1; i < coarse.size(); ++i) refine(animation, coarse[i - 1], coarse[i], frames);
        return frames;
    }

    // Halves a span until its tween is close enough, and appends frames in ascending order. If 1
    // to 9 strays, it tries 1 to 5 and then 5 to 9. Neighbouring frames have nothing between them
    // to stray, which ends the recursion.
    void refine(const Animation& animation, int from, int to, std::vector<int>& frames) const {
        if (to - from > 1 && !tweensFaithfully(animation, from, to)) {
            int middle = (from + to) / 2;
            refine(animation, from, middle, frames);
            refine(animation, middle, to, frames);
            return;
        }
        frames.push_back(to);
    }

    // Replays the tween from one keyframe to the other and compares it with the real pose on each
    // frame in between. A single point beyond the tolerance is enough to reject the span.
    bool tweensFaithfully(const Animation& animation, int from, int to) const {
        Pose a = skeleton_.pose(&animation, from), b = skeleton_.pose(&animation, to);
        std::vector<std::pair<std::string, double>> points;  // followed points: pins and children
        // Pins and followers sit in the rig's own layers, which are keyed at the drawing's sample
        // frames. Their points therefore matter for the drawing and not for the other animations.
        if (&animation == drawing_) {
            for (const auto& joint : source_.joints)
                if (joint.type == "Mouse" && joint.tweened) points.emplace_back(joint.target1, pinAt(joint));
            for (const auto& child : source_.children)
                if (!child.follows.empty()) points.emplace_back(child.follows, child.at);
        }
        for (int frame = from + 1; frame < to; ++frame) {
            // The share of the span covered at this frame: from 1 to 5, frame 2 gives 0.25.
            double t = double(frame - from) / double(to - from);
            Pose pose = skeleton_.pose(&animation, frame);
            for (const auto& bone : source_.bones) {
                const BonePose &start = a.bones.at(bone.body), &end = b.bones.at(bone.body), &now = pose.bones.at(bone.body);
                Point origin = lerp(start.start, end.start, t);
                // The angle is interpolated as a plain number with no wrapping: 170 to 190 passes
                // through 180, but 170 to -170 would sweep back through 0.
                double angle = (start.angle + (end.angle - start.angle) * t) * std::numbers::pi / 180;
                // The tip is rebuilt from the tweened start and angle at full bone length.
                // Interpolating the two end points instead would shorten a turning limb, which the
                // rigid limb art does not do.
                Point tip{origin.x + bone.length * std::cos(angle), origin.y + bone.length * std::sin(angle)};
                // Checking both ends covers the whole limb: a point between them strays by a
                // weighted mean of the two errors, so by no more than the larger one.
                if (distance(origin, now.start) > kTweenTolerance || distance(tip, now.end) > kTweenTolerance) return false;
            }
            if (distance(lerp(a.head, b.head, t), pose.head) > kTweenTolerance) return false;
            for (const auto& [body, at] : points)
                if (distance(lerp(skeleton_.pointOn(a, body, at), skeleton_.pointOn(b, body, at), t),
                             skeleton_.pointOn(pose, body, at)) > kTweenTolerance)
                    return false;
        }
        return true;
    }

    // The order counts. checkBodies comes first because it proves that names exist in the body
    // table, which checkClosing and the builders then read with at(). checkLimits and checkPins
    // follow drawing_, so they run just when there is one.
    json run() {
        checkBodies();
        checkAnchors();
        checkClosing();
        if (drawing_) {
            checkLimits();
            checkPins();
        }
        // The trip through text makes a separate ordered_json copy, so the source stays untouched.
        // The assignments below use operator[], so a generated symbol replaces a source symbol of
        // the same name.
        json symbols = json::parse(source_.symbols.dump());
        symbols[source_.symbol] = rigSymbol();
        if (drawing_ || !source_.animations.empty()) {  // the limbs the animations draw
            // One limb symbol per bone serves all the animations, which place it by the same
            // limbSymbol name. The head has no Bone and is marked by the null pointer.
            for (const auto& bone : source_.bones) symbols[limbSymbol(bone.body)] = limbArt(bone.body, &bone);
            symbols[limbSymbol(source_.head.body)] = limbArt(source_.head.body, nullptr);
        }
        for (const auto& animation : source_.animations) symbols[animation.symbol] = drawnAnimation(animation);
        // The test here must match the one in placedSymbol: a body is placed under its dressed
        // name exactly when dressed() holds, and that symbol has to exist.
        for (const auto& body : source_.bodies)
            if (auto part = skeletonPartOf(body.instance); part && dressed(body.instance, *part))
                symbols[dressedSymbol(body.instance)] = dressedArt(body.instance, *part);
        return json{{"symbols", symbols}};
    }

private:
    // Definitions and placements both build their names through these helpers, so a change here
    // keeps them in step. With the prefix "Foo", the body "arm" gives "FooLimb_arm" and
    // "FooBody_arm".
    std::string limbSymbol(const std::string& body) const { return source_.prefix + "Limb_" + body; }
    std::string dressedSymbol(const std::string& body) const { return source_.prefix + "Body_" + body; }

    // The bone or head a body of the table stands for (a pose set's body stands for its
    // skeleton body); none for attached and loose bodies.
    std::optional<std::string> skeletonPartOf(const std::string& body) const {
        // The result is the name under which poses, paint and kit looks are keyed, not the
        // instance name. The copy "arm2" of a set with the suffix "2" gives "arm".
        auto inSet = setBodies_.find(body);
        const std::string& name = inSet == setBodies_.end() ? body : inSet->second.first;
        if (name == source_.head.body) return name;
        for (const auto& bone : source_.bones)
            if (bone.body == name) return name;
        return std::nullopt;
    }

    // A limb or head of a plain figure class that the drawing paints wears the same colour as a
    // ragdoll: the figure keeps its clothes and skin when it falls.
    bool dressed(const std::string& body, const std::string& part) const {
        // The class is looked up by the body but the paint by the skeleton part, so the bodies of
        // a pose set take their colours from the same paint entries as the skeleton's own. The
        // body must be in the table, since at() throws otherwise.
        return plainBodyClass(classes_.at(body)) && source_.paint.count(part);
    }

    std::string placedSymbol(const std::string& body, const std::string& part) const {
        return dressed(body, part) ? dressedSymbol(body) : classes_.at(body);
    }

    // The dressed symbol extends the body's class, so the body is the same body; its art fills
    // exactly the rectangle the class's art fills (the physics shape is measured from it) and it
    // keeps the hidden hole mark the class's own symbol carries.
    json dressedArt(const std::string& body, const std::string& part) const {
        // The pointer is followed without a test, so this may be called only for a body that
        // passes dressed(), as run() makes sure.
        const PlainBodyClass& plain = *plainBodyClass(classes_.at(body));
        const ArtSize& size = artOf(body, "bodies");
        // The art is centred on the origin: a box of 60 by 20 becomes the rectangle -30, -10, 60,
        // 20. A round class takes its radius from the width alone, so a width of 40 gives 20.
        json art = plain.round ? json{{"circle", {0, 0, round2(size.width / 2)}}, {"fill", colourOf(part)}}
                               : json{{"rect", {round2(-size.width / 2), round2(-size.height / 2), round2(size.width),
                                                round2(size.height)}},
                                      {"fill", colourOf(part)}};
        json elements = json::array({json{{"art", json::array({art})}}});
        if (source_.dressedByKit) {
            // The kit draws the part in its own frame (origin at the joint it hangs on, or at the
            // head's centre, in pixels), inside the rectangle: the body keeps its size.
            const bool deadFace = plain.round && part == source_.head.body && source_.ragdollIsDead;
            // The dead face is a separate look symbol, named with "Dead" at the end. limbArt uses
            // the plain name, so the animated head keeps its usual face.
            json look{{"symbol", lookSymbol(part) + (deadFace ? "Dead" : "")}};
            if (plain.round) {
                // This undoes the scale that bodyPlacements gives the head. With a head radius of
                // 10 and art 40 wide, the look is doubled here and the body is placed at 0.5, so
                // the kit's drawing ends up at its own size.
                look["scaleX"] = look["scaleY"] = round4(size.width / 2 / source_.head.radius);
            } else {
                // The kit draws from the joint along +x, while the body's art is centred, so the
                // look starts half a width to the left. For art of 60 by 20 and a bone of 30 by
                // 10, x is -30 and both scales are 2; the body is then placed at 0.5, which brings
                // the look back to bone size.
                const Bone& bone = boneOf(part);
                look["x"] = round2(-size.width / 2);
                look["scaleX"] = round4(size.width / bone.length);
                look["scaleY"] = round4(size.height / bone.width);
            }
            elements.push_back(look);
        }
        if (plain.holeMark) elements.push_back(json{{"symbol", "HoleMark"}, {"name", plain.holeMark}, {"visible", false}});
        return json{{"base", classes_.at(body)}, {"elements", elements}};
    }

    std::string lookSymbol(const std::string& part) const { return source_.prefix + "Look_" + part; }

    // Throws rather than returning nothing. A kit head whose class is a box also ends here,
    // because dressedArt fits box shapes to a bone.
    const Bone& boneOf(const std::string& part) const {
        for (const auto& bone : source_.bones)
            if (bone.body == part) return bone;
        throw ContentError("skeleton.bones", "\"" + part + "\" is not a bone");
    }

    // Sizes belong to the class, so bodies of one class share an entry. `place` is used just for
    // the error message and names the part of the source that needed the size.
    const ArtSize& artOf(const std::string& body, const std::string& place) const {
        const std::string& className = classes_.at(body);
        auto art = source_.bodyArt.find(className);
        if (art == source_.bodyArt.end())
            throw ContentError(place, "no art size for class \"" + className + "\" of \"" + body + "\" in bodyArt");
        return art->second;
    }

    // Proves that each body of the table has exactly one role: bone, head, attachment, loose body
    // or member of a pose set. bodyPlacements relies on this when it treats whatever is left at
    // its end as an attachment.
    void checkBodies() const {
        std::set<std::string> placed;
        auto place = [&](const std::string& body, const std::string& where) {
            if (!classes_.count(body)) throw ContentError(where, "\"" + body + "\" is not in the body table");
            if (!placed.insert(body).second) throw ContentError(where, "\"" + body + "\" is placed twice");
        };
        for (std::size_t i = 0; i < source_.bones.size(); ++i)
            place(source_.bones[i].body, "skeleton.bones[" + std::to_string(i) + "]");
        place(source_.head.body, "skeleton.head");
        if (!source_.head.joint.empty()) {
            auto joint = joints_.find(source_.head.joint);
            // Comparing the targets as sets lets the joint name its two bodies in either order. A
            // joint that names one body twice collapses to a single entry and does not match.
            if (joint == joints_.end() || joint->second->type != "Revolute" ||
                std::set<std::string>{joint->second->target1, joint->second->target2} !=
                    std::set<std::string>{source_.head.body, source_.head.on})
                throw ContentError("skeleton.head", "joint \"" + source_.head.joint + "\" is not a revolute joint of \"" +
                                                        source_.head.body + "\" and \"" + source_.head.on + "\"");
        }
        for (std::size_t i = 0; i < source_.attached.size(); ++i) {
            const auto& attachment = source_.attached[i];
            std::string where = "skeleton.attached[" + std::to_string(i) + "]";
            place(attachment.body, where);
            auto joint = joints_.find(attachment.joint);
            // An attachment's joint may be of any type here; what counts is that it joins these
            // two bodies. jointPlacements later decides which types it can place.
            if (joint == joints_.end() ||
                std::set<std::string>{joint->second->target1, joint->second->target2} !=
                    std::set<std::string>{attachment.body, attachment.on})
                throw ContentError(where, "joint \"" + attachment.joint + "\" does not join \"" + attachment.body +
                                              "\" and \"" + attachment.on + "\"");
            // The host must belong to the skeleton, because its pose gives the attachment its
            // point and angle. An attachment cannot hang on another attachment.
            if (!skeleton_.hasBody(attachment.on))
                throw ContentError(where, "\"" + attachment.on + "\" is not a bone or the head");
        }
        for (std::size_t i = 0; i < source_.loose.size(); ++i) {
            const LooseBody& loose = source_.loose[i];
            std::string where = "skeleton.loose[" + std::to_string(i) + "]";
            place(loose.body, where);
            // Called for its check alone: it throws when the class has no art size, which
            // loosePlace will need.
            artOf(loose.body, where);
            if (!loose.on.empty() && !skeleton_.hasBody(loose.on))
                throw ContentError(where, "\"" + loose.on + "\" is not a bone or the head");
            if (loose.joint.empty()) continue;
            auto joint = joints_.find(loose.joint);
            if (joint == joints_.end() || (joint->second->type != "Revolute" && joint->second->type != "Weld") ||
                std::set<std::string>{joint->second->target1, joint->second->target2} !=
                    std::set<std::string>{loose.body, loose.on})
                throw ContentError(where, "joint \"" + loose.joint + "\" is not a revolute joint or weld of \"" +
                                              loose.body + "\" and \"" + loose.on + "\"");
        }
        // Going through the same check rejects a set body that is also listed as a bone, an
        // attachment or a loose body.
        for (const auto& [body, unused] : setBodies_) place(body, "sets");
        for (const auto& body : source_.bodies)
            if (!placed.count(body.instance))
                throw ContentError("bodies", "\"" + body.instance + "\" has no bone, head or attachment and is not loose");
        std::set<std::string> drawn(source_.drawOrder.begin(), source_.drawOrder.end());
        std::set<std::string> expected{source_.head.body};
        for (const auto& bone : source_.bones) expected.insert(bone.body);
        // Comparing the sets finds missing and foreign names, and comparing the sizes finds
        // repeats: a list "arm", "arm", "head" makes a set of two names from three entries.
        if (drawn != expected || drawn.size() != source_.drawOrder.size())
            throw ContentError("drawOrder", "must list every bone and the head once");
    }

    // A revolute joint limits its second body's rotation relative to its first, counted from
    // the placed pose: every pose the drawing takes must lie within, or the ragdoll could not
    // follow it.
    void checkLimits() const {
        if (source_.dormant) return;  // asleep until woken: the drawing does not move them
        for (const auto& joint : source_.joints) {
            if (joint.type != "Revolute" || !joint.limited) continue;
            // The head has no entry among the bones' angles, so a joint that involves it is
            // skipped, as is one with an attached, loose or empty target.
            if (!rest_.bones.count(joint.target1) || !rest_.bones.count(joint.target2)) continue;
            // The zero of the joint's range is its relative angle in rest_. If the rest angles are
            // 10 and 40 degrees, that is 30; a frame with 10 and 85 turns the joint by 75 - 30 =
            // 45 degrees, about 0.785 rad, which must lie between lower and upper.
            double restRelative = rest_.bones.at(joint.target2).angle - rest_.bones.at(joint.target1).angle;
            for (int frame = 1; frame <= drawing_->frames; ++frame) {
                Pose pose = skeleton_.pose(drawing_, frame);
                double relative = pose.bones.at(joint.target2).angle - pose.bones.at(joint.target1).angle - restRelative;
                double radians = relative * std::numbers::pi / 180;
                // The small allowance lets a pose stand exactly on a limit despite rounding in the
                // conversion from degrees.
                if (radians < joint.lower - 1e-9 || radians > joint.upper + 1e-9)
                    throw ContentError("animations." + drawing_->symbol,
                                       "frame " + std::to_string(frame) + " turns joint \"" + joint.instance + "\" to " +
                                           std::to_string(radians) + " rad, outside its limits " +
                                           std::to_string(joint.lower) + " .. " + std::to_string(joint.upper));
            }
        }
    }

    // A revolute joint with one body, pinned where the source's pins put it on that body.
    static bool groundPin(const JointRow& joint) {
        // The body must be the first target, because pinPoint reads its place from target1.
        return joint.type == "Revolute" && !joint.target1.empty() && joint.target2.empty();
    }

    // Ropes and their locators stand only where an anchor puts them; a hand-placed pin needs a
    // body of the skeleton to stand on.
    void checkAnchors() const {
        // An anchor whose name matches no joint would have no effect, so it is reported. An empty
        // `on` is allowed and means a fixed point of the rig.
        for (const auto& [name, anchor] : source_.anchors) {
            if (!joints_.count(name)) throw ContentError("skeleton.anchors." + name, "not a joint of the joint table");
            if (!anchor.on.empty() && !skeleton_.hasBody(anchor.on))
                throw ContentError("skeleton.anchors." + name, "\"" + anchor.on + "\" is not a bone or the head");
        }
        for (const auto& joint : source_.joints)
            if ((joint.type == "Rope" || joint.type == "None") && !source_.anchors.count(joint.instance))
                throw ContentError("skeleton.anchors", "the " + joint.type + " joint \"" + joint.instance + "\" has no anchor");
    }

    // Where a loose body stands: its origin, turn and scale from its art to its placed size.
    struct LoosePlace {
        Point origin;
        double rotation = 0, scaleX = 1, scaleY = 1;
    };
    // Needs the body's art size, which checkBodies has established. The place depends on the pose
    // only if the body stands on a part of the skeleton.
    LoosePlace loosePlace(const LooseBody& loose, const Pose& pose) const {
        LoosePlace place;
        const ArtSize& art = artOf(loose.body, "skeleton.loose");
        // A width of 0 means the art keeps its own size. Art of 50 by 20 placed at 100 by 10 gets
        // scales of 2 and 0.5. The comma puts both assignments under the one condition.
        if (loose.width > 0) place.scaleX = loose.width / art.width, place.scaleY = loose.height / art.height;
        place.rotation = loose.rotation;
        if (loose.on.empty()) {
            place.origin = Point{loose.x, loose.y};
            return place;
        }
        // With a host, x and y are an offset from a point on it, measured along the rig's axes.
        // The host's angle is not added to the rotation either.
        Point base = skeleton_.pointOn(pose, loose.on, loose.at);
        place.origin = Point{base.x + loose.x, base.y + loose.y};
        return place;
    }

    // Turns a vector about the origin: (1, 0) turned by 90 degrees becomes (0, 1). A negative
    // angle undoes the turn, which liesOn uses.
    static Point turned(double x, double y, double degrees) {
        double a = degrees * std::numbers::pi / 180;
        return Point{x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
    }

    // An end on a loose body in the body's own art coordinates, or the point along a bone; empty
    // for an end that takes the other end's point.
    std::optional<Point> endPoint(const Pose& pose, const JointEnd& end) const {
        if (skeleton_.hasBody(end.on)) return skeleton_.pointOn(pose, end.on, end.at);
        if (!end.exact) return std::nullopt;
        // Loose bodies are read from placed_ and not from the given pose, since the drawing does
        // not move them. The lookup needs `on` to name a loose body, which checkClosing tests
        // beforehand.
        const LoosePlace place = loosePlace(*loose_.at(end.on), placed_);
        // Scale first, then turn, then move. With a scale of 2, a turn of 90 degrees and the
        // origin at (100, 50), the art point (10, 0) becomes (20, 0), then (0, 20), and ends at
        // (100, 70).
        Point offset = turned(end.x * place.scaleX, end.y * place.scaleY, place.rotation);
        return Point{place.origin.x + offset.x, place.origin.y + offset.y};
    }

    // Whether a point of the rig lies on a loose body's art rectangle.
    bool liesOn(const Point& point, const std::string& body) const {
        // Undoes endPoint's steps in reverse order: (100, 70) less the origin (100, 50) is (0,
        // 20), turned back by 90 degrees it is (20, 0), and divided by the scale of 2 it is the
        // art point (10, 0).
        const LoosePlace place = loosePlace(*loose_.at(body), placed_);
        Point local = turned(point.x - place.origin.x, point.y - place.origin.y, -place.rotation);
        const ArtSize& art = artOf(body, "skeleton.closing");
        // The slack keeps a point exactly on the edge from failing through rounding.
        return std::abs(local.x / place.scaleX) <= art.width / 2 + 1e-9 &&
               std::abs(local.y / place.scaleY) <= art.height / 2 + 1e-9;
    }

    // Where a closing joint stands in a pose; throws when its two ends do not meet there.
    Point closingPoint(const ClosingJoint& closing, const Pose& pose, const std::string& when) const {
        std::string where = "skeleton.closing." + closing.joint;
        auto first = endPoint(pose, closing.first), second = endPoint(pose, closing.second);
        // At least one end must yield a point of its own. When both do, the first one's is used,
        // and the second may differ by up to the closing tolerance.
        Point at = first ? *first : *second;
        if (first && second && distance(*first, *second) > kClosingTolerance)
            throw ContentError(where, when + "its ends on \"" + closing.first.on + "\" and \"" + closing.second.on +
                                          "\" lie " + std::to_string(distance(*first, *second)) + " px apart");
        // An end without an exact point took the other end's, so this is where it is shown that
        // the joint really touches that loose body.
        for (const JointEnd* end : {&closing.first, &closing.second})
            if (loose_.count(end->on) && !liesOn(at, end->on))
                throw ContentError(where, when + "the joint's point does not lie on \"" + end->on + "\"");
        return at;
    }

    // A closing joint joins its two ends' bodies, each placed by other means; it must meet both
    // where it stands, and on every frame of a drawing that moves them.
    void checkClosing() const {
        // Names are checked before positions, because closingPoint looks up joints' ends in the
        // tables without testing them again.
        for (const auto& closing : source_.closing) {
            std::string where = "skeleton.closing." + closing.joint;
            auto joint = joints_.find(closing.joint);
            if (joint == joints_.end() || joint->second->type != "Revolute")
                throw ContentError(where, "not a revolute joint of the joint table");
            if (std::set<std::string>{joint->second->target1, joint->second->target2} !=
                std::set<std::string>{closing.first.on, closing.second.on})
                throw ContentError(where, "the joint joins \"" + joint->second->target1 + "\" and \"" +
                                              joint->second->target2 + "\", not its ends' bodies");
            for (const JointEnd* end : {&closing.first, &closing.second})
                if (!skeleton_.hasBody(end->on) && !loose_.count(end->on))
                    throw ContentError(where, "\"" + end->on + "\" is not a bone, the head or a loose body");
            for (const JointEnd* end : {&closing.first, &closing.second})
                if (loose_.count(end->on) && end->exact) {
                    // The point is given in the art's own coordinates, centred and before scaling,
                    // so art 50 wide allows x from -25 to 25 whatever size the body is placed at.
                    const ArtSize& art = artOf(end->on, where);
                    if (std::abs(end->x) > art.width / 2 || std::abs(end->y) > art.height / 2)
                        throw ContentError(where, "the point on \"" + end->on + "\" lies outside its art");
                }
            // The placed pose is checked even for a rig without a drawing or a dormant one. The
            // loop below adds each frame of the drawing, not just the keyframes.
            closingPoint(closing, placed_, "");
            if (!drawing_ || source_.dormant) continue;
            for (int frame = 1; frame <= drawing_->frames; ++frame)
                closingPoint(closing, skeleton_.pose(drawing_, frame),
                             "frame " + std::to_string(frame) + " of \"" + drawing_->symbol + "\": ");
        }
    }

    Point anchorPoint(const Pose& pose, const JointAnchor& anchor) const {
        if (anchor.on.empty()) return Point{anchor.x, anchor.y};
        return skeleton_.pointOn(pose, anchor.on, anchor.at);
    }

    // tweensFaithfully, checkPins and the placements all take the value from here, so they speak
    // of the same point. A joint with no entry in the pins gets 0.5.
    double pinAt(const JointRow& joint) const {
        auto at = source_.pins.find(joint.instance);
        return at == source_.pins.end() ? 0.5 : at->second;
    }
    Point pinPoint(const Pose& pose, const JointRow& joint) const {
        return skeleton_.pointOn(pose, joint.target1, pinAt(joint));
    }

    // Bodies that the drawing moves must be held by an animated pin; a fixed pin must hold a
    // point that stays still, or it would pull against the animation.
    void checkPins() const {
        // Collected in a full pass first, since the frame loop below needs to know all the held
        // bodies before it judges the first one.
        std::set<std::string> heldByAnimatedPin;
        for (const auto& joint : source_.joints) {
            if (joint.type != "Mouse") continue;
            if (!skeleton_.hasBody(joint.target1))
                throw ContentError("joints", "pin \"" + joint.instance + "\" holds \"" + joint.target1 +
                                                 "\", which is not a bone or the head");
            if (joint.tweened) heldByAnimatedPin.insert(joint.target1);
        }
        for (const auto& [pin, unused] : source_.pins)
            if (!joints_.count(pin) || !(joints_.at(pin)->type == "Mouse" || groundPin(*joints_.at(pin))))
                throw ContentError("skeleton.pins." + pin, "not a Mouse joint or a revolute joint to the ground");
        std::set<std::string> carried(source_.carried.begin(), source_.carried.end());
        for (const auto& body : source_.carried)
            if (!skeleton_.hasBody(body)) throw ContentError("skeleton.carried", "\"" + body + "\" is not a bone");
        // Each frame is compared with the rest pose. Both ends of a bone must stay put for it to
        // count as still: one that swings about its start moves just its end.
        for (int frame = 1; frame <= drawing_->frames; ++frame) {
            Pose pose = skeleton_.pose(drawing_, frame);
            std::string when = "frame " + std::to_string(frame) + " of \"" + drawing_->symbol + "\"";
            for (const auto& bone : source_.bones) {
                bool moved = distance(pose.bones.at(bone.body).start, rest_.bones.at(bone.body).start) > kStillTolerance ||
                             distance(pose.bones.at(bone.body).end, rest_.bones.at(bone.body).end) > kStillTolerance;
                // A moving body passes if an animated pin holds it, if the source lists it as
                // carried, or if the whole rig is dormant.
                if (moved && !source_.dormant && !heldByAnimatedPin.count(bone.body) && !carried.count(bone.body))
                    throw ContentError("animations", when + " moves \"" + bone.body + "\", which no animated pin holds");
            }
            if (distance(pose.head, rest_.head) > kStillTolerance && !source_.dormant &&
                !heldByAnimatedPin.count(source_.head.body) && !carried.count(source_.head.body))
                throw ContentError("animations", when + " moves the head, which no animated pin holds");
            // A fixed pin limits one point and not the body, so a limb may turn about the place
            // where it is pinned. Unlike the tests above, this one also applies to a dormant rig.
            for (const auto& joint : source_.joints) {
                if (joint.type != "Mouse" || joint.tweened) continue;
                if (distance(pinPoint(pose, joint), pinPoint(rest_, joint)) > kStillTolerance)
                    throw ContentError("skeleton.pins", when + " moves the point that the fixed pin \"" + joint.instance +
                                                            "\" holds");
            }
        }
    }

    // The rotation is left out when it rounds to zero, since an element without one stands
    // unturned. Values are rounded here, so two placements compare equal when they would be
    // written the same.
    static json placement(const std::string& symbol, const std::string& name, const Point& at, double rotation) {
        json element{{"symbol", symbol}, {"name", name}, {"x", round2(at.x)}, {"y", round2(at.y)}};
        if (round2(rotation) != 0) element["rotation"] = round2(rotation);
        return element;
    }

    // The bodies of the table: the loose ones (`loose` true), drawn behind the figure, or the others.
    json bodyPlacements(bool loose) const {
        // Called twice by rigSymbol, once per kind, so that the loose bodies get a layer of their
        // own.
        json elements = json::array();
        for (const auto& body : source_.bodies) {
            const std::string& instance = body.instance;
            if (loose_.count(instance) != (loose ? 1u : 0u)) continue;
            const std::string& className = body.className;
            // A body of a pose set takes its skeleton body's place in the set's pose.
            auto inSet = setBodies_.find(instance);
            const std::string& name = inSet == setBodies_.end() ? instance : inSet->second.first;
            // Kept in a local variable so that the reference below has something to point at for
            // the whole pass. A set's pose is read at its own placeAt frame, and the skeleton's
            // own bodies use placed_.
            const Pose setPose = inSet == setBodies_.end() ? Pose{} : skeleton_.pose(drawing_, inSet->second.second->placeAt);
            const Pose& pose = inSet == setBodies_.end() ? placed_ : setPose;
            if (name == source_.head.body) {
                const ArtSize& art = artOf(instance, "skeleton.head");
                json element = placement(placedSymbol(instance, name), instance, pose.head, headTurn(pose));
                // Fits the art to the head's diameter: a radius of 10 and art 40 wide give 0.5.
                // One scale serves both axes, so the circle stays a circle.
                element["scaleX"] = element["scaleY"] = round2(2 * source_.head.radius / art.width);
                elements.push_back(element);
            } else if (pose.bones.count(name)) {
                const BonePose& bone = pose.bones.at(name);
                const Bone* shape = nullptr;
                for (const auto& candidate : source_.bones)
                    if (candidate.body == name) shape = &candidate;
                const ArtSize& art = artOf(instance, "skeleton.bones");
                // A body's art is centred on its origin, so it stands at the middle of the bone.
                // The limb symbols of the drawing start at the joint instead and are placed at the
                // bone's start.
                Point middle{(bone.start.x + bone.end.x) / 2, (bone.start.y + bone.end.y) / 2};
                json element = placement(placedSymbol(instance, name), instance, middle, bone.angle);
                element["scaleX"] = round2(shape->length / art.width);
                element["scaleY"] = round2(shape->width / art.height);
                elements.push_back(element);
            } else if (auto loose = loose_.find(name); loose != loose_.end()) {
                const LoosePlace place = loosePlace(*loose->second, pose);
                json element = placement(className, instance, place.origin, place.rotation);
                if (loose->second->width > 0) {
                    element["scaleX"] = round2(place.scaleX);
                    element["scaleY"] = round2(place.scaleY);
                }
                elements.push_back(element);
            } else {
                // checkBodies has shown that a body reaching this point is an attachment. It takes
                // the angle of the part it sits on, or 0 on the head.
                for (const auto& attachment : source_.attached)
                    if (attachment.body == name)
                        elements.push_back(placement(className, instance, skeleton_.pointOn(pose, attachment.on, attachment.at),
                                                     angleOf(pose, attachment.on)));
            }
        }
        return elements;
    }

    // Where a revolute joint of a pose set joins its two bodies: the start of the one that hangs
    // on the other, or the neck.
    Point setJointPoint(const JointRow& joint) const {
        // Both targets must be bodies of the same set, which is tested by comparing the pointers
        // to it. Bodies of two sets stand in different poses and have no common joint point.
        auto first = setBodies_.find(joint.target1), second = setBodies_.find(joint.target2);
        if (first == setBodies_.end() || second == setBodies_.end() || first->second.second != second->second.second)
            throw ContentError("joints", "revolute joint \"" + joint.instance + "\" does not join two bodies of one set");
        const std::string &a = first->second.first, &b = second->second.first;
        Pose pose = skeleton_.pose(drawing_, first->second.second->placeAt);
        // The head and the first bone are ruled out before parentOf is asked: the head sits on its
        // bone by other fields, and the first bone hangs on no other.
        auto hangsOn = [&](const std::string& child, const std::string& parent) {
            return child != source_.head.body && !source_.bones.empty() && child != source_.bones.front().body &&
                   skeleton_.parentOf(child) == parent;
        };
        if ((a == source_.head.body && b == source_.head.on) || (b == source_.head.body && a == source_.head.on))
            return pose.bones.at(source_.head.on).end;
        if (hangsOn(b, a)) return pose.bones.at(b).start;
        if (hangsOn(a, b)) return pose.bones.at(a).start;
        throw ContentError("joints", "revolute joint \"" + joint.instance + "\" joins \"" + joint.target1 + "\" and \"" +
                                         joint.target2 + "\", which the skeleton does not join");
    }

    // The head is drawn turned so that its crown points away from the neck (the end of the bone
    // it sits on): upright over a neck bone that points up, lying on one that lies, tipped where a
    // pose moves the head off the bone's line. Its body is a circle, so the turn changes only how
    // the face is drawn; the points on the head (anchors, followers, props) keep the unturned frame.
    double headTurn(const Pose& pose) const {
        // Up is -y, so a neck bone that points up has an angle of -90. With the head straight
        // above it, atan2 also gives -90, and adding 90 leaves the head unturned.
        const BonePose& neck = pose.bones.at(source_.head.on);
        const double dx = pose.head.x - neck.end.x, dy = pose.head.y - neck.end.y;
        // A head that sits right on the end of its bone gives no direction to measure, so the
        // bone's own angle decides.
        if (std::hypot(dx, dy) < 1e-6) return neck.angle + 90;
        // Keep the turn within half a turn of the bone's, so a tween between keys never spins it.
        double turn = std::atan2(dy, dx) * 180 / std::numbers::pi + 90;
        while (turn - (neck.angle + 90) > 180) turn -= 360;
        while (turn - (neck.angle + 90) < -180) turn += 360;
        return turn;
    }

    static double angleOf(const Pose& pose, const std::string& body) {
        auto bone = pose.bones.find(body);
        return bone == pose.bones.end() ? 0 : bone->second.angle;  // the head is drawn unturned
    }

    // Where a joint stands: a pose set's own place, its anchor where the source gives one, a
    // ground pin's point, else the place its bone or attachment defines.
    json jointPlacements() const {
        const Pose& pose = placed_;
        json elements = json::array();
        for (const auto& joint : source_.joints) {
            // These three lookups find which part of the skeleton names this joint. A null pointer
            // means none does, and the cases below test for it.
            const Bone* child = nullptr;
            for (const auto& bone : source_.bones)
                if (!bone.joint.empty() && bone.joint == joint.instance) child = &bone;
            const Attachment* attachment = nullptr;
            for (const auto& candidate : source_.attached)
                if (candidate.joint == joint.instance) attachment = &candidate;
            const LooseBody* holdsLoose = nullptr;
            for (const auto& loose : source_.loose)
                if (!loose.joint.empty() && loose.joint == joint.instance) holdsLoose = &loose;
            // The order of the cases is the order of precedence. Explicit places such as closing
            // joints, loose bodies, sets and anchors come before the places derived from the
            // joint's type, so an anchored revolute joint stands at its anchor and not at its
            // bone's start.
            if (auto closing = closing_.find(joint.instance); closing != closing_.end()) {
                elements.push_back(placement("Joint1", joint.instance, closingPoint(*closing->second, pose, ""), 0));
            } else if (holdsLoose) {
                elements.push_back(
                    placement("Joint1", joint.instance, skeleton_.pointOn(pose, holdsLoose->on, holdsLoose->at), 0));
            } else if (setBodies_.count(joint.target1) || setBodies_.count(joint.target2)) {
                if (joint.type != "Revolute")
                    throw ContentError("joints", "joint \"" + joint.instance + "\" of a pose set is not a revolute joint");
                elements.push_back(placement("Joint1", joint.instance, setJointPoint(joint), 0));
            } else if (auto anchor = source_.anchors.find(joint.instance); anchor != source_.anchors.end()) {
                elements.push_back(placement("Joint1", joint.instance, anchorPoint(pose, anchor->second), 0));
            } else if (child && joint.type == "Revolute" && joint.target1.empty() != joint.target2.empty()) {
                // One target left empty: the joint pins its bone to the ground where the bone hangs.
                elements.push_back(placement("Joint1", joint.instance, pose.bones.at(child->body).start, 0));
            } else if (groundPin(joint)) {
                // A ground pin that is no bone's own joint gets here, and stands at the point its
                // pins entry gives on target1.
                elements.push_back(placement("Joint1", joint.instance, pinPoint(pose, joint), 0));
            } else if (joint.type == "Weld" && child) {
                elements.push_back(placement("Joint1", joint.instance, pose.bones.at(child->body).start, 0));
            } else if (joint.type == "Revolute" && attachment) {
                elements.push_back(
                    placement("Joint1", joint.instance, skeleton_.pointOn(pose, attachment->on, attachment->at), 0));
            } else if (joint.type == "Mouse") {
                // Animated pins are not placed here: with a drawing, rigSymbol puts them in the
                // "pins" layer, where they have keyframes of their own.
                if (!joint.tweened) elements.push_back(placement("Joint1", joint.instance, pinPoint(pose, joint), 0));
            } else if (joint.type == "Revolute") {
                // Tested before `child`, because the neck belongs to the head and no bone need
                // name it as its joint.
                if (joint.instance == source_.head.joint) {  // the neck, where the head sits on its bone
                    elements.push_back(placement("Joint1", joint.instance, pose.bones.at(source_.head.on).end, 0));
                    continue;
                }
                if (!child) throw ContentError("joints", "no bone hangs on revolute joint \"" + joint.instance + "\"");
                elements.push_back(placement("Joint1", joint.instance, pose.bones.at(child->body).start, 0));
            } else if (joint.type == "Weld") {
                if (!attachment) throw ContentError("joints", "no attachment uses weld \"" + joint.instance + "\"");
                elements.push_back(
                    placement("Joint1", joint.instance, skeleton_.pointOn(pose, attachment->on, attachment->at), 0));
            } else {
                throw ContentError("joints", "joint \"" + joint.instance + "\" of type \"" + joint.type +
                                                 "\" is not one the generator places");
            }
        }
        return elements;
    }

    // Keyframes at the drawing's sample frames; each element tweens to the next keyframe.
    json sampledLayer(const std::string& layerName, const std::vector<int>& frames, const Animation* animation,
                      const std::function<json(const Pose&)>& elementsAt) const {
        // A tween leads to the same instance on the next keyframe, so elementsAt must give the
        // same names for each pose. The last keyframe has nothing to move to and gets no tween.
        json keyframes = json::array();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            json elements = elementsAt(skeleton_.pose(animation, frames[i]));
            if (i + 1 < frames.size())
                for (auto& element : elements) element["tween"] = true;
            keyframes.push_back(json{{"frame", frames[i]}, {"elements", elements}});
        }
        return json{{"name", layerName}, {"keyframes", keyframes}};
    }

    json rigSymbol() const {
        json still = json::array(), followers = json::array();
        for (const auto& child : source_.children) {
            if (child.follows.empty()) {
                json element{{"symbol", child.symbol}, {"name", child.name}};
                if (!child.visible) element["visible"] = false;
                still.push_back(element);
            } else if (!skeleton_.hasBody(child.follows)) {
                throw ContentError("children", "\"" + child.name + "\" follows \"" + child.follows +
                                                   "\", which is not a bone or the head");
            }
        }
        // Layers are listed back to front: loose bodies lie behind the child symbols that follow
        // nothing, which lie behind the bodies, joints, pins and followers.
        json layers = json::array();
        if (!loose_.empty())
            layers.push_back(json{{"name", "loose"}, {"keyframes", json::array({json{{"frame", 1}, {"elements", bodyPlacements(true)}}})}});
        layers.push_back(json{{"name", "drawing"}, {"keyframes", json::array({json{{"frame", 1}, {"elements", still}}})}});
        layers.push_back(json{{"name", "bodies"}, {"keyframes", json::array({json{{"frame", 1}, {"elements", bodyPlacements(false)}}})}});
        layers.push_back(json{{"name", "joints"}, {"keyframes", json::array({json{{"frame", 1}, {"elements", jointPlacements()}}})}});
        // Safe to index the bones here, because the loop above has thrown for a child that follows
        // something outside the skeleton. The head has no angle among the bones and counts as
        // unturned.
        auto followersAt = [&](const Pose& pose) {
            json elements = json::array();
            for (const auto& child : source_.children) {
                if (child.follows.empty()) continue;
                double rotation = child.follows == source_.head.body ? 0 : pose.bones.at(child.follows).angle;
                json element = placement(child.symbol, child.name, skeleton_.pointOn(pose, child.follows, child.at), rotation);
                if (!child.visible) element["visible"] = false;
                elements.push_back(element);
            }
            return elements;
        };
        // Captures `layers` by reference, so it must be called after the last layer has been
        // added, as both return paths do.
        auto symbol = [&]() {
            json rig{{"frames", source_.frames}};
            if (!source_.labels.empty()) rig["labels"] = source_.labels;
            rig["layers"] = layers;
            return rig;
        };
        if (!drawing_) {
            // Nothing moves the figure: followers stand where the bodies are placed.
            json still = followersAt(placed_);
            if (!still.empty())
                layers.push_back(json{{"name", "followers"}, {"keyframes", json::array({json{{"frame", 1}, {"elements", still}}})}});
            return symbol();
        }
        // Pins and followers share one list of frames, which tweensFaithfully has tested against
        // the points of both.
        auto frames = sampleFrames(*drawing_);
        layers.push_back(sampledLayer("pins", frames, drawing_, [&](const Pose& pose) {
            json elements = json::array();
            for (const auto& joint : source_.joints)
                if (joint.type == "Mouse" && joint.tweened)
                    elements.push_back(placement("Joint1", joint.instance, pinPoint(pose, joint), 0));
            return elements;
        }));
        layers.push_back(sampledLayer("followers", frames, drawing_, followersAt));
        return symbol();
    }

    // An unpainted part is drawn grey. The paint holds a colour's name, and at() throws when the
    // source's colours do not define it.
    std::string colourOf(const std::string& body) const {
        auto paint = source_.paint.find(body);
        return paint == source_.paint.end() ? "#888888" : source_.colors.at(paint->second);
    }

    // Limb art extends along +x from the joint it hangs on, with round ends over the joints.
    json limbArt(const std::string& body, const Bone* bone) const {
        json art;
        if (bone) {
            double w = bone->width;
            // For a bone of length 30 and width 10 this gives -5, -5, 40, 10 with a corner radius
            // of 5. The round ends are then centred on the joints at (0, 0) and (30, 0).
            art = json{{"roundRect", {round2(-w / 2), round2(-w / 2), round2(bone->length + w), round2(w), round2(w / 2)}},
                       {"fill", colourOf(body)}};
        } else {
            art = json{{"circle", {0, 0, round2(source_.head.radius)}}, {"fill", colourOf(body)}};
        }
        json elements = json::array({json{{"art", json::array({art})}}});
        // The look needs no scale here, unlike in dressedArt: the kit draws in the limb's own
        // frame and size. It is added last, so it covers the plain shape.
        if (source_.dressedByKit) elements.push_back(json{{"symbol", lookSymbol(body)}});
        return json{{"base", "Sprite"}, {"elements", elements}};
    }

    // Gives each visible body a layer in the source's draw order, then puts the props around them.
    // A body listed as hidden in this animation gets no layer.
    json drawnAnimation(const Animation& animation) const {
        auto frames = sampleFrames(animation);
        json layers = json::array();
        for (const auto& body : source_.drawOrder) {
            if (std::find(animation.hidden.begin(), animation.hidden.end(), body) != animation.hidden.end()) continue;
            auto elementAt = [&](const Pose& pose) {
                if (body == source_.head.body)
                    return json::array({placement(limbSymbol(body), body, pose.head, headTurn(pose))});
                const BonePose& bone = pose.bones.at(body);
                return json::array({placement(limbSymbol(body), body, bone.start, bone.angle)});
            };
            // Compares the rounded placements at the sample frames, so movement too small to show
            // in two decimals counts as still. A still body needs one keyframe instead of a
            // tweened row.
            bool still = true;
            json first = elementAt(skeleton_.pose(&animation, frames.front()));
            for (int frame : frames) still = still && elementAt(skeleton_.pose(&animation, frame)) == first;
            if (still)
                layers.push_back(json{{"name", body}, {"keyframes", json::array({json{{"frame", 1}, {"elements", first}}})}});
            else
                layers.push_back(sampledLayer(body, frames, &animation, elementAt));
        }
        // Props marked `behind` are gathered separately, while the others are added after the
        // bodies. Appending the body layers to `behind` then gives the order: props behind,
        // bodies, props in front.
        json behind = json::array();
        for (const auto& prop : animation.props)
            (prop.behind ? behind : layers).push_back(propLayer(animation, prop, frames));
        for (auto& layer : layers) behind.push_back(std::move(layer));
        layers = std::move(behind);
        json drawn{{"frames", animation.frames}};
        if (!animation.labels.empty()) drawn["labels"] = animation.labels;
        drawn["layers"] = layers;
        return drawn;
    }

    // A prop shows from its first frame to its last, following its bone point in between.
    json propLayer(const Animation& animation, const Prop& prop, const std::vector<int>& samples) const {
        if (!skeleton_.hasBody(prop.follows))
            throw ContentError("animations." + animation.symbol + ".props",
                               "\"" + prop.name + "\" follows \"" + prop.follows + "\", which is not a bone or the head");
        // The prop's own ends are keyed even when no sample falls on them. A prop from 4 to 12
        // with samples at 1, 5, 9 and 13 gets the frames 4, 5, 9 and 12.
        std::set<int> shown{prop.from, prop.to};
        for (int frame : samples)
            if (frame >= prop.from && frame <= prop.to) shown.insert(frame);
        json keyframes = json::array();
        // An empty keyframe keeps the prop off the stage before its first frame. The one after its
        // last frame takes it away again, since a keyframe otherwise holds until the next.
        if (prop.from > 1) keyframes.push_back(json{{"frame", 1}, {"elements", json::array()}});
        std::vector<json> placed;
        for (int frame : shown) placed.push_back(propAt(animation, prop, frame));
        // `placed` has at least one entry, because `shown` starts with the prop's ends. If all the
        // placements agree, one keyframe is enough.
        if (std::all_of(placed.begin(), placed.end(), [&](const json& e) { return e == placed.front(); })) {
            keyframes.push_back(json{{"frame", prop.from}, {"elements", json::array({placed.front()})}});
        } else {
            std::size_t i = 0;
            for (int frame : shown) {
                json element = placed[i++];
                // The index has already moved on, so the test asks whether another keyframe
                // follows. The last one is left without a tween and so does not move towards the
                // empty keyframe.
                if (i < placed.size()) element["tween"] = true;
                keyframes.push_back(json{{"frame", frame}, {"elements", json::array({element})}});
            }
        }
        if (prop.to < animation.frames) keyframes.push_back(json{{"frame", prop.to + 1}, {"elements", json::array()}});
        return json{{"name", prop.name}, {"keyframes", keyframes}};
    }

    json propAt(const Animation& animation, const Prop& prop, int frame) const {
        {
            Pose pose = skeleton_.pose(&animation, frame);
            bool onHead = prop.follows == source_.head.body;
            // A prop that does not turn, or sits on the head, keeps an angle of 0, and its offset
            // then runs along the rig's axes. Otherwise the offset turns with the bone: at 90
            // degrees, dx = 10 moves the prop by (0, 10).
            double angle = onHead || !prop.turns ? 0 : pose.bones.at(prop.follows).angle;
            double radians = angle * std::numbers::pi / 180;
            Point at = skeleton_.pointOn(pose, prop.follows, prop.at);
            at.x += prop.dx * std::cos(radians) - prop.dy * std::sin(radians);
            at.y += prop.dx * std::sin(radians) + prop.dy * std::cos(radians);
            return placement(prop.symbol, prop.name, at, angle);
        }
    }

    const RigSource& source_;
    Skeleton skeleton_;
    // The pose without an animation, which joint limits and movement are measured from.
    Pose rest_;
    // Body instance to class name, holding the whole body table. Membership here is the test for
    // whether a body exists.
    std::map<std::string, std::string> classes_;
    std::map<std::string, const JointRow*> joints_;
    // Null when no drawing drives the figure; the pins layer and the checks over the drawing's
    // frames depend on it.
    const Animation* drawing_ = nullptr;
    Pose placed_;  // where the skeleton's own bodies stand
    std::map<std::string, std::pair<std::string, const PoseSet*>> setBodies_;  // body -> skeleton body, set
    std::map<std::string, const LooseBody*> loose_;
    std::map<std::string, const ClosingJoint*> closing_;
};

// Writes a value on one line if the text and its indentation fit in 150 characters, and otherwise
// opens it and tries again for each child, two spaces deeper. At an indentation of 4, a text of
// 146 characters stays whole and one of 147 is split. The length of a key in front is not counted.
void format(const json& value, int indent, std::string& out) {
    std::string flat = value.dump();
    if (flat.size() + static_cast<std::size_t>(indent) <= 150 || !value.is_structured()) {
        out += flat;
        return;
    }
    std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t index = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++index) {
        out += pad;
        // Dumping the key as a JSON string adds the quotes and escapes. An array's iterator has no
        // key and would throw, hence the test.
        if (object) out += json(it.key()).dump() + ": ";
        format(it.value(), indent + 2, out);
        // JSON allows no comma after the last item, so the position is compared with the size.
        out += index + 1 < value.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ') + (object ? "}" : "]");
}

}  // namespace

// The temporary generator refers to the source just for the length of this call, and the returned
// document shares nothing with it. A ContentError from the constructor or from run() passes
// through to the caller.
nlohmann::ordered_json generateRig(const RigSource& source) { return Generator(source).run(); }

// Starts at the left margin and ends the text with a newline. The same document gives the same
// text, as the keys keep the order in which they were added.
std::string formatGenerated(const nlohmann::ordered_json& document) {
    std::string out;
    format(document, 0, out);
    return out + "\n";
}

}  // namespace content::rig
