/*
 * Finds the content folder from the place of the running program. executablePath gives the
 * program's path, contentCandidates turns it into an ordered list of folders, and findContent
 * takes the first one that lists content files. Every folder looked at is kept in the result, so
 * missingContentMessage can name them all.
 */
#include "app/runner/content_location.h"

#include <system_error>

#include "content/package_reader.h"

#ifndef MARKSMAN_INSTALLED_CONTENT
#define MARKSMAN_INSTALLED_CONTENT "/usr/local/share/marksman/content"
#endif

namespace app {

namespace fs = std::filesystem;

std::vector<fs::path> contentCandidates(const fs::path& executable) {
    const fs::path folder = executable.parent_path();
    // For /opt/game/bin/marksman these are /opt/game/bin/content and
    // /opt/game/share/marksman/content. The ".." is folded away because paths compare by their
    // text: otherwise the test below would miss an equal folder.
    std::vector<fs::path> candidates{folder / "content", (folder / ".." / "share" / "marksman" / "content").lexically_normal()};
    const fs::path installed(MARKSMAN_INSTALLED_CONTENT);
    if (installed != candidates.back()) candidates.push_back(installed);
    return candidates;
}

ContentSearch findContent(const std::vector<fs::path>& candidates) {
    ContentSearch search;
    for (const fs::path& candidate : candidates) {
        search.tried.push_back(candidate);
        std::vector<content::PackageProblem> problems;
        // The problems of a candidate are dropped: an unusable folder only means that the next one
        // is tried.
        if (!content::listContentFiles(candidate.string(), problems).empty()) {
            search.found = candidate;
            break;
        }
    }
    return search;
}

std::string missingContentMessage(const ContentSearch& search) {
    std::string tried;
    for (const fs::path& folder : search.tried) tried += (tried.empty() ? "" : ", ") + folder.string();
    return "no content package found (tried " + tried + "); give one with --content DIR";
}

fs::path executablePath(const char* argv0) {
    std::error_code error;
    // With an error code given, a failed read does not throw, and the fallback below makes argv0
    // absolute against the current folder.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return self;
    return fs::absolute(argv0 ? argv0 : "marksman", error);
}

}  // namespace app
