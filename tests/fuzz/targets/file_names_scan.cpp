// The index's scan of a content file's names: what it accepts, a strict JSON parser reads too,
// with the same names; nothing may crash or read past the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/file_names_scan.h"

namespace {

std::vector<std::string> sortedNames(const std::vector<std::string_view>& names) {
    std::vector<std::string> copy(names.begin(), names.end());
    std::sort(copy.begin(), copy.end());
    return copy;
}

std::vector<std::string> sortedKeys(const nlohmann::json& document, const char* section) {
    std::vector<std::string> keys;
    if (document.is_object() && document.contains(section) && document.at(section).is_object())
        for (const auto& [key, value] : document.at(section).items()) keys.push_back(key);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly `size` bytes, so a read past the end is caught by the sanitizers.
    const std::vector<char> bytes(data, data + size);
    const std::string_view text(bytes.data(), bytes.size());
    content::FileNames names;
    if (!content::scanFileNames(text, names)) return 0;
    const auto document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) std::abort();  // accepted what the parser refuses
    // Names given twice are the index's to refuse; the parser keeps one of them.
    auto symbols = sortedNames(names.symbols), bitmaps = sortedNames(names.bitmaps);
    symbols.erase(std::unique(symbols.begin(), symbols.end()), symbols.end());
    bitmaps.erase(std::unique(bitmaps.begin(), bitmaps.end()), bitmaps.end());
    if (symbols != sortedKeys(document, "symbols") || bitmaps != sortedKeys(document, "bitmaps")) std::abort();
    return 0;
}
