#pragma once
// Checked access to a parsed JSON value that knows where it sits in its file, so every complaint
// names the place ("symbols.Demo.layers[0].frames: expected an integer").
//
// A node reads either a simdjson document (how the loader reads content files: fast, and no
// allocation per value) or an nlohmann tree (the rig sources and tests, through parseJsonText).
// Both give the same values and the same messages.
// The place is kept as the steps from the root and written out only when it is asked for.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace simdjson::dom {
class element;
}

#include "content/content_error.h"

namespace content {

class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::string path);
    // The root of a simdjson document (which must outlive the node and its children).
    static JsonNode fromDocument(const simdjson::dom::element& value);
    // Called before a parser reuses its document: drops what was remembered of the last one.
    static void forgetDocument();

    std::string path() const;
    // The tree under a node read from an nlohmann tree (a node of a simdjson document has none).
    const nlohmann::json& raw() const;

    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isNumber() const;
    bool isBoolean() const;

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
    // The same, each number from low to high (a number outside names its own place).
    std::vector<double> numbers(std::size_t min, std::size_t max, double low, double high) const;
    // "expected a number from <low> to <high>", as every range check words it.
    static std::string rangeProblem(double low, double high);

    [[noreturn]] void fail(const std::string& problem) const;

private:
    // One step down from the parent: a member's key (its text lives in the document or is a
    // literal of the caller) or an array index.
    struct Step {
        const char* key = nullptr;  // nullptr: an index
        std::uint32_t keyLength = 0;
        std::uint32_t index = 0;
    };
    static constexpr std::size_t kInlineSteps = 12;

    JsonNode() = default;
    // A simdjson element (a position in its document), kept as bytes so that the parser's
    // header stays inside json_node.cpp and json_text.cpp.
    struct FastValue {
        alignas(8) unsigned char bytes[16] = {};
    };

    static FastValue pack(const simdjson::dom::element& value);
    simdjson::dom::element fast() const;
    JsonNode member(std::string_view key, const nlohmann::json* tree, FastValue fast) const;
    JsonNode element(std::size_t index, const nlohmann::json* tree, FastValue fast) const;
    JsonNode child(Step step) const;
    static void appendStep(std::string& path, const Step& step);
    const char* typeName() const;
    void expect(bool condition, const char* what) const;
    std::optional<JsonNode> lookUp(std::string_view key) const;

    const nlohmann::json* tree_ = nullptr;  // set for a tree node; otherwise fast_ is the node
    FastValue fast_;
    // The path of the root, and of steps beyond the inline ones (deep paths are rare).
    std::shared_ptr<const std::string> base_;
    std::array<Step, kInlineSteps> steps_{};
    std::uint8_t depth_ = 0;
};

}  // namespace content
