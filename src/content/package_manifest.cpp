#include "content/package_manifest.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "content/content_error.h"
#include "content/json_text.h"

namespace content {

namespace {

const std::string& manifestName() {
    static const std::string name(kManifestFile);
    return name;
}

// A line names a file of the package as the loader lists it: relative, '/'-separated, with no
// empty, "." or ".." part, ending in ".json".
bool isPackagePath(std::string_view path) {
    if (path.size() <= 5 || path.substr(path.size() - 5) != ".json" || path.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = 0;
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
    std::set<std::string> listed;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < manifest.size();) {
        const std::size_t end = std::min(manifest.find('\n', start), manifest.size());
        std::string line = manifest.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::string place = "line " + std::to_string(lineNumber);
        if (!isPackagePath(line))
            problems.push_back({manifestName(), place, "\"" + line + "\" is not the path of a .json file in the package"});
        else if (!listed.insert(line).second)
            problems.push_back({manifestName(), place, "\"" + line + "\" is listed twice"});
    }
    const std::set<std::string> found(files.begin(), files.end());
    for (const auto& file : listed)
        if (!found.count(file)) problems.push_back({file, "", "missing from the package; its " + manifestName() + " lists it"});
    for (const auto& file : found)
        if (!listed.count(file)) problems.push_back({file, "", "not listed in the package's " + manifestName()});
    return problems;
}

std::vector<PackageProblem> checkManifest(const std::string& directory, const std::vector<std::string>& files) {
    const std::filesystem::path path = std::filesystem::path(directory) / kManifestFile;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return {};
    std::string text;
    try {
        readFileText(path.string(), text);
    } catch (const ContentError& failure) {
        return {{manifestName(), "", failure.problem()}};
    }
    return compareManifest(text, files);
}

}  // namespace content
