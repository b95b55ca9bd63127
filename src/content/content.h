#pragma once
// The content package: JSON symbol files under one directory (docs/content.md). Loading fills
// the symbol library and the bitmap library; validating reports every problem it finds.

#include <iosfwd>
#include <string>

#include "content/requirement.h"

namespace content {

enum class LoadMode {
    // Reads, checks and builds every file now.
    Whole,
    // Reads an index of the files (which defines which symbol and bitmap) and each file when a
    // symbol or bitmap of it is first asked of the libraries; a file that is broken then fails
    // with the message the whole load gives, and one that places a symbol or bitmap no file
    // defines in the validator's words (loadSymbolTree brings that forward for a scene).
    // The checks across the whole package (nested-symbol cycles, the build and bitmap budgets)
    // are left to the validator; createSymbol holds to the build budget at run time anyway.
    OnDemand,
};

// Loads the *.json below `directory` (sound recipes under sounds/ excepted) into the symbol and
// bitmap libraries. On a malformed file, or a file missing from the package's manifest or found
// but not listed in it (package_manifest.h), nothing is replaced, false is returned and `error`
// names the file and the place (JSON line and column, or the symbol/layer/keyframe path).
bool loadPackage(const std::string& directory, std::string& error, LoadMode mode = LoadMode::Whole);

// After an on-demand load: reads the files that define `symbol` and every symbol its timelines
// place, nested, so that a broken file of a scene fails now with the loader's message rather
// than later inside the scene. A file that places a symbol or bitmap no file defines fails (a
// class of code needs no symbol), and so does a `symbol` that is neither a symbol of the package
// nor a class; after a whole load there is nothing left to read.
bool loadSymbolTree(const std::string& symbol, std::string& error);

// The first failure of the loaded package met when its content was first needed, or "" while
// there is none: a file read on demand that fails (the loader's message), a build beyond the
// symbol budget (the file of the symbol at fault and what it asked for), a symbol that code
// asks createSymbol for and no file defines. Each fails inside the code that asked for it, where
// a handler's failure is contained; the run checks here after each frame and ends as it does
// for content that fails at start-up. Loading a package forgets what went before.
std::string failureWhenNeeded();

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
