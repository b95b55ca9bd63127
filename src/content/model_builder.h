#pragma once
// Turns checked package records into the runtime's symbol model: one SymbolDefinition per
// symbol, a BitmapData per bitmap recipe, vector art as recorded Graphics commands.

#include <map>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/records.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/symbol.h"

namespace content {

struct BuiltPackage {
    std::vector<platform::SymbolDefinition> symbols;
    std::map<std::string, platform::Ref<platform::BitmapData>> bitmaps;
};

BuiltPackage buildPackage(const PackageRecords& records);

// One symbol; `bitmaps` holds at least the bitmaps its art fills with. Throws ContentError
// naming the file and the place.
platform::SymbolDefinition buildSymbol(const SymbolRecord& record,
                                       const std::map<std::string, platform::Ref<platform::BitmapData>>& bitmaps);
platform::Ref<platform::BitmapData> buildBitmap(const BitmapRecord& recipe);

// Builds everything first, then replaces the contents of the symbol and bitmap libraries; when
// building throws, the libraries keep what they held.
void installPackage(const PackageRecords& records);

// The package file an installed symbol came from ("" when it was not installed from a package).
std::string installedSymbolFile(const std::string& className);
// Sets what installedSymbolFile answers (a package loaded on demand knows it from its index).
void setInstalledSymbolFiles(std::vector<std::string> files,
                             std::unordered_map<std::string, std::uint32_t> fileOfSymbol);

}  // namespace content
