#pragma once
// The content package: JSON symbol files under one directory (docs/content.md). Loading fills
// the symbol library and the bitmap library; validating reports every problem it finds.

#include <iosfwd>
#include <string>

#include "content/requirement.h"

namespace content {

// Loads every *.json below `directory` (sound recipes under sounds/ excepted) into the symbol
// and bitmap libraries. On a malformed file nothing is replaced, false is returned and `error`
// names the file and the place (JSON line and column, or the symbol/layer/keyframe path).
bool loadPackage(const std::string& directory, std::string& error);

// Checks the loaded package against what code declared it needs of `symbol` (see Requirement):
// the symbol itself, its instances, labels, frames and texts. A start-up checks the scene it is
// about to create, so content without it fails with the name instead of showing a scene without
// its art. False with the first problem in `error` (as the validator words it).
bool checkSceneNeeds(const std::string& symbol, std::string& error);

// Checks the package without loading it: every file parses, every referenced symbol and bitmap
// exists, labels and frame numbers are in range, instance names are unique where they must be,
// no symbol contains itself, and every registered Requirement is met. Writes one line per
// problem to `report` and returns the number of problems (0: the package is sound).
int validatePackage(const std::string& directory, std::ostream& report);

}  // namespace content
