/*
 * Reports where a package's manifest and the files found in it disagree, as a list of
 * PackageProblem entries. checkManifest first decides from the two marker files whether there is a
 * manifest to compare, then reads it and hands its text to compareManifest. That function parses
 * the lines, sorts both lists of names and walks them side by side. An empty result means that the
 * two agree, or that the package declares it has no manifest.
 */
#include "content/package_manifest.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <system_error>

#include "content/content_error.h"
#include "content/json_text.h"

namespace content {

namespace {

// A std::string made once, because the messages below are joined with +, which does not take a
// string_view.
const std::string& manifestName() {
    static const std::string name(kManifestFile);
    return name;
}

// A line names a file of the package as the loader lists it: relative, '/'-separated, with no
// empty, "." or ".." part, ending in ".json".
bool isPackagePath(std::string_view path) {
    // The size test refuses a bare ".json", five characters with no name before them.
    if (path.size() <= 5 || path.substr(path.size() - 5) != ".json" || path.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // "a/b.json" gives the parts "a" and "b.json"; after the last part start is size + 1, which
    // ends the loop. A leading or doubled '/' gives an empty part.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::vector<PackageProblem> compareManifest(const std::string& manifest, const std::vector<std::string>& files) {
    std::vector<PackageProblem> problems;
    // Sorted views rather than sets: a start-up compares some hundreds of names, and allocating
    // a node for each would cost more than the listing itself.
    std::vector<std::pair<std::string_view, std::size_t>> listed;  // path, line number
    // The views point into manifest and files, which outlive them here; a problem takes its own
    // copy of the name.
    std::string_view text(manifest);
    // Saved by some editors at the start of UTF-8 text: named, and the lines read without it.
    if (constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; text.starts_with(kByteOrderMark)) {
        problems.push_back({manifestName(), "line 1, column 1",
                            "the file starts with a byte-order mark (U+FEFF); save it as UTF-8 without one"});
        text.remove_prefix(kByteOrderMark.size());
    }
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // In a last line without '\n' end is the text's size, so start passes it and the loop
        // ends; a final '\n' adds no empty line.
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (isPackagePath(line)) listed.emplace_back(line, lineNumber);
        else
            problems.push_back({manifestName(), "line " + std::to_string(lineNumber),
                                "\"" + std::string(line) + "\" is not the path of a .json file in the package"});
    }
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < listed.size(); ++i)
        if (listed[i].first == listed[i - 1].first)
            problems.push_back({manifestName(), "line " + std::to_string(listed[i].second),
                                "\"" + std::string(listed[i].first) + "\" is listed twice"});
    std::vector<std::string_view> found(files.begin(), files.end());
    std::sort(found.begin(), found.end());
    // One pass over both sorted lists: a name in one only is missing or not listed.
    std::size_t l = 0, f = 0;
    // Listed a, b, b against found b, c: a is missing, both b lines match the one file, c is not
    // listed.
    while (l < listed.size() || f < found.size()) {
        if (f == found.size() || (l < listed.size() && listed[l].first < found[f])) {
            // A missing file listed twice is reported missing once; the repeat has its own problem
            // above.
            if (l == 0 || listed[l].first != listed[l - 1].first)
                problems.push_back({std::string(listed[l].first), "", "missing from the package; its " + manifestName() + " lists it"});
            ++l;
        } else if (l == listed.size() || found[f] < listed[l].first) {
            problems.push_back({std::string(found[f]), "", "not listed in the package's " + manifestName()});
            ++f;
        } else {
            ++l;
            if (l == listed.size() || listed[l].first != found[f]) ++f;
        }
    }
    return problems;
}

std::vector<PackageProblem> checkManifest(const std::string& directory, const std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(directory) / kManifestFile;
    std::error_code error;
    const bool unlisted = fs::exists(fs::symlink_status(fs::path(directory) / kNoManifestFile, error));
    // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
    // the read.
    if (!fs::exists(fs::symlink_status(path, error))) {
        if (unlisted) return {};
        return {{manifestName(), "", "missing from the package, so its files cannot be checked as complete (a package "
                                     "meant to have none says so with a file " + std::string(kNoManifestFile) + ")"}};
    }
    if (unlisted)
        return {{std::string(kNoManifestFile), "", "the package has a " + manifestName() + " as well; keep one of the two"}};
    std::string text;
    try {
        readFileText(path.string(), text);
    } catch (const ContentError& failure) {
        return {{manifestName(), "", failure.problem()}};
    }
    return compareManifest(text, files);
}

}  // namespace content
