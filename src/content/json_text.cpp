#include "content/json_text.h"

#include <algorithm>
#include <fstream>
#include <unordered_set>
#include <vector>

#include "content/content_error.h"
#include "content/records.h"
#include "platform/json_reader.h"

namespace content {

namespace {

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

}  // namespace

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
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError("", "cannot be read");
    std::string text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limits::maxFileBytes)
            throw ContentError("", "file larger than " + std::to_string(limits::maxFileBytes) + " bytes");
    }
    return text;
}

}  // namespace content
