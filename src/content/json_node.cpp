#include "content/json_node.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace content {

namespace {
const char* typeName(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a Boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}
std::string formatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

void JsonNode::fail(const std::string& problem) const { throw ContentError(path_, problem); }

void JsonNode::expect(bool condition, const char* what) const {
    if (!condition) fail(std::string("expected ") + what + ", found " + typeName(*value_));
}

std::string JsonNode::memberPath(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

bool JsonNode::has(const char* key) const {
    expect(value_->is_object(), "an object");
    return value_->contains(key);
}

JsonNode JsonNode::at(const char* key) const {
    expect(value_->is_object(), "an object");
    auto it = value_->find(key);
    if (it == value_->end()) fail(std::string("missing \"") + key + "\"");
    return JsonNode(*it, memberPath(key));
}

std::optional<JsonNode> JsonNode::find(const char* key) const {
    expect(value_->is_object(), "an object");
    auto it = value_->find(key);
    if (it == value_->end()) return std::nullopt;
    return JsonNode(*it, memberPath(key));
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::members() const {
    expect(value_->is_object(), "an object");
    std::vector<std::pair<std::string, JsonNode>> result;
    for (auto it = value_->begin(); it != value_->end(); ++it)
        result.emplace_back(it.key(), JsonNode(it.value(), memberPath(it.key())));
    return result;
}

void JsonNode::allowOnly(std::initializer_list<const char*> allowed) const {
    expect(value_->is_object(), "an object");
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&](const char* name) { return it.key() == name; });
        if (!known) fail("unknown key \"" + it.key() + "\"");
    }
}

std::vector<JsonNode> JsonNode::items() const {
    expect(value_->is_array(), "an array");
    std::vector<JsonNode> result;
    result.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i)
        result.emplace_back((*value_)[i], path_ + "[" + std::to_string(i) + "]");
    return result;
}

double JsonNode::number() const {
    expect(value_->is_number(), "a number");
    double value = value_->get<double>();
    if (!std::isfinite(value)) fail("number out of range");
    return value;
}

double JsonNode::number(const char* key, double fallback) const {
    auto member = find(key);
    return member ? member->number() : fallback;
}

double JsonNode::number(const char* key, double fallback, double min, double max) const {
    auto member = find(key);
    if (!member) return fallback;
    double value = member->number();
    if (value < min || value > max)
        member->fail("expected a number from " + formatNumber(min) + " to " + formatNumber(max));
    return value;
}

int JsonNode::integer(int min, int max) const {
    expect(value_->is_number(), "an integer");
    double value = value_->get<double>();
    if (value != std::floor(value)) fail("expected an integer");
    if (value < min || value > max)
        fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(value);
}

int JsonNode::integer(const char* key, int fallback, int min, int max) const {
    auto member = find(key);
    return member ? member->integer(min, max) : fallback;
}

bool JsonNode::boolean() const {
    expect(value_->is_boolean(), "true or false");
    return value_->get<bool>();
}

bool JsonNode::boolean(const char* key, bool fallback) const {
    auto member = find(key);
    return member ? member->boolean() : fallback;
}

std::string JsonNode::string(std::size_t maxLength) const {
    expect(value_->is_string(), "a string");
    const auto& text = value_->get_ref<const std::string&>();
    if (text.size() > maxLength) fail("string longer than " + std::to_string(maxLength) + " bytes");
    return text;
}

std::string JsonNode::string(const char* key, const std::string& fallback, std::size_t maxLength) const {
    auto member = find(key);
    return member ? member->string(maxLength) : fallback;
}

std::vector<double> JsonNode::numbers(std::size_t min, std::size_t max) const {
    auto elements = items();
    if (elements.size() < min || elements.size() > max) {
        if (min == max) fail("expected " + std::to_string(min) + " numbers");
        fail("expected " + std::to_string(min) + " to " + std::to_string(max) + " numbers");
    }
    std::vector<double> result;
    result.reserve(elements.size());
    for (const auto& element : elements) result.push_back(element.number());
    return result;
}

}  // namespace content
