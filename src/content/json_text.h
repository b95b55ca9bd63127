#pragma once
// Reading a content file's text into JSON, bounded: the size and the nesting depth are checked
// before the parser sees the text, and a syntax error names its line and column.

#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include <nlohmann/json.hpp>

#include "content/json_node.h"

namespace simdjson::dom {
class parser;
}

namespace content {

// Parses `text`; throws ContentError whose place is "line L, column C" on a syntax error, on
// nesting deeper than limits::maxNesting or on text longer than limits::maxFileBytes.
nlohmann::json parseJsonText(const std::string& text);

// Reads content files one after another into documents, the fast way where it can: a file is
// parsed with simdjson, and the checks that parseJsonText makes (nesting, keys given twice) are
// made on the document. A file that fails any of them, or that holds \u escapes (whose odd cases
// the two parsers treat differently), is read by parseJsonText instead, so the result and every
// message are the same either way.
class ContentDocumentReader {
public:
    ContentDocumentReader();
    ~ContentDocumentReader();
    ContentDocumentReader(const ContentDocumentReader&) = delete;
    ContentDocumentReader& operator=(const ContentDocumentReader&) = delete;

    // The root of `text`'s document, valid until the next read; throws as parseJsonText does.
    JsonNode read(const std::string& text);

    // The fast parser itself, for a reader of the same files that needs less than a JsonNode (a
    // parse through it ends the document of the last read). Sharing it shares its buffers.
    simdjson::dom::parser& parser();

private:
    struct Documents;
    std::unique_ptr<Documents> documents_;
};

// Reads a whole file (at most limits::maxFileBytes); throws ContentError when it cannot.
std::string readFileText(const std::string& path);
// The same into `text`, whose storage is reused: reading many files one after another into one
// buffer touches no new memory once it has held the largest.
void readFileText(const std::string& path, std::string& text);

}  // namespace content
