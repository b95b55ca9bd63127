/*
 * Reads, writes and checks the index of a package. checkPackageIndex is the whole check: it parses
 * the text, stops if a line is malformed, builds the true index from the records with indexOf,
 * compares paths and sizes with compareIndex and then the names file by file. These comparisons
 * walk or search lists in path and name order, so both sides must be sorted first. A failure to
 * read the index comes back as a problem too.
 */
#include "content/package_index_file.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <filesystem>
#include <system_error>

#include "content/content_error.h"
#include "content/json_text.h"
#include "content/package_manifest.h"

namespace content {

namespace {

const std::string& indexName() {
    static const std::string name(kIndexFile);
    return name;
}

constexpr std::string_view kRegenerate = " (tools/content generate writes it again)";

PackageProblem stale(const std::string& detail) {
    return {indexName(), "", "stale: " + detail + std::string(kRegenerate)};
}

}  // namespace

// A malformed line is reported and skipped, and parsing goes on to the next, so one call reports
// them all. Paths and names are taken as written: order and duplicates are not checked.
std::vector<IndexedFile> parseIndexText(std::string_view text, std::vector<PackageProblem>& problems) {
    std::vector<IndexedFile> files;
    std::size_t lineNumber = 0;
    auto problem = [&](const std::string& what) {
        problems.push_back({indexName(), "line " + std::to_string(lineNumber), what});
    };
    for (std::size_t start = 0; start < text.size();) {
        // Without a final newline find gives npos, and min turns that into the end of the text;
        // `start` then passes text.size() and the loop ends.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t space = line.find(' ');
        const std::string_view kind = line.substr(0, space), rest = space == std::string_view::npos ? "" : line.substr(space + 1);
        if (kind == "file") {
            // Split at the last space, so a path may hold spaces: "file art/big map.json 120"
            // gives the path "art/big map.json" and the size 120.
            const std::size_t last = rest.rfind(' ');
            std::uintmax_t size = 0;
            const std::string_view digits = last == std::string_view::npos ? "" : rest.substr(last + 1);
            const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), size);
            // last == 0 is an empty path. from_chars stops at the first character that is no
            // digit, so "12x" is caught by read.ptr, and a number too large for the type by
            // read.ec.
            if (last == 0 || last == std::string_view::npos || digits.empty() || read.ec != std::errc() ||
                read.ptr != digits.data() + digits.size()) {
                problem("a file line is \"file PATH SIZE\"");
                continue;
            }
            files.push_back({std::string(rest.substr(0, last)), size, {}, {}});
        } else if ((kind == "symbol" || kind == "bitmap") && !rest.empty()) {
            // A name belongs to the last file line accepted before it, so the list can be relied
            // on only if no problem was added.
            if (files.empty()) {
                problem("a name before any file line");
                continue;
            }
            (kind == "symbol" ? files.back().symbols : files.back().bitmaps).emplace_back(rest);
        } else {
            problem("not a line of the index (\"file PATH SIZE\", \"symbol NAME\" or \"bitmap NAME\")");
        }
    }
    return files;
}

std::string indexText(std::vector<IndexedFile> files) {
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    std::string text;
    for (auto& file : files) {
        text += "file " + file.path + ' ' + std::to_string(file.size) + '\n';
        std::sort(file.symbols.begin(), file.symbols.end());
        std::sort(file.bitmaps.begin(), file.bitmaps.end());
        for (const auto& name : file.symbols) text += "symbol " + name + '\n';
        for (const auto& name : file.bitmaps) text += "bitmap " + name + '\n';
    }
    return text;
}

// Keeps one entry for each path of records.files in the same order; checkPackageIndex counts on
// that to pair sizes with paths.
std::vector<IndexedFile> indexOf(const std::string& directory, const PackageRecords& records) {
    std::vector<IndexedFile> files;
    for (const auto& path : records.files) {
        std::error_code error;
        const auto size = std::filesystem::file_size(std::filesystem::path(directory) / path, error);
        files.push_back({path, error ? 0 : size, {}, {}});
    }
    auto find = [&](const std::string& path) -> IndexedFile* {
        // Binary search, so records.files must be in path order. The pointers returned stay valid
        // because no file is added after this.
        auto at = std::lower_bound(files.begin(), files.end(), path,
                                   [](const IndexedFile& file, const std::string& p) { return file.path < p; });
        return at != files.end() && at->path == path ? &*at : nullptr;
    };
    for (const auto& [name, symbol] : records.symbols)
        if (IndexedFile* file = find(symbol.file)) file->symbols.push_back(name);
    for (const auto& [name, bitmap] : records.bitmaps)
        if (IndexedFile* file = find(bitmap.file)) file->bitmaps.push_back(name);
    return files;
}

std::vector<PackageProblem> compareIndex(const std::vector<IndexedFile>& index, const std::vector<std::string>& files,
                                         const std::vector<std::uintmax_t>& sizes) {
    std::vector<PackageProblem> problems;
    // Merges two sorted lists: the smaller path has no partner on the other side. With a and c
    // listed and b and c held, a is reported as not held, b as not listed, and only c has its
    // sizes compared.
    std::size_t i = 0, f = 0;
    while (i < index.size() || f < files.size()) {
        if (f == files.size() || (i < index.size() && index[i].path < files[f])) {
            problems.push_back(stale("lists " + index[i].path + ", which the package does not hold"));
            ++i;
        } else if (i == index.size() || files[f] < index[i].path) {
            problems.push_back(stale("does not list " + files[f]));
            ++f;
        } else {
            if (index[i].size != sizes[f])
                problems.push_back(stale(files[f] + " is " + std::to_string(sizes[f]) + " bytes, not the " +
                                         std::to_string(index[i].size) + " it lists"));
            ++i, ++f;
        }
    }
    return problems;
}

namespace {

// The first name of `actual` missing from `listed` and the first of `listed` missing from
// `actual` (both sorted), as problems of the index.
void compareNames(const std::string& file, const char* kind, const std::vector<std::string>& listed,
                  const std::vector<std::string>& actual, std::vector<PackageProblem>& problems) {
    // Only the first name of each kind of difference is reported, so a file whose names all
    // changed gives at most two problems per call.
    std::vector<std::string> unlisted, gone;
    std::set_difference(actual.begin(), actual.end(), listed.begin(), listed.end(), std::back_inserter(unlisted));
    std::set_difference(listed.begin(), listed.end(), actual.begin(), actual.end(), std::back_inserter(gone));
    if (!unlisted.empty())
        problems.push_back(staleNamesProblem(file, std::string("defines ") + kind + " \"" + unlisted.front() +
                                                       "\", which it does not list there"));
    if (!gone.empty())
        problems.push_back(staleNamesProblem(file, std::string("no longer defines ") + kind + " \"" + gone.front() +
                                                       "\", which it lists there"));
}

}  // namespace

std::vector<PackageProblem> checkPackageIndex(const std::string& directory, const PackageRecords& records,
                                              const std::vector<std::string>& unread) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(directory) / kIndexFile;
    std::error_code error;
    // symlink_status looks at the link itself, so a link to nothing counts as present and goes on
    // to be read, instead of passing for a missing index.
    if (!fs::exists(fs::symlink_status(path, error))) {
        if (fs::exists(fs::symlink_status(fs::path(directory) / kManifestFile, error))) return {missingIndexProblem()};
        return {};
    }
    std::vector<PackageProblem> problems;
    std::string text;
    try {
        readFileText(path.string(), text);
    } catch (const ContentError& failure) {
        return {{indexName(), failure.place(), failure.problem()}};
    }
    std::vector<IndexedFile> listed = parseIndexText(text, problems);
    if (!problems.empty()) return problems;
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    std::vector<IndexedFile> actual = indexOf(directory, records);
    std::vector<std::uintmax_t> sizes;
    for (const auto& file : actual) sizes.push_back(file.size);
    problems = compareIndex(listed, records.files, sizes);
    for (auto& file : listed) {
        auto found = std::lower_bound(actual.begin(), actual.end(), file.path,
                                      [](const IndexedFile& f, const std::string& p) { return f.path < p; });
        // A listed file the package lacks has been reported by compareIndex already. The names of
        // an unread file may be incomplete in the records, so comparing them could report
        // differences that are not there.
        if (found == actual.end() || found->path != file.path ||
            std::find(unread.begin(), unread.end(), file.path) != unread.end())
            continue;
        // set_difference in compareNames needs both ranges sorted, and the parser keeps the order
        // of the text.
        std::sort(file.symbols.begin(), file.symbols.end());
        std::sort(file.bitmaps.begin(), file.bitmaps.end());
        compareNames(file.path, "symbol", file.symbols, found->symbols, problems);
        compareNames(file.path, "bitmap", file.bitmaps, found->bitmaps, problems);
    }
    return problems;
}

PackageProblem staleNamesProblem(const std::string& file, const std::string& detail) {
    return stale(file + " " + detail);
}

PackageProblem missingIndexProblem() {
    return {indexName(), "", "missing from the package, which has a manifest (tools/content generate writes it)"};
}

}  // namespace content
