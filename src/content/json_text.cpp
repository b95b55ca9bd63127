#include "content/json_text.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>
#include <vector>

#include "content/content_error.h"
#include "content/records.h"
#include "platform/json_reader.h"

#include <simdjson.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace content {

namespace {

struct FileDescriptor {
    int fd;
    ~FileDescriptor() { ::close(fd); }
};

std::string lineAndColumn(const std::string& text, std::size_t offset) {
    return platform::json_reading::errorAt(text, offset, "").place();
}

// One pass over the text before the parser sees it: the recursive parser would exhaust the
// stack on deeply nested input, and it keeps only the last of two equal keys of an object,
// which in a content file would drop a symbol or a value without a word.
void checkStructure(const std::string& text) {
    struct Level {
        bool object = false;
        bool expectingKey = false;
        std::unordered_set<std::string> keys;
    };
    std::vector<Level> levels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            std::size_t start = i++;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            if (!levels.empty() && levels.back().object && levels.back().expectingKey) {
                levels.back().expectingKey = false;
                std::string key = text.substr(start + 1, std::min(i, text.size()) - start - 1);
                if (!levels.back().keys.insert(key).second)
                    throw ContentError(lineAndColumn(text, start), "key \"" + platform::json_reading::escapeBytes(key) + "\" given twice in one object");
            }
        } else if (c == '[' || c == '{') {
            if (static_cast<int>(levels.size()) >= limits::maxNesting)
                throw ContentError(lineAndColumn(text, i),
                                   "nested deeper than " + std::to_string(limits::maxNesting) + " levels");
            levels.push_back(Level{c == '{', c == '{', {}});
        } else if (c == ']' || c == '}') {
            if (!levels.empty()) levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().object) {
            levels.back().expectingKey = true;
        }
    }
}

// Whether a simdjson document passes what checkStructure checks: no level deeper than the
// limit and no key twice in one object (compared as read, which also catches keys that differ
// only in their escapes: the slow path then decides).
bool plainShape(simdjson::dom::element value, int depth, std::vector<std::string_view>& keys) {
    using simdjson::dom::element_type;
    switch (value.type()) {
        case element_type::ARRAY: {
            if (depth >= limits::maxNesting) return false;
            simdjson::dom::array array = value.get_array().value_unsafe();
            for (auto item : array)
                if (!plainShape(item, depth + 1, keys)) return false;
            return true;
        }
        case element_type::OBJECT: {
            if (depth >= limits::maxNesting) return false;
            simdjson::dom::object object = value.get_object().value_unsafe();
            const std::size_t first = keys.size();
            for (auto field : object) keys.push_back(field.key);
            const auto begin = keys.begin() + static_cast<std::ptrdiff_t>(first);
            bool unique = true;
            if (keys.end() - begin <= 8) {  // most objects: comparing each pair is cheaper than sorting
                for (auto a = begin; unique && a != keys.end(); ++a)
                    unique = std::find(a + 1, keys.end(), *a) == keys.end();
            } else {
                std::sort(begin, keys.end());
                unique = std::adjacent_find(begin, keys.end()) == keys.end();
            }
            keys.resize(first);
            if (!unique) return false;
            for (auto field : object)
                if (!plainShape(field.value, depth + 1, keys)) return false;
            return true;
        }
        default: return true;
    }
}

}  // namespace

struct ContentDocumentReader::Documents {
    simdjson::dom::parser parser;
    nlohmann::json tree;
    std::vector<std::string_view> keys;  // scratch for the key check
};

ContentDocumentReader::ContentDocumentReader() : documents_(std::make_unique<Documents>()) {}
ContentDocumentReader::~ContentDocumentReader() = default;

simdjson::dom::parser& ContentDocumentReader::parser() {
    JsonNode::forgetDocument();
    return documents_->parser;
}

JsonNode ContentDocumentReader::read(const std::string& text) {
    if (text.size() > limits::maxFileBytes)
        throw ContentError("", "file larger than " + std::to_string(limits::maxFileBytes) + " bytes");
    Documents& documents = *documents_;
    JsonNode::forgetDocument();
    if (text.find("\\u") == std::string::npos) {
        simdjson::dom::element root;
        documents.keys.clear();
        if (documents.parser.parse(text).get(root) == simdjson::SUCCESS && plainShape(root, 0, documents.keys))
            return JsonNode::fromDocument(root);
    }
    documents.tree = parseJsonText(text);
    return JsonNode(documents.tree, "");
}

nlohmann::json parseJsonText(const std::string& text) {
    if (text.size() > limits::maxFileBytes)
        throw ContentError("", "file larger than " + std::to_string(limits::maxFileBytes) + " bytes");
    checkStructure(text);
    nlohmann::json document;
    if (auto error = platform::readJson(text, document, limits::maxNesting))
        throw ContentError(error->place(), error->message);
    return document;
}

std::string readFileText(const std::string& path) {
    std::string text;
    readFileText(path, text);
    return text;
}

void readFileText(const std::string& path, std::string& text) {
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ContentError("", "cannot be read");
    const FileDescriptor file{fd};
    const auto tooLarge = [] {
        return ContentError("", "file larger than " + std::to_string(limits::maxFileBytes) + " bytes");
    };
    // Sized from the file's length (one byte more, to see the end without a second call), with
    // room for the padding the fast parser reads past the end, so it need not copy the text.
    struct stat info {};
    std::size_t expected = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) expected = static_cast<std::size_t>(info.st_size);
    if (expected > limits::maxFileBytes) throw tooLarge();
    text.reserve(expected + simdjson::SIMDJSON_PADDING);
    text.resize(expected + 1);
    std::size_t size = 0;
    for (;;) {
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw ContentError("", "cannot be read");
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        if (size > limits::maxFileBytes) throw tooLarge();
        if (size == text.size()) text.resize(std::min(size * 2, limits::maxFileBytes + 1));  // the file grew
    }
    text.resize(size);
}

}  // namespace content
