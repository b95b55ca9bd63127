#include "content/json_text.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <unordered_set>
#include <vector>

#include "content/content_error.h"
#include "content/records.h"

namespace content {

namespace {

std::string lineAndColumn(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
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
                    throw ContentError(lineAndColumn(text, start), "key \"" + key + "\" given twice in one object");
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
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // The library's message reads "[json.exception.parse_error.101] parse error at line 3,
        // column 7: syntax error ..."; keep the place and the reason, drop the prefix.
        std::string message = error.what();
        static const std::regex pattern(R"(at line (\d+), column (\d+): (.*))");
        std::smatch match;
        if (std::regex_search(message, match, pattern))
            throw ContentError("line " + match[1].str() + ", column " + match[2].str(), match[3].str());
        throw ContentError(lineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0), "malformed JSON");
    } catch (const nlohmann::json::exception& error) {
        throw ContentError("", std::string("malformed JSON: ") + error.what());
    }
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
