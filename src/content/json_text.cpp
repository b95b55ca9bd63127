#include "content/json_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "content/content_error.h"
#include "content/records.h"
#include "platform/core/json_reader.h"
#include "platform/core/printable_text.h"
#include "platform/core/bounded_file.h"

#include <simdjson.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace content {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string lineAndColumn(const std::string& text, std::size_t offset) {
    return platform::json_reading::errorAt(text, offset, "").place();
}

[[noreturn]] void refuseTooDeep(const std::string& text) {
    throw ContentError(lineAndColumn(text, platform::json_reading::firstTooDeep(text, limits::maxNesting)),
                       "nested deeper than " + std::to_string(limits::maxNesting) + " levels");
}

// The offset of the first integer literal (outside strings) that 64 bits cannot hold.
std::optional<std::size_t> firstHugeInteger(const std::string& text) {
    const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            continue;
        }
        if (text[i] != '-' && !digit(i)) continue;
        const std::size_t start = i;
        const bool negative = text[i] == '-';
        if (negative) ++i;
        const std::size_t digits = i;
        while (digit(i)) ++i;
        const bool integer = i > digits && (i == text.size() || (text[i] != '.' && text[i] != 'e' && text[i] != 'E'));
        if (integer) {
            std::uint64_t magnitude = 0;
            const auto read = std::from_chars(text.data() + digits, text.data() + i, magnitude);
            if (read.ec == std::errc::result_out_of_range || (negative && magnitude > (std::uint64_t(1) << 63)))
                return start;
        }
        while (i < text.size() && (digit(i) || text[i] == '.' || text[i] == 'e' || text[i] == 'E' || text[i] == '+' ||
                                   text[i] == '-'))
            ++i;
        --i;
    }
    return std::nullopt;
}

// A text the parser refused, in words: the save stores' reader reads the same grammar and says
// where it stops and what it expected there (parsing again only a file that fails anyway).
[[noreturn]] void refuseText(const std::string& text, simdjson::error_code code) {
    if (code == simdjson::DEPTH_ERROR) refuseTooDeep(text);
    if (code == simdjson::MEMALLOC) throw std::bad_alloc();  // no fault of the text's
    nlohmann::json ignored;
    if (auto error = platform::readJson(text, ignored, limits::maxNesting)) throw ContentError(error->place(), error->message);
    // What that reader takes and the parser does not: an integer beyond 64 bits.
    if (const auto at = firstHugeInteger(text)) throw ContentError(lineAndColumn(text, *at), "integer beyond 64 bits");
    throw ContentError("", std::string("not read as JSON: ") + simdjson::error_message(code));
}

// The checks the parser does not make, on its document: no level nested deeper than the limit
// (the recursive readers of a document must not exhaust the stack) and no key twice in one
// object, keys compared as decoded ("Zed" and "\u005aed" are one key): a JSON reader keeps one
// of two equal keys, which in a content file would drop a symbol or a value without a word.
class DocumentCheck {
public:
    DocumentCheck(const std::string& text, std::vector<std::string_view>& keys) : text_(text), keys_(keys) {}

    void check(simdjson::dom::element value) {
        using simdjson::dom::element_type;
        const element_type type = value.type();
        if (type != element_type::ARRAY && type != element_type::OBJECT) return;
        if (static_cast<int>(path_.size()) >= limits::maxNesting) refuseTooDeep(text_);
        if (type == element_type::ARRAY) {
            std::uint32_t index = 0;
            const simdjson::dom::array array = value.get_array().value_unsafe();
            for (auto item : array) {
                path_.push_back({{}, index++});
                check(item);
                path_.pop_back();
            }
            return;
        }
        simdjson::dom::object object = value.get_object().value_unsafe();
        if (const auto repeated = repeatedKey(object))
            throw ContentError(path(), platform::json_reading::repeatedKeyMessage(*repeated));
        for (auto field : object) {
            path_.push_back({field.key, 0});
            check(field.value);
            path_.pop_back();
        }
    }

private:
    struct Step {
        std::string_view key;  // no text at all (not even an empty one): an array element's index
        std::uint32_t index;
    };

    std::optional<std::string_view> repeatedKey(simdjson::dom::object object) {
        const std::size_t first = keys_.size();
        for (auto field : object) keys_.push_back(field.key);
        const auto begin = keys_.begin() + static_cast<std::ptrdiff_t>(first);
        std::optional<std::string_view> repeated;
        if (keys_.end() - begin <= 8) {  // most objects: comparing each pair is cheaper than sorting
            for (auto a = begin; !repeated && a != keys_.end(); ++a)
                if (std::find(a + 1, keys_.end(), *a) != keys_.end()) repeated = *a;
        } else {
            std::sort(begin, keys_.end());
            if (auto same = std::adjacent_find(begin, keys_.end()); same != keys_.end()) repeated = *same;
        }
        keys_.resize(first);
        return repeated;
    }

    // "symbols.A.layers[0]", as JsonNode words places.
    std::string path() const {
        std::string result;
        for (const Step& step : path_) {
            if (step.key.data()) {
                if (!result.empty()) result += '.';
                result += platform::printableText(step.key);
            } else {
                result += '[' + std::to_string(step.index) + ']';
            }
        }
        return result;
    }

    const std::string& text_;
    std::vector<std::string_view>& keys_;  // scratch for the key check
    std::vector<Step> path_;
};

}  // namespace

struct ContentDocumentReader::Documents {
    simdjson::dom::parser parser;
    std::vector<std::string_view> keys;  // scratch for the key check
};

ContentDocumentReader::ContentDocumentReader() : documents_(std::make_unique<Documents>()) {}
ContentDocumentReader::~ContentDocumentReader() = default;

simdjson::dom::parser& ContentDocumentReader::parser() {
    JsonNode::forgetDocument();
    return documents_->parser;
}

namespace {

simdjson::dom::element parseChecked(simdjson::dom::parser& parser, const std::string& text,
                                    std::vector<std::string_view>& keys) {
    if (text.size() > limits::maxFileBytes)
        throw ContentError("", "file larger than " + std::to_string(limits::maxFileBytes) + " bytes");
    // Saved by some editors at the start of UTF-8 text; no JSON reader takes it.
    if (text.starts_with(kByteOrderMark))
        throw ContentError(lineAndColumn(text, 0), "the file starts with a byte-order mark (U+FEFF); save it as UTF-8 without one");
    simdjson::dom::element root;
    if (const auto code = parser.parse(text).get(root); code != simdjson::SUCCESS) refuseText(text, code);
    keys.clear();
    DocumentCheck(text, keys).check(root);
    return root;
}

// The document as a tree, for the readers that want one (the rig sources, tests).
nlohmann::json toTree(simdjson::dom::element value) {
    using simdjson::dom::element_type;
    switch (value.type()) {
        case element_type::ARRAY: {
            nlohmann::json tree = nlohmann::json::array();
            const simdjson::dom::array array = value.get_array().value_unsafe();
            for (auto item : array) tree.push_back(toTree(item));
            return tree;
        }
        case element_type::OBJECT: {
            nlohmann::json tree = nlohmann::json::object();
            const simdjson::dom::object object = value.get_object().value_unsafe();
            for (auto field : object) tree[std::string(field.key)] = toTree(field.value);
            return tree;
        }
        case element_type::INT64: return value.get_int64().value_unsafe();
        case element_type::UINT64: return value.get_uint64().value_unsafe();
        case element_type::DOUBLE: return value.get_double().value_unsafe();
        case element_type::STRING: return std::string(value.get_string().value_unsafe());
        case element_type::BOOL: return value.get_bool().value_unsafe();
        case element_type::NULL_VALUE: return nullptr;
    }
    return nullptr;
}

}  // namespace

JsonNode ContentDocumentReader::read(const std::string& text) {
    JsonNode::forgetDocument();
    return JsonNode::fromDocument(parseChecked(documents_->parser, text, documents_->keys));
}

nlohmann::json parseJsonText(const std::string& text) {
    simdjson::dom::parser parser;
    std::vector<std::string_view> keys;
    return toTree(parseChecked(parser, text, keys));
}

std::string readFileText(const std::string& path) {
    std::string text;
    readFileText(path, text);
    return text;
}

void readFileText(const std::string& path, std::string& text) {
    text.clear();
    const platform::RegularFileOpening opening = platform::openRegularFile(path);
    if (!opening.ok())
        throw ContentError("", opening.standsThere.empty()
                                   ? "cannot be read (" + std::string(std::strerror(opening.errorNumber)) + ")"
                                   : opening.reason());
    const int fd = opening.file.fd();
    const auto tooLarge = [] {
        return ContentError("", "file larger than " + std::to_string(limits::maxFileBytes) + " bytes");
    };
    // Sized from the file's length (one byte more, to see the end without a second call), with
    // room for the padding the fast parser reads past the end, so it need not copy the text.
    if (opening.file.size() > limits::maxFileBytes) throw tooLarge();
    const auto expected = static_cast<std::size_t>(opening.file.size());
    text.reserve(expected + simdjson::SIMDJSON_PADDING);
    text.resize(expected + 1);
    std::size_t size = 0;
    for (;;) {
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw ContentError("", "cannot be read (" + std::string(std::strerror(errno)) + ")");
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        if (size > limits::maxFileBytes) throw tooLarge();
        if (size == text.size()) text.resize(std::min(size * 2, limits::maxFileBytes + 1));  // the file grew
    }
    text.resize(size);
}

}  // namespace content
