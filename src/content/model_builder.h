#pragma once
// Turns checked package records into the runtime's symbol model: one SymbolDefinition per
// symbol, a BitmapData per bitmap recipe, vector art as recorded Graphics commands.

#include <map>
#include <string>
#include <vector>

#include "content/records.h"
#include "platform/bitmap_data.h"
#include "platform/symbol.h"

namespace content {

struct BuiltPackage {
    std::vector<platform::SymbolDefinition> symbols;
    std::map<std::string, platform::Ref<platform::BitmapData>> bitmaps;
};

BuiltPackage buildPackage(const PackageRecords& records);

// Builds everything first, then replaces the contents of the symbol and bitmap libraries; when
// building throws, the libraries keep what they held.
void installPackage(const PackageRecords& records);

// The package file an installed symbol came from ("" when it was not installed from a package).
std::string installedSymbolFile(const std::string& className);

}  // namespace content
