#pragma once
// Reading a package directory: finds the content files, reads and parses each one, and gathers
// their symbols and bitmaps with every problem found on the way.

#include <string>
#include <vector>

#include "content/records.h"

namespace content {

struct PackageProblem {
    std::string file;     // relative to the package directory; "" for the package as a whole
    std::string place;    // inside the file: "line 3, column 7" or "symbols.Demo.layers[0]"
    std::string problem;
    std::string text() const;  // "file: place: problem", its control characters escaped
};

// The first problem, and how many more the validator would list.
std::string summarizeProblems(const std::vector<PackageProblem>& problems);

struct PackageReading {
    PackageRecords records;
    std::vector<PackageProblem> problems;
};

// The *.json files below `directory`, relative and sorted, without the sound recipes (the folder
// sounds/ at the top) and without anything that is not a regular file. When the package has a
// manifest, each file it lists that is missing and each file found that it does not list (sound
// recipes included) is a problem too; a package without one is a problem unless it says it has
// none (package_manifest.h).
std::vector<std::string> listContentFiles(const std::string& directory, std::vector<PackageProblem>& problems);

PackageReading readPackage(const std::string& directory);

}  // namespace content
