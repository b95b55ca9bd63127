/*
 * Reads values from either of two JSON representations through one node type and turns a wrong
 * type, count or range into a ContentError that names the place. A node holds a tree pointer or
 * the packed bytes of a simdjson element, and the accessors branch on whether tree_ is set.
 * Stepping down goes through member() or element(), which use child() to extend the recorded path;
 * the path becomes text when an error needs it or the inline steps run out. Look-ups by key in a
 * simdjson document share a small per-thread cache, which forgetDocument() must empty before a
 * parser reuses its document.
 */
#include "content/json_node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <sstream>
#include <type_traits>

#include <simdjson.h>

namespace content {

namespace {

using simdjson::dom::element_type;
using Element = simdjson::dom::element;

// Copies out of the result (a loop over a reference into a temporary result would dangle).
simdjson::dom::object objectOf(Element value) {
    // The unchecked access is valid because callers have established the type first, as with the
    // other value_unsafe() calls here.
    simdjson::dom::object object = value.get_object().value_unsafe();
    return object;
}
simdjson::dom::array arrayOf(Element value) {
    simdjson::dom::array array = value.get_array().value_unsafe();
    return array;
}

// A stream's default format keeps messages short, with up to six significant digits: 0.5 gives
// "0.5", where std::to_string would give "0.500000".
std::string formatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The value of a number node, as the tree gives it: integers converted to double.
double numberOf(const nlohmann::json* tree, simdjson::dom::element fast) {
    if (tree) return tree->get<double>();
    switch (fast.type()) {
        case element_type::INT64: return static_cast<double>(fast.get_int64().value_unsafe());
        case element_type::UINT64: return static_cast<double>(fast.get_uint64().value_unsafe());
        default: return fast.get_double().value_unsafe();
    }
}
// The number of elements of an array (the document saturates its stored count).
std::size_t arraySize(simdjson::dom::element array) {
    auto elements = arrayOf(array);
    std::size_t count = elements.size();
    // A stored count below this ceiling is exact; at the ceiling the array may be longer, so it is
    // walked.
    if (count < 0xFFFFFF) return count;
    count = 0;
    for (auto value : elements) {
        (void)value;
        ++count;
    }
    return count;
}

// The members of the objects looked up last, so that the many look-ups of one element's keys
// walk its part of the document once. Keyed by the element (a document and a position in it);
// forgotten whenever a document is read, since a parser reuses its document.
struct MemberCache {
    static constexpr std::size_t kObjects = 4, kMembers = 16;
    struct Object {
        unsigned char id[16] = {};
        std::uint32_t count = 0;
        // The keys and elements point into the document, so an entry must not be used once that
        // document is gone or reused.
        std::array<std::pair<std::string_view, Element>, kMembers> members;
    };
    std::array<Object, kObjects> objects;
    // The number of filled slots, and the slot to overwrite next, in turn. The fourth miss wraps
    // next to 0 and makes used 4; the fifth then replaces the oldest entry.
    std::size_t used = 0, next = 0;

    // The members of `object`, or nullptr when it has more than kMembers of them.
    const Object* membersOf(Element object) {
        for (std::size_t i = 0; i < used; ++i)
            if (std::memcmp(objects[i].id, &object, sizeof object) == 0) return &objects[i];
        simdjson::dom::object fields = objectOf(object);
        // Left before a slot is touched, so a large object pushes nothing out of the cache;
        // callers then walk its fields themselves.
        if (fields.size() > kMembers) return nullptr;
        Object& slot = objects[next];
        next = (next + 1) % kObjects;
        used = std::max(used, next == 0 ? kObjects : next);
        std::memcpy(slot.id, &object, sizeof object);
        slot.count = 0;
        for (auto field : fields) slot.members[slot.count++] = {field.key, field.value};
        return &slot;
    }
};

// One per thread, so look-ups need no lock; forgetDocument() empties that of the calling thread.
thread_local MemberCache memberCache;

// An empty path is stored as no string at all, and a shared string lets the nodes below a root
// copy a pointer instead of text.
std::shared_ptr<const std::string> basePath(std::string path) {
    if (path.empty()) return nullptr;
    return std::make_shared<const std::string>(std::move(path));
}

}  // namespace

// Keeps a pointer to the value, so the tree must outlive the node and must not be changed in a way
// that moves its values.
JsonNode::JsonNode(const nlohmann::json& value, std::string path) : tree_(&value), base_(basePath(std::move(path))) {}

JsonNode JsonNode::fromDocument(const Element& value) {
    JsonNode node;
    node.fast_ = pack(value);
    return node;
}

JsonNode::FastValue JsonNode::pack(const Element& value) {
    // The byte copies here and in fast() are valid only while both conditions hold; a library
    // whose element has another size stops the build here.
    static_assert(sizeof(Element) == sizeof(FastValue) && std::is_trivially_copyable_v<Element>);
    FastValue packed;
    std::memcpy(packed.bytes, &value, sizeof value);
    return packed;
}

// Meaningful only when tree_ is null. The number readers call it for tree nodes as well, where
// numberOf() ignores the result.
Element JsonNode::fast() const {
    Element value;
    std::memcpy(&value, fast_.bytes, sizeof value);
    return value;
}

const nlohmann::json& JsonNode::raw() const {
    if (!tree_) fail("expected a value read as a tree");
    return *tree_;
}

// A null key marks an index, so an empty key still counts as a key. From "a", the key "b" gives
// "a.b", and then index 3 gives "a.b[3]"; the first key gets no dot.
void JsonNode::appendStep(std::string& path, const Step& step) {
    if (step.key) {
        if (!path.empty()) path += '.';
        path.append(step.key, step.keyLength);
    } else {
        path += '[';
        path += std::to_string(step.index);
        path += ']';
    }
}

std::string JsonNode::path() const {
    std::string result = base_ ? *base_ : std::string();
    for (std::size_t i = 0; i < depth_; ++i) appendStep(result, steps_[i]);
    return result;
}

// Extends the path but leaves the value for member() or element() to set. When all 12 inline steps
// are taken, the thirteenth is written out with them into a new base and the child starts again at
// depth 0, with 12 free steps.
JsonNode JsonNode::child(Step step) const {
    JsonNode node;
    if (depth_ < kInlineSteps) {
        node.base_ = base_;
        node.steps_ = steps_;
        node.depth_ = static_cast<std::uint8_t>(depth_ + 1);
        node.steps_[depth_] = step;
    } else {
        std::string text = path();
        appendStep(text, step);
        node.base_ = basePath(std::move(text));
    }
    return node;
}

// The step keeps a pointer to the key's characters, not a copy, so they must live as long as any
// node whose steps include them.
JsonNode JsonNode::member(std::string_view key, const nlohmann::json* tree, FastValue fast) const {
    JsonNode node = child(Step{key.data(), static_cast<std::uint32_t>(key.size()), 0});
    node.tree_ = tree;
    node.fast_ = fast;
    return node;
}

JsonNode JsonNode::element(std::size_t index, const nlohmann::json* tree, FastValue fast) const {
    JsonNode node = child(Step{nullptr, 0, static_cast<std::uint32_t>(index)});
    node.tree_ = tree;
    node.fast_ = fast;
    return node;
}

bool JsonNode::isObject() const { return tree_ ? tree_->is_object() : fast().type() == element_type::OBJECT; }
bool JsonNode::isArray() const { return tree_ ? tree_->is_array() : fast().type() == element_type::ARRAY; }
bool JsonNode::isString() const { return tree_ ? tree_->is_string() : fast().type() == element_type::STRING; }
bool JsonNode::isBoolean() const { return tree_ ? tree_->is_boolean() : fast().type() == element_type::BOOL; }

bool JsonNode::isNumber() const {
    if (tree_) return tree_->is_number();
    auto type = fast().type();
    return type == element_type::INT64 || type == element_type::UINT64 || type == element_type::DOUBLE;
}

const char* JsonNode::typeName() const {
    if (tree_ ? tree_->is_null() : fast().type() == element_type::NULL_VALUE) return "null";
    if (isBoolean()) return "a Boolean";
    if (isNumber()) return "a number";
    if (isString()) return "a string";
    if (isArray()) return "an array";
    return "an object";
}

void JsonNode::fail(const std::string& problem) const { throw ContentError(path(), problem); }

// The message is put together only on failure, for example "expected an array, found a string".
void JsonNode::expect(bool condition, const char* what) const {
    if (!condition) fail(std::string("expected ") + what + ", found " + typeName());
}

// Elements are recognised by their bytes, and a reused document can give a new object the same
// bytes as an old one, which would then be answered with the old members.
void JsonNode::forgetDocument() { memberCache = MemberCache(); }

// Tries the tree, then the cached members, then a walk of the document. The child's path points to
// the caller's key text, not to the document's.
std::optional<JsonNode> JsonNode::lookUp(std::string_view key) const {
    expect(isObject(), "an object");
    if (tree_) {
        auto it = tree_->find(key);
        if (it == tree_->end()) return std::nullopt;
        return member(key, &*it, {});
    }
    if (const auto* object = memberCache.membersOf(fast())) {
        for (std::uint32_t i = 0; i < object->count; ++i)
            if (object->members[i].first == key) return member(key, nullptr, pack(object->members[i].second));
        // A cached list is complete, so a key missing from it is missing from the object.
        return std::nullopt;
    }
    simdjson::dom::element value;
    if (objectOf(fast()).at_key(key).get(value) != simdjson::SUCCESS) return std::nullopt;
    return member(key, nullptr, pack(value));
}

bool JsonNode::has(const char* key) const {
    expect(isObject(), "an object");
    if (tree_) return tree_->contains(key);
    if (const auto* object = memberCache.membersOf(fast())) {
        for (std::uint32_t i = 0; i < object->count; ++i)
            if (object->members[i].first == key) return true;
        return false;
    }
    simdjson::dom::element ignored;
    return objectOf(fast()).at_key(key).get(ignored) == simdjson::SUCCESS;
}

JsonNode JsonNode::at(const char* key) const {
    auto found = lookUp(key);
    // Reported at the object itself, since the missing member has no place of its own.
    if (!found) fail(std::string("missing \"") + key + "\"");
    return *found;
}

std::optional<JsonNode> JsonNode::find(const char* key) const { return lookUp(key); }

std::vector<std::pair<std::string, JsonNode>> JsonNode::members() const {
    expect(isObject(), "an object");
    std::vector<std::pair<std::string, JsonNode>> result;
    // The nodes' steps point to the keys inside the tree or document, not to the string copies in
    // the result, so sorting and moving the pairs leaves the paths intact.
    if (tree_) {
        for (auto it = tree_->begin(); it != tree_->end(); ++it)
            result.emplace_back(it.key(), member(it.key(), &it.value(), {}));
        return result;
    }
    // In key order, as the tree keeps them, so that problems come in the same order either way.
    for (auto field : objectOf(fast()))
        result.emplace_back(std::string(field.key), member(field.key, nullptr, pack(field.value)));
    std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return result;
}

void JsonNode::allowOnly(std::initializer_list<const char*> allowed) const {
    expect(isObject(), "an object");
    // The first unknown key in key order (the order the tree keeps), so either way names the same.
    std::optional<std::string_view> unknown;
    // Keeps the smallest unknown key seen so far: with "zeta" and then "beta" unknown, "beta" is
    // reported. The test for an empty key comes before key[0] is read, and an empty key counts as
    // unknown.
    auto check = [&](std::string_view key) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* name) {
            return !key.empty() && name[0] == key[0] && key == name;  // the first letter sorts out most
        });
        if (!known && (!unknown || key < *unknown)) unknown = key;
    };
    if (tree_) {
        for (auto it = tree_->begin(); it != tree_->end(); ++it) check(it.key());
    } else if (const auto* object = memberCache.membersOf(fast())) {
        for (std::uint32_t i = 0; i < object->count; ++i) check(object->members[i].first);
    } else {
        for (auto field : objectOf(fast())) check(field.key);
    }
    // The optional, not the text, says whether something was found, so an empty key is reported
    // too.
    if (unknown) fail("unknown key \"" + std::string(*unknown) + "\"");
}

std::vector<JsonNode> JsonNode::items() const {
    expect(isArray(), "an array");
    std::vector<JsonNode> result;
    if (tree_) {
        result.reserve(tree_->size());
        for (std::size_t i = 0; i < tree_->size(); ++i) result.push_back(element(i, &(*tree_)[i], {}));
        return result;
    }
    // The size is known before the nodes are made, so the vector does not reallocate and move them
    // while it grows.
    result.reserve(arraySize(fast()));
    std::size_t i = 0;
    for (auto value : arrayOf(fast())) result.push_back(element(i++, nullptr, pack(value)));
    return result;
}

double JsonNode::number() const {
    // Must come before numberOf(), which reads the value without checking its type.
    expect(isNumber(), "a number");
    double value = numberOf(tree_, fast());
    if (!std::isfinite(value)) fail("number out of range");
    return value;
}

double JsonNode::number(const char* key, double fallback) const {
    auto member = find(key);
    // The fallback stands in for an absent key only; a key present with null or a string is an
    // error.
    return member ? member->number() : fallback;
}

double JsonNode::number(const char* key, double fallback, double min, double max) const {
    auto member = find(key);
    if (!member) return fallback;
    double value = member->number();
    // Both bounds are allowed values. The member fails, not this object, so the message names the
    // key's own place; the fallback is returned without a range check.
    if (value < min || value > max) member->fail(rangeProblem(min, max));
    return value;
}

std::string JsonNode::rangeProblem(double low, double high) {
    return "expected a number from " + formatNumber(low) + " to " + formatNumber(high);
}

int JsonNode::integer(int min, int max) const {
    expect(isNumber(), "an integer");
    double value = numberOf(tree_, fast());
    // Goes by value, not notation: 3.0 passes as 3 and 2.5 does not. A NaN also fails here, being
    // unequal to itself, and an infinity fails the range check.
    if (value != std::floor(value)) fail("expected an integer");
    if (value < min || value > max)
        fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
    // Converting a double outside int's range is undefined, so the range check has to come first.
    return static_cast<int>(value);
}

int JsonNode::integer(const char* key, int fallback, int min, int max) const {
    auto member = find(key);
    return member ? member->integer(min, max) : fallback;
}

bool JsonNode::boolean() const {
    expect(isBoolean(), "true or false");
    return tree_ ? tree_->get<bool>() : fast().get_bool().value_unsafe();
}

bool JsonNode::boolean(const char* key, bool fallback) const {
    auto member = find(key);
    return member ? member->boolean() : fallback;
}

std::string JsonNode::string(std::size_t maxLength) const {
    expect(isString(), "a string");
    std::string_view text =
        tree_ ? std::string_view(tree_->get_ref<const std::string&>()) : fast().get_string().value_unsafe();
    // Counts bytes of UTF-8, not characters: "é" counts as two. The text is copied only after it
    // has passed.
    if (text.size() > maxLength) fail("string longer than " + std::to_string(maxLength) + " bytes");
    return std::string(text);
}

std::string JsonNode::string(const char* key, const std::string& fallback, std::size_t maxLength) const {
    auto member = find(key);
    return member ? member->string(maxLength) : fallback;
}

std::vector<double> JsonNode::numbers(std::size_t min, std::size_t max, double low, double high) const {
    // Checks type, count and finiteness for the whole array first, so a wrong element type is
    // reported before an earlier number that is out of range.
    std::vector<double> result = numbers(min, max);
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (result[i] >= low && result[i] <= high) continue;
        std::string place = path();
        // Adds the index to the text directly, since no node exists for the number: the third one
        // in "a.b" is reported at "a.b[2]".
        appendStep(place, Step{nullptr, 0, static_cast<std::uint32_t>(i)});
        throw ContentError(place, rangeProblem(low, high));
    }
    return result;
}

std::vector<double> JsonNode::numbers(std::size_t min, std::size_t max) const {
    expect(isArray(), "an array");
    const std::size_t count = tree_ ? tree_->size() : arraySize(fast());
    // Checked before any element is read, so an array of the wrong length is refused whatever it
    // holds.
    if (count < min || count > max) {
        if (min == max) fail("expected " + std::to_string(min) + " numbers");
        fail("expected " + std::to_string(min) + " to " + std::to_string(max) + " numbers");
    }
    std::vector<double> result;
    result.reserve(count);
    // Tests each value through a bare node without a path, which spares the path copy for good
    // values. For a bad one, element() builds the real child and its number() throws, so the push
    // is not reached. Each earlier value was pushed, so result.size() is the current index.
    auto read = [&](const nlohmann::json* tree, Element fast) {
        JsonNode value;
        value.tree_ = tree;
        value.fast_ = pack(fast);
        // Only a value that is not a finite number needs its place.
        if (!value.isNumber() || !std::isfinite(numberOf(tree, fast)))
            element(result.size(), tree, value.fast_).number();
        result.push_back(numberOf(tree, fast));
    };
    if (tree_) {
        for (const auto& value : *tree_) read(&value, {});
    } else {
        for (auto value : arrayOf(fast())) read(nullptr, value);
    }
    return result;
}

}  // namespace content
