#pragma once
// Checks across the records of a package: references, instance names, tweens, containment
// cycles and the requirements that code declared.

#include <functional>
#include <string>
#include <vector>

#include "content/package_reader.h"
#include "content/requirement.h"

namespace content {

// Tells whether a class name is a class of code (registered by name), so that a placement of a
// class without a symbol, or a base class, is not reported as missing.
using CodeClassLookup = std::function<bool(const std::string& className)>;

using NameLookup = std::function<bool(const std::string& name)>;

// The symbols and bitmaps that `symbol` places and that the lookups do not know, one problem
// ("unknown symbol", "unknown bitmap") at the place of each (a symbol once, with how many more
// placements it has). The validator looks them up in the whole package, an on-demand load in its
// index.
void checkPlacedNames(const SymbolRecord& symbol, const NameLookup& isSymbolOrClass, const NameLookup& isBitmap,
                      std::vector<PackageProblem>& problems);

// Every placed symbol exists (in the package or as a code class), every bitmap and mask is
// there, base classes are known, an instance name is placed at most once at any frame, and
// every motion tween has the same instance on the layer's next keyframe.
std::vector<PackageProblem> checkReferences(const PackageRecords& records, const CodeClassLookup& isCodeClass);

// Symbols that contain themselves, directly or through others, on any frame: building one would
// never end. One problem per cycle, naming its symbols in order.
std::vector<PackageProblem> checkCycles(const PackageRecords& records);

std::vector<PackageProblem> checkRequirements(const PackageRecords& records,
                                              const std::vector<Requirement>& requirements);

// The requirements declared for `symbol`, checked against the symbol library as loaded: what a
// start-up checks of the scene it is about to create (the validator checks them all).
std::vector<PackageProblem> checkLoadedRequirements(const std::string& symbol,
                                                    const std::vector<Requirement>& requirements);

// The class registry (and the runtime's display base classes).
bool isRegisteredClass(const std::string& className);

}  // namespace content
