#pragma once
// Bounded JSON reading for untrusted files (content, sound recipes, saves). The nesting depth is
// checked while parsing, so a hostile file never exhausts the stack or builds a huge tree before
// it is refused. Every error of the library is caught and reported with its line and column,
// without the library's internal prefix and without echoing raw bytes.

#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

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
// The library's message without its "[json.exception...]" prefix and position, what it quotes
// of the text made printable (platform/printable_text.h).
std::string cleanMessage(std::string_view libraryMessage);

// The offset of the first bracket that opens a level deeper than `maxDepth` (outside strings).
std::size_t firstTooDeep(std::string_view text, int maxDepth);

// "key "K" given twice in one object": the one wording of the rule that a key given twice in
// an object, however spelt ("Zed" and "\u005aed" are one key), makes the file bad. Every
// untrusted file keeps it: a reader that took one of the two would drop a value without a word.
std::string repeatedKeyMessage(std::string_view decodedKey);
// The offset of the opening quote of the `ordinal`-th key (from 1) of `text`, or 0.
std::size_t keyOffset(std::string_view text, std::size_t ordinal);

// Builds the document while counting depth, in time linear in the text. The library's own
// builder inserts each key of an order-keeping object with a linear search, so a file with many
// keys took quadratic time; here a wide object gets a hash index of its keys. A key given twice
// in one object (compared as decoded) stops the parse.
template <class Json>
class BoundedBuilder {
public:
    BoundedBuilder(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(typename Json::number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return place(Json(value)); }
    bool number_float(typename Json::number_float_t value, const typename Json::string_t&) {
        return place(Json(value));
    }
    bool string(typename Json::string_t& value) { return place(Json(std::move(value))); }
    bool binary(typename Json::binary_t& value) { return place(Json(std::move(value))); }
    bool start_object(std::size_t) { return enter() && open(Json(Json::value_t::object)); }
    bool key(typename Json::string_t& name);
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return enter() && open(Json(Json::value_t::array)); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        failure_ = {position > 0 ? position - 1 : 0, cleanMessage(error.what())};
        return false;
    }

    // Set when the parse stopped: the byte offset and the reason.
    const std::optional<std::pair<std::size_t, std::string>>& failure() const { return failure_; }
    bool tooDeep() const { return tooDeep_; }
    // Set when the parse stopped at a key given twice: the key, decoded, and its ordinal among
    // the keys of the text.
    const std::optional<std::pair<std::size_t, typename Json::string_t>>& repeatedKey() const { return repeated_; }

private:
    using Object = typename Json::object_t;
    // nlohmann::ordered_json keeps keys in a vector; nlohmann::json in a sorted map.
    static constexpr bool kKeepsOrder = requires(Object& object, typename Json::string_t name) {
        object.emplace_back(std::move(name), Json());
    };
    // Objects up to this many keys are searched; wider ones are indexed.
    static constexpr std::size_t kIndexFrom = 32;

    struct Open {
        Json* container;
        std::unordered_set<typename Json::string_t> index;  // the keys of a wide object
    };

    bool enter() {
        if (++depth_ > maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        return true;
    }

    // Puts a value where the parse stands: the root, the end of the open array, or the value of
    // the key just read. Returns where it went.
    Json* put(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *open_.back().container;
        if (container.is_array()) {
            container.template get_ref<typename Json::array_t&>().push_back(std::move(value));
            return &container.template get_ref<typename Json::array_t&>().back();
        }
        *pendingValue_ = std::move(value);
        return pendingValue_;
    }
    bool place(Json&& value) {
        put(std::move(value));
        return true;
    }
    bool open(Json&& container) {
        open_.push_back({put(std::move(container)), {}});
        return true;
    }
    bool close() {
        --depth_;
        open_.pop_back();
        return true;
    }

    Json& root_;
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::size_t keysRead_ = 0;
    std::optional<std::pair<std::size_t, typename Json::string_t>> repeated_;
    std::vector<Open> open_;
    Json* pendingValue_ = nullptr;
    std::optional<std::pair<std::size_t, std::string>> failure_;
};

template <class Json>
bool BoundedBuilder<Json>::key(typename Json::string_t& name) {
    ++keysRead_;
    Open& top = open_.back();
    Object& object = top.container->template get_ref<Object&>();
    const auto refuse = [&] {
        repeated_.emplace(keysRead_, std::move(name));
        return false;
    };
    if constexpr (!kKeepsOrder) {
        if (object.find(name) != object.end()) return refuse();
        pendingValue_ = &object[std::move(name)];
        return true;
    } else {
        if (top.index.empty()) {
            for (auto& entry : object) {
                if (entry.first == name) return refuse();
            }
        } else if (top.index.contains(name)) {
            return refuse();
        }
        if (object.size() + 1 >= kIndexFrom) {
            if (top.index.empty()) {
                for (const auto& entry : object) top.index.insert(entry.first);
            }
            top.index.insert(name);
        }
        object.emplace_back(std::move(name), Json());
        pendingValue_ = &object.back().second;
        return true;
    }
}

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
    } catch (const std::bad_alloc&) {
        throw;  // no fault of the text's: a save read then is not set aside as bad
    } catch (const std::exception& error) {  // the library's own exceptions
        return json_reading::errorAt(text, 0, json_reading::cleanMessage(error.what()));
    }
    if (parsed) return std::nullopt;
    if (builder.failure()) return json_reading::errorAt(text, builder.failure()->first, builder.failure()->second);
    if (const auto& repeated = builder.repeatedKey())
        return json_reading::errorAt(text, json_reading::keyOffset(text, repeated->first),
                                     json_reading::repeatedKeyMessage(repeated->second));
    if (builder.tooDeep())
        return json_reading::errorAt(text, json_reading::firstTooDeep(text, maxDepth),
                                     "nested deeper than " + std::to_string(maxDepth) + " levels");
    return json_reading::errorAt(text, 0, "malformed JSON");
}

}  // namespace platform
