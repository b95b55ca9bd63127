#pragma once
// Bounds on what a package asks of the machine when it is built: how deep symbols nest, how many
// objects one symbol makes, and how many bitmap pixels the whole package holds. A hostile file of
// a few kilobytes could otherwise ask for gigabytes or overflow the stack.

#include <cstdint>
#include <vector>

#include "content/package_reader.h"
#include "platform/display/symbol.h"

namespace content {

namespace limits {
// Every generated bitmap of the package together, at 4 bytes a pixel.
constexpr std::uint64_t maxBitmapBytes = std::uint64_t(256) << 20;
}  // namespace limits

// Symbols placing symbols deeper than platform::SymbolBudget::kMaxPlacementDepth, and symbols
// whose building makes more than platform::SymbolBudget::kMaxInstances objects (the sum over
// layers of each layer's largest keyframe, children counted through). Memoised and without
// recursion; symbols in a containment cycle count as leaves here (checkCycles reports them).
// Each chain or fan-out is reported once, at the innermost symbol over the bound. A caller that
// must build every symbol quickly (a fuzzing run) can ask for a tighter object count. Symbols
// whose timeline table would pass platform::SymbolBudget::kMaxTimelineCells are reported too.
std::vector<PackageProblem> checkPlacementBudget(const PackageRecords& records,
                                                 std::uint64_t maxInstances = platform::SymbolBudget::kMaxInstances);

// The bitmaps of the package together above limits::maxBitmapBytes.
std::vector<PackageProblem> checkBitmapBudget(const PackageRecords& records);

// The bitmaps of a package read file by file, counted as each file is read: a file whose bitmaps
// would take the package past limits::maxBitmapBytes is refused before any of them is made, in
// the validator's words.
class BitmapBudget {
public:
    // The problem of `file` with these bitmaps besides those counted, or none.
    std::vector<PackageProblem> check(const std::string& file, const std::vector<BitmapRecord>& bitmaps) const;
    // Counts the bitmaps of a file read.
    void count(const std::vector<BitmapRecord>& bitmaps);

private:
    std::uint64_t bytes_ = 0;
};

}  // namespace content
