#pragma once
// The names a content file defines (the keys of its "symbols" and "bitmaps" objects), read in one
// pass over its text that also checks the whole text is JSON. It keeps nothing but the names, so
// an index of every file touches no memory beyond the text: a full parse would build a document
// of each file only to read a few keys of it.
//
// The scan is a fast path, stricter than the parser: it says no to anything the parser might
// read differently or refuse (escapes in names, \u escapes, numbers at the edge of the range,
// nesting beyond the parser's limit, a root that is not an object, a section named twice, ...).
// Where it says no, the caller asks the parser; where it says yes, the parser would accept the
// text and read the same names.

#include <string_view>
#include <vector>

namespace content {

struct FileNames {
    std::vector<std::string_view> symbols;  // views into the scanned text, in file order
    std::vector<std::string_view> bitmaps;
};

// True with the names when `text` is JSON the scan fully vouches for.
bool scanFileNames(std::string_view text, FileNames& names);

}  // namespace content
