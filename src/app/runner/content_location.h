#pragma once
// Where the content package is when --content does not say: beside the executable (a build tree
// links its content there), then the installed data folder. A folder without content files is
// not taken for a package.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ContentSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried;  // in order, the found one last
};

// The folders to try for a program at `executable`, in order.
std::vector<std::filesystem::path> contentCandidates(const std::filesystem::path& executable);

// The first candidate that holds content files.
ContentSearch findContent(const std::vector<std::filesystem::path>& candidates);

// "no content package found (tried A, B); give one with --content DIR"
std::string missingContentMessage(const ContentSearch& search);

// The running program's own path (argv0 when the system cannot tell).
std::filesystem::path executablePath(const char* argv0);

}  // namespace app
