#include "content/package_reader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content/json_text.h"
#include "content/package_manifest.h"
#include "content/package_parser.h"
#include "platform/core/assert.h"
#include "platform/core/bounded_file.h"
#include "platform/core/printable_text.h"

#include <fcntl.h>

namespace content {

namespace fs = std::filesystem;

// What the file held (a name, a key, a manifest line) and the names of files found may hold
// control characters: they are shown escaped, never sent to the terminal.
std::string PackageProblem::text() const {
    std::string result = file.empty() ? std::string("content") : file;
    if (!place.empty()) result += ": " + place;
    return platform::printableText(result + ": " + problem);
}

std::string summarizeProblems(const std::vector<PackageProblem>& problems) {
    MARKSMAN_ASSERT(!problems.empty() && "only a package with problems is summarized");
    std::string text = problems.front().text();
    if (problems.size() > 1)
        text += " (and " + std::to_string(problems.size() - 1) + " more; see --validate-content)";
    return text;
}

namespace {

// " (a FIFO)", " (a folder)", " (a link that loops)", ...: what stands at `path`, followed
// through a link.
std::string whatStandsAt(const fs::path& path) { return " (" + platform::whatStandsAt(AT_FDCWD, path, true) + ")"; }

}  // namespace

std::vector<std::string> listContentFiles(const std::string& directory, std::vector<PackageProblem>& problems) {
    std::vector<std::string> files;
    std::error_code error;
    fs::path root(directory);
    if (!fs::is_directory(root, error)) {
        problems.push_back({directory, "", "not a content directory"});
        return files;
    }
    // The sound recipes are no content files, but the manifest lists them too.
    std::vector<std::string> soundFiles;
    const std::size_t problemsBefore = problems.size();
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() != ".json") continue;
        fs::path relative = it->path().lexically_relative(root);
        // A .json that is not a regular file (a folder, a FIFO, a device, a link to one), content
        // or sound recipe, is a problem rather than something to skip: the validator must not
        // pass what the loader cannot read, nor call it missing.
        if (!it->is_regular_file(error)) {
            if (it->is_directory(error)) it.disable_recursion_pending();
            problems.push_back({relative.generic_string(), "", "not a regular file" + whatStandsAt(it->path())});
            error.clear();
            continue;
        }
        if (*relative.begin() == "sounds") {
            soundFiles.push_back(relative.generic_string());
            if (soundFiles.size() <= limits::maxFiles) continue;
            problems.push_back({directory, "", "more than " + std::to_string(limits::maxFiles) + " sound recipes"});
            break;
        }
        files.push_back(relative.generic_string());
        if (files.size() > limits::maxFiles) {
            problems.push_back({directory, "", "more than " + std::to_string(limits::maxFiles) + " content files"});
            break;
        }
    }
    if (error) problems.push_back({directory, "", "cannot be listed: " + error.message()});
    std::sort(files.begin(), files.end());
    // Against a listing cut short the manifest would only add noise.
    if (problems.size() == problemsBefore) {
        soundFiles.insert(soundFiles.end(), files.begin(), files.end());
        for (auto&& problem : checkManifest(directory, soundFiles)) problems.push_back(std::move(problem));
    }
    return files;
}

PackageReading readPackage(const std::string& directory) {
    PackageReading reading;
    reading.records.files = listContentFiles(directory, reading.problems);
    ContentDocumentReader reader;
    for (const auto& file : reading.records.files) {
        FileContents contents;
        try {
            contents = parseContentFile(reader.read(readFileText((fs::path(directory) / file).string())), file);
        } catch (const ContentError& error) {
            reading.problems.push_back({file, error.place(), error.problem()});
            continue;
        }
        for (const auto& error : contents.errors) reading.problems.push_back({file, error.place(), error.problem()});
        for (auto& symbol : contents.symbols) {
            auto [existing, added] = reading.records.symbols.try_emplace(symbol.className, std::move(symbol));
            if (!added)
                reading.problems.push_back({file, "symbols." + symbol.className,
                                            "symbol already defined in " + existing->second.file});
        }
        for (auto& bitmap : contents.bitmaps) {
            auto [existing, added] = reading.records.bitmaps.try_emplace(bitmap.name, std::move(bitmap));
            if (!added)
                reading.problems.push_back({file, "bitmaps." + bitmap.name,
                                            "bitmap already defined in " + existing->second.file});
        }
    }
    return reading;
}

}  // namespace content
