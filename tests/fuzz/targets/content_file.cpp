// A content file as the loader reads it: text to JSON, JSON to records, the checks across the
// package, and, when they pass, the symbol definitions and bitmaps built from the records and
// one instance of every symbol. Nothing may crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/content_error.h"
#include "content/json_text.h"
#include "content/model_builder.h"
#include "content/package_budget.h"
#include "content/package_checks.h"
#include "content/package_parser.h"
#include "platform/core/errors.h"
#include "platform/display/display_object.h"
#include "platform/display/symbol.h"

namespace {

// Bitmap and object budgets are checked by the package; a fuzzing run keeps each input quick.
constexpr std::uint64_t kFuzzBitmapBytes = 4u << 20;
constexpr std::size_t kFuzzSymbolsBuilt = 16;
// The package allows a symbol 100 000 objects; built under the sanitizers that takes seconds, so
// a fuzzing run holds each symbol to far fewer.
constexpr std::uint64_t kFuzzObjectsPerSymbol = 400;

bool quickToBuild(const content::PackageRecords& records) {
    std::uint64_t bytes = 0;
    for (const auto& [name, bitmap] : records.bitmaps) bytes += std::uint64_t(bitmap.width) * bitmap.height * 4;
    return bytes <= kFuzzBitmapBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    content::FileContents contents;
    try {
        contents = content::parseContentFile(content::parseJsonText(text), "fuzz.json");
    } catch (const content::ContentError&) {
        return 0;
    }
    if (!contents.errors.empty()) return 0;
    content::PackageRecords records;
    records.files = {"fuzz.json"};
    for (auto& symbol : contents.symbols) records.symbols.try_emplace(symbol.className, symbol);
    for (auto& bitmap : contents.bitmaps) records.bitmaps.try_emplace(bitmap.name, bitmap);
    auto problems = content::checkReferences(records, content::isRegisteredClass);
    for (auto&& more : {content::checkCycles(records), content::checkPlacementBudget(records, kFuzzObjectsPerSymbol),
                        content::checkBitmapBudget(records)})
        problems.insert(problems.end(), more.begin(), more.end());
    if (!problems.empty() || !quickToBuild(records)) return 0;
    content::installPackage(records);
    std::size_t built = 0;
    for (const auto& [name, symbol] : records.symbols) {
        if (++built > kFuzzSymbolsBuilt) break;
        try {
            platform::createSymbol(name);
        } catch (const platform::Error&) {
            // a refusal with a message is a sound answer
        }
    }
    platform::SymbolLibrary::instance().clear();
    platform::BitmapLibrary::instance().clear();
    return 0;
}
