#pragma once
// A package read file by file as its symbols are first needed. Opening it reads only an index
// (which file defines which symbol and bitmap); the symbol and bitmap libraries then ask for a
// name they do not hold, and the file that defines it is read, checked and built.

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/package_reader.h"

namespace content {

class PackageIndex;

// Reads the index of `directory`: its index.txt (package_index_file.h), checked against the files
// the package holds, or for a package without a manifest and without an index, the names of each
// file, parsed. False with `problems` when the index is missing (the package has a manifest),
// broken or stale; false without when it cannot be read the fast way (a file listed that is no
// regular file, a file that does not parse, a name defined twice, ...): the caller then loads
// the package whole, which words the problem.
bool readPackageIndex(const std::string& directory, std::shared_ptr<PackageIndex>& index,
                      std::vector<PackageProblem>& problems);

// Empties the symbol and bitmap libraries and lets them load from `index` on demand. A file that
// fails when it is first needed throws PackageLoadError with the problems the loader reports.
void installOnDemand(std::shared_ptr<PackageIndex> index);


}  // namespace content
