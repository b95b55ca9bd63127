#include "content/package_on_demand.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include <simdjson.h>

#include "content/content_error.h"
#include "content/json_text.h"
#include "content/model_builder.h"
#include "content/package_budget.h"
#include "content/package_checks.h"
#include "content/package_parser.h"
#include "content/package_reader.h"
#include "platform/core/content_failure.h"
#include "platform/display/symbol.h"

namespace content {

class PackageIndex {
public:
    std::string directory;
    std::vector<std::string> files;  // sorted, as the whole load reads them
    std::unordered_map<std::string, std::uint32_t> symbolFile, bitmapFile;

    // Reads file `f` into the libraries unless it was read already; throws ContentError with the
    // loader's message when the file is broken (and keeps throwing it for that file).
    void load(std::uint32_t f);
    // The class names placed by the symbols of file `f` (read by load).
    const std::vector<std::string>& placedSymbols(std::uint32_t f) const { return placed_[f]; }
    // A symbol of some file of the package, or a class of code.
    bool knowsSymbol(const std::string& name) const { return symbolFile.count(name) > 0 || isRegisteredClass(name); }

    void prepare() {
        state_.assign(files.size(), State::Unread);
        failures_.assign(files.size(), std::string());
        placed_.assign(files.size(), {});
    }

    // The text of file `f` in a buffer that every read of the index shares.
    const std::string& readText(std::uint32_t f) {
        readFileText((std::filesystem::path(directory) / files[f]).string(), text_);
        return text_;
    }
    // The fast parser of the on-demand reads, which the index uses first: its buffers, sized once
    // for the largest file, serve every parse after.
    simdjson::dom::parser& parser() { return reader_.parser(); }
    void reserveText(std::size_t bytes) { text_.reserve(bytes + simdjson::SIMDJSON_PADDING); }

private:
    enum class State : std::uint8_t { Unread, Reading, Read, Failed };
    void fail(std::uint32_t f, const std::string& message);

    std::vector<State> state_;
    std::vector<std::string> failures_;
    std::vector<std::vector<std::string>> placed_;
    ContentDocumentReader reader_;
    std::string text_;
    BitmapBudget bitmapBudget_;  // the bitmaps of the files read so far
};

namespace {

// The names of one section ("symbols" or "bitmaps") of a parsed file into `owner`; false when
// the section is not an object or a name is defined twice (the whole load words that).
bool indexSection(simdjson::dom::object root, const char* section, std::uint32_t file,
                  std::unordered_map<std::string, std::uint32_t>& owner) {
    simdjson::dom::element value;
    if (root.at_key(section).get(value) != simdjson::SUCCESS) return true;
    simdjson::dom::object members;
    if (value.get_object().get(members) != simdjson::SUCCESS) return false;
    for (auto member : members)
        if (!owner.emplace(std::string(member.key), file).second) return false;
    return true;
}

void collectPlaced(const std::vector<ElementRecord>& elements, std::vector<std::string>& placed) {
    for (const auto& element : elements)
        if (element.kind == ElementRecord::Kind::Symbol) placed.push_back(element.symbol);
}

void collectFills(const std::vector<ElementRecord>& elements, std::unordered_set<std::string>& fills) {
    for (const auto& element : elements)
        if (element.kind == ElementRecord::Kind::Art)
            for (const auto& primitive : element.art)
                if (primitive.kind == ArtPrimitive::Kind::Triangles) fills.insert(primitive.bitmap);
}

template <typename Visit>
void forEachElementList(const SymbolRecord& symbol, Visit visit) {
    for (const auto& layer : symbol.layers)
        for (const auto& keyframe : layer.keyframes) visit(keyframe.elements);
    if (symbol.buttonStates)
        for (const auto* list : {&symbol.buttonStates->up, &symbol.buttonStates->over, &symbol.buttonStates->down,
                                 &symbol.buttonStates->hit})
            visit(*list);
}

}  // namespace

void PackageIndex::load(std::uint32_t f) {
    if (state_[f] == State::Failed) throw ContentError("", failures_[f]);
    if (state_[f] != State::Unread) return;
    state_[f] = State::Reading;
    const std::string& file = files[f];
    try {
        std::vector<PackageProblem> problems;
        FileContents contents;
        try {
            contents = parseContentFile(reader_.read(readText(f)), file);
        } catch (const ContentError& error) {
            problems.push_back({file, error.place(), error.problem()});
        }
        for (const auto& error : contents.errors) problems.push_back({file, error.place(), error.problem()});
        // A placement that nothing answers fails its file, as the validator reports it: left to
        // the build, the child would be left out of its frame with a trace only.
        for (const auto& symbol : contents.symbols)
            checkPlacedNames(symbol, [this](const std::string& name) { return knowsSymbol(name); },
                             [this](const std::string& name) { return bitmapFile.count(name) > 0; }, problems);
        // Bitmaps are made as the file is read: past the package's budget, none is.
        if (problems.empty()) problems = bitmapBudget_.check(file, contents.bitmaps);
        if (!problems.empty()) throw ContentError("", summarizeProblems(problems));

        auto& bitmapLibrary = platform::BitmapLibrary::instance();
        for (const auto& bitmap : contents.bitmaps) bitmapLibrary.add(bitmap.name, buildBitmap(bitmap));
        // Art filled with a bitmap of another file needs that file first.
        std::unordered_set<std::string> fills;
        for (const auto& symbol : contents.symbols) {
            forEachElementList(symbol, [&](const auto& elements) {
                collectFills(elements, fills);
                collectPlaced(elements, placed_[f]);
            });
        }
        std::map<std::string, platform::Ref<platform::BitmapData>> bitmaps;
        for (const auto& name : fills) {
            if (auto owner = bitmapFile.find(name); owner != bitmapFile.end()) load(owner->second);
            if (auto bitmap = bitmapLibrary.find(name)) bitmaps.emplace(name, bitmap);
        }
        // Built whole before any is added, so a failing symbol leaves none of its file behind.
        std::vector<platform::SymbolDefinition> built;
        built.reserve(contents.symbols.size());
        for (const auto& symbol : contents.symbols) built.push_back(buildSymbol(symbol, bitmaps));
        auto& symbolLibrary = platform::SymbolLibrary::instance();
        for (auto& definition : built) symbolLibrary.add(std::move(definition));
        state_[f] = State::Read;
        bitmapBudget_.count(contents.bitmaps);
    } catch (const ContentError& error) {
        fail(f, error.what());
        throw;
    } catch (const std::bad_alloc&) {
        // No fault of the file's: it is read again when next needed.
        state_[f] = State::Unread;
        throw;
    } catch (const std::exception& error) {
        // Whatever else stops the build (memory, the runtime refusing a definition) fails the
        // file as well: left as being read, it would later pass for read.
        fail(f, file + ": " + error.what());
        throw ContentError("", failures_[f]);
    } catch (...) {
        fail(f, file + ": cannot be loaded");
        throw ContentError("", failures_[f]);
    }
}

// The run ends on it after the frame, whoever catches what the library's look-up throws.
void PackageIndex::fail(std::uint32_t f, const std::string& message) {
    state_[f] = State::Failed;
    failures_[f] = message;
    platform::noteContentFailure("", message);
}

bool readPackageIndex(const std::string& directory, std::shared_ptr<PackageIndex>& result) {
    auto index = std::make_shared<PackageIndex>();
    index->directory = directory;
    std::vector<PackageProblem> problems;
    index->files = listContentFiles(directory, problems);
    if (!problems.empty()) return false;
    // The parser and the text buffer are made large enough for the largest file at once: growing
    // them file by file would give them fresh memory each time, and touching fresh memory is
    // much of what a start-up costs.
    std::size_t largest = 0;
    for (const auto& file : index->files) {
        std::error_code error;
        const auto size = std::filesystem::file_size(std::filesystem::path(directory) / file, error);
        if (!error) largest = std::max<std::size_t>(largest, std::min<std::uintmax_t>(size, limits::maxFileBytes));
    }
    simdjson::dom::parser& parser = index->parser();
    if (largest > 0 && parser.allocate(largest) != simdjson::SUCCESS) return false;
    index->reserveText(largest);
    for (std::uint32_t f = 0; f < index->files.size(); ++f) {
        const std::string* text = nullptr;
        try {
            text = &index->readText(f);
        } catch (const ContentError&) {
            return false;
        }
        simdjson::dom::element root;
        simdjson::dom::object object;
        if (parser.parse(*text).get(root) != simdjson::SUCCESS || root.get_object().get(object) != simdjson::SUCCESS)
            return false;
        if (!indexSection(object, "symbols", f, index->symbolFile) || !indexSection(object, "bitmaps", f, index->bitmapFile))
            return false;
    }
    index->prepare();
    result = std::move(index);
    return true;
}

namespace {

// The libraries' resolvers own the index; it ends when they are cleared or replaced.
std::weak_ptr<PackageIndex>& installedIndex() {
    static std::weak_ptr<PackageIndex> index;
    return index;
}

}  // namespace

void installOnDemand(std::shared_ptr<PackageIndex> index) {
    auto& symbols = platform::SymbolLibrary::instance();
    auto& bitmaps = platform::BitmapLibrary::instance();
    symbols.clear();
    bitmaps.clear();
    setInstalledSymbolFiles(index->files, index->symbolFile);
    installedIndex() = index;
    symbols.setResolver([index](std::string_view name) {
        if (auto owner = index->symbolFile.find(std::string(name)); owner != index->symbolFile.end())
            index->load(owner->second);
    });
    bitmaps.setResolver([index](std::string_view name) {
        if (auto owner = index->bitmapFile.find(std::string(name)); owner != index->bitmapFile.end())
            index->load(owner->second);
    });
}

bool loadSymbolTree(const std::string& symbol, std::string& error) {
    const auto index = installedIndex().lock();
    if (!index) return true;
    std::vector<std::string> pending{symbol};
    std::unordered_set<std::string> seen{symbol};
    try {
        while (!pending.empty()) {
            std::string name = std::move(pending.back());
            pending.pop_back();
            auto owner = index->symbolFile.find(name);
            if (owner == index->symbolFile.end()) {
                // A class of code needs no symbol; a placed name was checked when its file was read.
                if (isRegisteredClass(name)) continue;
                throw ContentError("", PackageProblem{"", "", "no file defines symbol \"" + name +
                                                                  "\", and no class of the program has its name"}.text());
            }
            index->load(owner->second);
            for (const auto& placed : index->placedSymbols(owner->second))
                if (seen.insert(placed).second) pending.push_back(placed);
        }
    } catch (const ContentError& failure) {
        error = failure.what();
        return false;
    }
    return true;
}

}  // namespace content
