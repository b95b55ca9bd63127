#pragma once
// Reading one content file's JSON into symbol and bitmap records. Each symbol and bitmap is read
// on its own, so one bad symbol does not hide the problems of the others.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content_error.h"
#include "content/json_node.h"
#include "content/records.h"

namespace content {

struct FileContents {
    std::vector<SymbolRecord> symbols;
    std::vector<BitmapRecord> bitmaps;
    std::vector<ContentError> errors;  // places are paths inside the file
};

// `file` is stored in the records (the package-relative name used in messages).
FileContents parseContentFile(const nlohmann::json& document, const std::string& file);
FileContents parseContentFile(const JsonNode& root, const std::string& file);

// Identifiers: instance names and labels are [A-Za-z_$][A-Za-z0-9_$]*; class names may also hold
// ':' and '.' (package-qualified names such as "Tamsel2CS6_fla::miss02_681").
bool isInstanceName(const std::string& text);
bool isClassName(const std::string& text);

}  // namespace content
