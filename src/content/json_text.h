#pragma once
// Reading a content file's text into JSON, bounded: the size and the nesting depth are checked
// before the parser sees the text, and a syntax error names its line and column.

#include <string>

#include <nlohmann/json.hpp>

namespace content {

// Parses `text`; throws ContentError whose place is "line L, column C" on a syntax error, on
// nesting deeper than limits::maxNesting or on text longer than limits::maxFileBytes.
nlohmann::json parseJsonText(const std::string& text);

// Reads a whole file (at most limits::maxFileBytes); throws ContentError when it cannot.
std::string readFileText(const std::string& path);

}  // namespace content
