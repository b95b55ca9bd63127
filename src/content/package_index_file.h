#pragma once
// The package's index: index.txt at its top, written with the content (`tools/content generate`,
// tools/contentgen/package_index.py): for each content file, sorted, a line "file PATH SIZE",
// then a line "symbol NAME" or "bitmap NAME" for each name it defines, sorted; '#' starts a
// comment line. A start reads it instead of parsing every file to learn which file defines
// which name. A package with a manifest must have one that matches its files (the list and each
// file's size; the names of a file are compared when it is read): a missing or stale index is a
// problem naming it, as a broken file is. A small package without a manifest may have none.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/package_reader.h"
#include "content/records.h"

namespace content {

inline constexpr std::string_view kIndexFile = "index.txt";

struct IndexedFile {
    std::string path;  // package-relative
    std::uintmax_t size = 0;
    std::vector<std::string> symbols, bitmaps;
};

// The files of the index text `text`, with a problem (of index.txt, at its line) for each line
// that is not of the format.
std::vector<IndexedFile> parseIndexText(std::string_view text, std::vector<PackageProblem>& problems);

// The index text of `files` as the generator writes it (the names of each sorted here).
std::string indexText(std::vector<IndexedFile> files);

// The index of the package read whole: each of its files with its size in `directory` and the
// names its records define.
std::vector<IndexedFile> indexOf(const std::string& directory, const PackageRecords& records);

// The problems of an index against the files the package holds: a file listed that it does not
// hold, one it holds that is not listed, one whose size is not the size listed. `sizes` are the
// sizes of `files` (sorted, as listContentFiles gives them).
std::vector<PackageProblem> compareIndex(const std::vector<IndexedFile>& index, const std::vector<std::string>& files,
                                         const std::vector<std::uintmax_t>& sizes);

// The validator's check of the index of `directory` against the package read whole: missing (in a
// package with a manifest), broken, or stale in its files, their sizes or their names. The names
// of a file in `unread` (one with problems of its own) are not compared.
std::vector<PackageProblem> checkPackageIndex(const std::string& directory, const PackageRecords& records,
                                              const std::vector<std::string>& unread);

// The problem of an index that lists other names for `file` than the file defines.
PackageProblem staleNamesProblem(const std::string& file, const std::string& detail);

// The problem of a package with a manifest and no index.
PackageProblem missingIndexProblem();

}  // namespace content
