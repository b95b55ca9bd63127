/*
 * Turns the JSON description of a rig into a RigSource, refusing unknown keys, bad names and
 * out-of-range numbers at the node where they stand. parseRigSource walks the document once, and
 * the small parsers above it each fill one nested struct from one node. Later reads depend on
 * earlier ones: the rig's frame count bounds its labels and placements, and the colour table must
 * be filled before the paint entries are checked against it. References between bones, joints and
 * parents are not resolved here; the Skeleton constructor does that from the finished struct.
 */
#include "content/rig/rig_source.h"

#include "content/json_node.h"
#include "content/package_parser.h"

namespace content::rig {

namespace {

// Reads at most 128 characters and insists on a valid instance name. The check covers string
// values only; names that arrive as object keys, such as those under `closing`, have to be tested
// where they are read.
std::string name(const JsonNode& node) {
    std::string text = node.string(128);
    if (!isInstanceName(text)) node.fail("\"" + text + "\" is not a valid instance name");
    return text;
}

Bone parseBone(const JsonNode& node, bool root) {
    node.allowOnly({"body", "joint", "parent", "at", "start", "angle", "length", "width"});
    Bone bone;
    bone.body = name(node.at("body"));
    // The root takes a fixed start and leaves `joint` empty, and that empty joint is how
    // Skeleton::pose tells the root from the bones that start on a parent.
    if (root) {
        auto start = node.at("start").numbers(2, 2);
        bone.startX = start[0];
        bone.startY = start[1];
    } else {
        bone.joint = name(node.at("joint"));
        // Needed only when the joint's row does not name both bodies; otherwise the parent follows
        // from the joint's two targets.
        if (auto parent = node.find("parent")) bone.parent = name(*parent);
        bone.at = node.number("at", 1, 0, 1);
    }
    bone.angle = node.at("angle").number();
    bone.length = node.number("length", 0, 0.5, 1000);
    bone.width = node.number("width", 0, 0.5, 1000);
    // The fallback of 0 lies below the permitted minimum of 0.5, so it cannot stand for a real
    // size. Asking whether the keys are present turns an omission into an error instead of a bone
    // without extent.
    if (!node.has("length") || !node.has("width")) node.fail("a bone needs a length and a width");
    return bone;
}

PoseKey parsePose(const JsonNode& node, int frames) {
    node.allowOnly({"frame", "angles", "root", "head"});
    PoseKey key;
    key.frame = node.at("frame").integer(1, frames);
    // Angles are absolute, not relative to the parent or the previous key. A body left out of a
    // key returns to its rest angle there: with 30 at one key and nothing at the next, the bone
    // moves back towards rest rather than holding 30.
    if (auto angles = node.find("angles"))
        for (const auto& [body, value] : angles->members()) key.angles[body] = value.number();
    if (auto root = node.find("root")) {
        auto offset = root->numbers(2, 2);
        key.rootX = offset[0];
        key.rootY = offset[1];
    }
    if (auto head = node.find("head")) {
        auto offset = head->numbers(2, 2);
        key.headX = offset[0];
        key.headY = offset[1];
    }
    return key;
}

Animation parseAnimation(const JsonNode& node) {
    node.allowOnly({"symbol", "frames", "step", "poses", "hidden", "props", "labels"});
    Animation animation;
    animation.symbol = node.at("symbol").string(256);
    if (!isClassName(animation.symbol)) node.at("symbol").fail("not a valid class name");
    animation.frames = node.at("frames").integer(1, 100000);
    animation.step = node.integer("step", 4, 1, 1000);
    for (const auto& item : node.at("poses").items()) {
        animation.poses.push_back(parsePose(item, animation.frames));
        // The new key is already in the list, so it is compared with the one before it. Equal
        // frames are refused as well: locate in the skeleton code stops at the first later key and
        // divides by the distance between two keys, so it relies on strictly rising frames.
        if (animation.poses.size() > 1 && animation.poses.back().frame <= animation.poses[animation.poses.size() - 2].frame)
            item.at("frame").fail("poses must be in ascending frame order");
    }
    // locate takes the first key without a fallback, so an animation without poses must not get
    // past this point.
    if (animation.poses.empty()) node.at("poses").fail("an animation needs at least one pose");
    if (auto hidden = node.find("hidden"))
        for (const auto& item : hidden->items()) animation.hidden.push_back(name(item));
    if (auto props = node.find("props"))
        for (const auto& item : props->items()) {
            item.allowOnly({"name", "symbol", "follows", "at", "offset", "from", "to", "turns", "behind"});
            Prop prop;
            prop.name = name(item.at("name"));
            prop.symbol = item.at("symbol").string(256);
            if (!isClassName(prop.symbol)) item.at("symbol").fail("not a valid class name");
            prop.follows = name(item.at("follows"));
            prop.at = item.number("at", 1, 0, 1);
            if (auto offset = item.find("offset")) {
                auto xy = offset->numbers(2, 2);
                prop.dx = xy[0];
                prop.dy = xy[1];
            }
            prop.from = item.integer("from", 1, 1, animation.frames);
            // `from` has to be read first because it is the lower bound here, which keeps the
            // stretch from being empty. In an animation of 40 frames with `from` 12, `to` may be
            // 12 to 40 and defaults to 40, so the struct's 0 does not survive parsing.
            prop.to = item.integer("to", animation.frames, prop.from, animation.frames);
            prop.turns = item.boolean("turns", true);
            prop.behind = item.boolean("behind", false);
            animation.props.push_back(prop);
        }
    if (auto labels = node.find("labels"))
        for (const auto& [label, value] : labels->members()) {
            if (label.empty() || label.size() > 128) value.fail("a label needs a name of 1 to 128 characters");
            animation.labels[label] = value.integer(1, animation.frames);
        }
    return animation;
}

// The pair x, y has two meanings, chosen by `on`: with a body named it is an offset from the point
// on that body, without one it is the fixed point in the rig. The keys of one form are refused in
// the other, so a source cannot mix them.
LooseBody parseLoose(const JsonNode& node) {
    node.allowOnly({"body", "on", "at", "point", "offset", "rotation", "size", "joint"});
    LooseBody loose;
    loose.body = name(node.at("body"));
    if (auto on = node.find("on")) {
        if (node.has("point")) node.fail("a loose body stands at a point or on a body, not both");
        loose.on = name(*on);
        loose.at = node.number("at", 1, 0, 1);
        if (auto offset = node.find("offset")) {
            auto xy = offset->numbers(2, 2);
            loose.x = xy[0];
            loose.y = xy[1];
        }
    } else {
        if (node.has("offset") || node.has("at")) node.fail("an offset or `at` needs `on`");
        auto xy = node.at("point").numbers(2, 2);
        loose.x = xy[0];
        loose.y = xy[1];
    }
    loose.rotation = node.number("rotation", 0, -360, 360);
    if (auto size = node.find("size")) {
        auto wh = size->numbers(2, 2);
        // Width and height stay 0 when no size is given, which means the art's own size. An
        // explicit size therefore starts at 0.5 and cannot be mistaken for that marker.
        if (wh[0] < 0.5 || wh[1] < 0.5 || wh[0] > 10000 || wh[1] > 10000) size->fail("expected a size from 0.5 to 10000");
        loose.width = wh[0];
        loose.height = wh[1];
    }
    if (auto joint = node.find("joint")) {
        if (loose.on.empty()) joint->fail("a joint holds a loose body on a bone or the head: give `on`");
        loose.joint = name(*joint);
    }
    return loose;
}

// An end comes in three forms: a `point` in a loose body's art, a place `at` along a bone, or
// neither. The last form clears `exact`, meaning that the position is taken from the other end of
// the joint.
JointEnd parseEnd(const JsonNode& node) {
    node.allowOnly({"on", "at", "point"});
    JointEnd end;
    end.on = name(node.at("on"));
    if (auto point = node.find("point")) {
        if (node.has("at")) node.fail("an end is a point of a loose body or a place along a bone, not both");
        auto xy = point->numbers(2, 2);
        end.x = xy[0];
        end.y = xy[1];
    } else if (node.has("at")) {
        end.at = node.number("at", 0.5, 0, 1);
    } else {
        end.exact = false;
    }
    return end;
}

}  // namespace

RigSource parseRigSource(const nlohmann::json& document) {
    JsonNode root(document, "");
    root.allowOnly({"symbol", "prefix", "frames", "bodyArt", "bodies", "joints", "skeleton", "colors", "paint",
                    "drawOrder", "animations", "drawing", "children", "symbols", "dormant", "placeAt", "sets", "placedAs", "labels",
                    "look"});
    RigSource rig;
    rig.symbol = root.at("symbol").string(256);
    if (!isClassName(rig.symbol)) root.at("symbol").fail("not a valid class name");
    rig.prefix = name(root.at("prefix"));
    // Read before `placeAt`, the labels and the sets, since all of them are bounded by it.
    rig.frames = root.at("frames").integer(1, 100000);
    rig.dormant = root.boolean("dormant", false);
    // 0 is allowed and is the default, standing for the rest pose. The sets below start at 1
    // because each of them has to name a frame of the drawing.
    rig.placeAt = root.integer("placeAt", 0, 0, rig.frames);
    if (auto placedAs = root.find("placedAs")) {
        placedAs->allowOnly({"animation", "frame"});
        rig.placedAs.animation = placedAs->at("animation").string(256);
        if (!isClassName(rig.placedAs.animation)) placedAs->at("animation").fail("not a valid class name");
        // The animations are parsed further down, so the frame is held only to the general limit
        // here, not to the length of the animation it names.
        rig.placedAs.frame = placedAs->integer("frame", 1, 1, 100000);
    }
    if (auto labels = root.find("labels"))
        for (const auto& [label, value] : labels->members()) {
            if (label.empty() || label.size() > 128) value.fail("a label needs a name of 1 to 128 characters");
            rig.labels[label] = value.integer(1, rig.frames);
        }
    if (auto sets = root.find("sets")) {
        for (const auto& node : sets->items()) {
            node.allowOnly({"suffix", "placeAt"});
            PoseSet set{node.at("suffix").string(64), node.at("placeAt").integer(1, rig.frames)};
            if (set.suffix.empty() || !isInstanceName("a" + set.suffix)) node.at("suffix").fail("not a valid name suffix");
            rig.sets.push_back(set);
        }
    }

    for (const auto& [className, node] : root.at("bodyArt").members()) {
        node.allowOnly({"width", "height"});
        rig.bodyArt[className] = ArtSize{node.number("width", 0, 0.01, 10000), node.number("height", 0, 0.01, 10000)};
    }
    for (const auto& node : root.at("bodies").items()) {
        node.allowOnly({"instance", "class", "differs"});
        rig.bodies.push_back({name(node.at("instance")), node.at("class").string(256)});
    }
    for (const auto& node : root.at("joints").items()) {
        node.allowOnly({"instance", "type", "target1Name", "target2Name", "limits", "differs"});
        JointRow joint;
        joint.instance = name(node.at("instance"));
        joint.type = node.at("type").string(32);
        joint.target1 = node.at("target1Name").string(256);
        // A missing second target becomes an empty string, which the Skeleton constructor accepts
        // for a bone's joint as long as the bone states its parent.
        joint.target2 = node.string("target2Name", "", 256);
        // `limited` is set only when limits are present, so a joint without them is free rather
        // than locked at 0 to 0. The range is in radians, unlike the bone angles, which are in
        // degrees; equal limits are accepted.
        if (auto limits = node.find("limits")) {
            auto range = limits->numbers(2, 2);
            joint.limited = true;
            joint.lower = range[0];
            joint.upper = range[1];
            if (joint.lower > joint.upper) limits->fail("the lower limit is above the upper one");
        }
        if (auto differs = node.find("differs")) joint.tweened = differs->boolean("tweened", false);
        rig.joints.push_back(joint);
    }

    auto skeleton = root.at("skeleton");
    skeleton.allowOnly({"root", "bones", "head", "attached", "pins", "carried", "anchors", "loose", "closing"});
    // The root goes in first and the others keep their order in the source. Skeleton depends on
    // this: each bone's parent must stand before it in the list.
    rig.bones.push_back(parseBone(skeleton.at("root"), true));
    for (const auto& node : skeleton.at("bones").items()) rig.bones.push_back(parseBone(node, false));
    auto head = skeleton.at("head");
    head.allowOnly({"body", "on", "radius", "gap", "joint"});
    // The gap may be negative, which sinks the head into its bone: radius 8 with gap -2 puts the
    // centre 6 pixels beyond the bone's end.
    rig.head = Head{name(head.at("body")), name(head.at("on")), head.number("radius", 8, 0.5, 1000),
                    head.number("gap", 0, -1000, 1000), ""};
    if (auto joint = head.find("joint")) rig.head.joint = name(*joint);
    if (auto attached = skeleton.find("attached")) {
        for (const auto& node : attached->items()) {
            node.allowOnly({"body", "on", "at", "joint"});
            rig.attached.push_back({name(node.at("body")), name(node.at("on")), name(node.at("joint")),
                                    node.number("at", 1, 0, 1)});
        }
    }
    if (auto loose = skeleton.find("loose"))
        for (const auto& node : loose->items()) rig.loose.push_back(parseLoose(node));
    if (auto closing = skeleton.find("closing"))
        for (const auto& [joint, value] : closing->members()) {
            if (!isInstanceName(joint)) value.fail("\"" + joint + "\" is not a valid instance name");
            auto ends = value.items();
            if (ends.size() != 2) value.fail("a closing joint has two ends");
            rig.closing.push_back({joint, parseEnd(ends[0]), parseEnd(ends[1])});
            // This can be tested only once both ends are parsed. One bare end is fine, as it
            // borrows its place from the other, but two bare ends would leave nothing to fix the
            // joint's position.
            if (!rig.closing.back().first.exact && !rig.closing.back().second.exact)
                value.fail("one end of a closing joint must name its point");
        }
    if (auto pins = skeleton.find("pins"))
        for (const auto& [joint, value] : pins->members()) {
            // Read without bounds, so the range from 0 to 1 is enforced by hand. A joint left out
            // of the map uses the default of 0.5, the middle of the body.
            double at = value.number();
            if (at < 0 || at > 1) value.fail("expected a point along the body from 0 to 1");
            rig.pins[joint] = at;
        }

    if (auto carried = skeleton.find("carried"))
        for (const auto& node : carried->items()) rig.carried.push_back(name(node));
    if (auto anchors = skeleton.find("anchors"))
        for (const auto& [joint, value] : anchors->members()) {
            value.allowOnly({"on", "at", "point"});
            JointAnchor anchor;
            // With a fixed point `on` stays empty, and that is what marks the anchor as belonging
            // to no body.
            if (auto point = value.find("point")) {
                if (value.has("on")) value.fail("an anchor is a point or a place on a body, not both");
                auto xy = point->numbers(2, 2);
                anchor.x = xy[0];
                anchor.y = xy[1];
            } else {
                anchor.on = name(value.at("on"));
                anchor.at = value.number("at", 0.5, 0, 1);
            }
            rig.anchors[joint] = anchor;
        }

    for (const auto& [colour, value] : root.at("colors").members()) rig.colors[colour] = value.string(16);
    for (const auto& [body, value] : root.at("paint").members()) {
        std::string colour = value.string(64);
        // Paint stores the colour's name, not its value, so each name must already be a key of the
        // table filled just above.
        if (!rig.colors.count(colour)) value.fail("unknown colour \"" + colour + "\"");
        rig.paint[body] = colour;
    }
    for (const auto& node : root.at("drawOrder").items()) rig.drawOrder.push_back(name(node));
    for (const auto& node : root.at("animations").items()) rig.animations.push_back(parseAnimation(node));
    rig.drawing = root.string("drawing", "", 256);
    for (const auto& node : root.at("children").items()) {
        node.allowOnly({"name", "symbol", "follows", "at", "visible"});
        Child child;
        child.name = name(node.at("name"));
        child.symbol = node.at("symbol").string(256);
        // Read as a plain string instead of through name, because empty is a valid answer here:
        // the child then follows nothing.
        child.follows = node.string("follows", "", 128);
        child.at = node.number("at", 1, 0, 1);
        child.visible = node.boolean("visible", true);
        rig.children.push_back(child);
    }
    if (auto symbols = root.find("symbols")) {
        symbols->members();  // an object
        rig.symbols = symbols->raw();
    }
    // The mere presence of `look` turns on the kit's art. Only `fallsDead` is read from it, and
    // its other keys are deliberately not restricted here since the figure kit interprets them.
    if (auto look = root.find("look")) {
        look->members();  // an object, read by the figure kit of the content generators
        rig.dressedByKit = true;
        rig.ragdollIsDead = look->boolean("fallsDead", false);
    }
    return rig;
}

}  // namespace content::rig
