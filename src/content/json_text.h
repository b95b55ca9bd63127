#pragma once
// Reading a content file's text into JSON, bounded: one parser (simdjson) reads every content
// file; on its document the nesting depth and keys given twice are checked; a text it refuses is
// worded with its line and column by the save stores' reader.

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

// Parses `text` into a tree; throws ContentError whose place is "line L, column C" on a syntax
// error or on nesting deeper than limits::maxNesting, the path of the object ("symbols.A") on a
// key given twice in it, and none on text longer than limits::maxFileBytes.
nlohmann::json parseJsonText(const std::string& text);

// Reads content files one after another into documents: the same reading as parseJsonText, the
// result a JsonNode of the parser's document, whose buffers serve every read after.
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
