#pragma once
// Checked access to a parsed JSON value that knows where it sits in its file, so every complaint
// names the place ("symbols.Demo.layers[0].frames: expected an integer").

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content_error.h"

namespace content {

class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    const nlohmann::json& raw() const { return *value_; }

    bool isObject() const { return value_->is_object(); }
    bool isArray() const { return value_->is_array(); }
    bool isString() const { return value_->is_string(); }
    bool isNumber() const { return value_->is_number(); }
    bool isBoolean() const { return value_->is_boolean(); }

    // Members of an object (an error when this is not an object).
    bool has(const char* key) const;
    JsonNode at(const char* key) const;                  // required member
    std::optional<JsonNode> find(const char* key) const;  // optional member
    std::vector<std::pair<std::string, JsonNode>> members() const;
    // Rejects members outside `allowed`, so a misspelt key is an error, not silently ignored.
    void allowOnly(std::initializer_list<const char*> allowed) const;

    // Elements of an array (an error when this is not an array).
    std::vector<JsonNode> items() const;

    double number() const;  // finite
    double number(const char* key, double fallback) const;
    double number(const char* key, double fallback, double min, double max) const;
    int integer(int min, int max) const;
    int integer(const char* key, int fallback, int min, int max) const;
    bool boolean() const;
    bool boolean(const char* key, bool fallback) const;
    std::string string(std::size_t maxLength = 4096) const;
    std::string string(const char* key, const std::string& fallback, std::size_t maxLength = 4096) const;
    // An array of finite numbers, with between min and max elements.
    std::vector<double> numbers(std::size_t min, std::size_t max) const;

    [[noreturn]] void fail(const std::string& problem) const;

private:
    std::string memberPath(const std::string& key) const;
    void expect(bool condition, const char* what) const;

    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace content
