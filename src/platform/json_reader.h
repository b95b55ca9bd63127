#pragma once
// Bounded JSON reading for untrusted files (content, sound recipes, saves). The nesting depth is
// checked while parsing, so a hostile file never exhausts the stack or builds a huge tree before
// it is refused. Every error of the library is caught and reported with its line and column,
// without the library's internal prefix and without echoing raw bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

struct JsonReadError {
    std::size_t line = 1;
    std::size_t column = 1;
    std::string message;
    // "line L, column C"
    std::string place() const;
};

namespace json_reading {

// "line L, column C" of a byte offset into `text` (columns count bytes, from 1).
JsonReadError errorAt(std::string_view text, std::size_t offset, std::string message);
// The library's message without its "[json.exception...]" prefix and position, with every
// byte outside printable ASCII written as \xNN.
std::string cleanMessage(std::string_view libraryMessage);
// Printable ASCII as is, every other byte as \xNN.
std::string escapeBytes(std::string_view bytes);

// The offset of the first bracket that opens a level deeper than `maxDepth` (outside strings).
std::size_t firstTooDeep(std::string_view text, int maxDepth);

// Builds the document through the library's DOM builder while counting depth.
template <class Json>
class BoundedBuilder {
public:
    BoundedBuilder(Json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(typename Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(typename Json::number_float_t value, const typename Json::string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(typename Json::string_t& value) { return dom_.string(value); }
    bool binary(typename Json::binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t size) { return enter() && dom_.start_object(size); }
    bool key(typename Json::string_t& value) { return dom_.key(value); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return enter() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        failure_ = {position > 0 ? position - 1 : 0, cleanMessage(error.what())};
        return false;
    }

    // Set when the parse stopped: the byte offset and the reason.
    const std::optional<std::pair<std::size_t, std::string>>& failure() const { return failure_; }
    bool tooDeep() const { return tooDeep_; }

private:
    bool enter() {
        if (++depth_ > maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::optional<std::pair<std::size_t, std::string>> failure_;
};

}  // namespace json_reading

// Parses `text` into `out` (nlohmann::json or nlohmann::ordered_json), arrays and objects nested
// at most `maxDepth` deep. On failure returns the error and leaves `out` unspecified.
template <class Json>
std::optional<JsonReadError> readJson(std::string_view text, Json& out, int maxDepth) {
    out = Json();
    json_reading::BoundedBuilder<Json> builder(out, maxDepth);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& error) {  // the library's own exceptions, and bad_alloc
        return json_reading::errorAt(text, 0, json_reading::cleanMessage(error.what()));
    }
    if (parsed) return std::nullopt;
    if (builder.failure()) return json_reading::errorAt(text, builder.failure()->first, builder.failure()->second);
    if (builder.tooDeep())
        return json_reading::errorAt(text, json_reading::firstTooDeep(text, maxDepth),
                                     "nested deeper than " + std::to_string(maxDepth) + " levels");
    return json_reading::errorAt(text, 0, "malformed JSON");
}

}  // namespace platform
