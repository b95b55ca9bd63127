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
#include "content/package_index_file.h"
#include "content/package_manifest.h"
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
    std::vector<std::uint32_t> namesOfFile;  // how many symbols and bitmaps the index gives each file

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
    // A problem when file `f` defines other names than the index gives it: the index is stale.
    void checkIndexedNames(std::uint32_t f, const FileContents& contents, std::vector<PackageProblem>& problems) const;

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
        // A file that reads whole but defines other names than the index gives it: the index is stale.
        if (problems.empty()) checkIndexedNames(f, contents, problems);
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

void PackageIndex::checkIndexedNames(std::uint32_t f, const FileContents& contents,
                                     std::vector<PackageProblem>& problems) const {
    auto listed = [f](const std::unordered_map<std::string, std::uint32_t>& owner, const std::string& name) {
        const auto found = owner.find(name);
        return found != owner.end() && found->second == f;
    };
    for (const auto& symbol : contents.symbols)
        if (!listed(symbolFile, symbol.className)) {
            problems.push_back(staleNamesProblem(files[f], "defines symbol \"" + symbol.className + "\", which it does not list there"));
            return;
        }
    for (const auto& bitmap : contents.bitmaps)
        if (!listed(bitmapFile, bitmap.name)) {
            problems.push_back(staleNamesProblem(files[f], "defines bitmap \"" + bitmap.name + "\", which it does not list there"));
            return;
        }
    // Every name it defines is listed for it: any more listed are names it no longer defines.
    if (contents.symbols.size() + contents.bitmaps.size() != namesOfFile[f])
        problems.push_back(staleNamesProblem(files[f], "defines fewer names than it lists there"));
}

// The run ends on it after the frame, whoever catches what the library's look-up throws.
void PackageIndex::fail(std::uint32_t f, const std::string& message) {
    state_[f] = State::Failed;
    failures_[f] = message;
    platform::noteContentFailure("", message);
}

namespace {

// The index of a package without one, from its files: each is parsed to learn its names. False
// when a file does not parse or a name is defined twice (the whole load words it).
bool scanPackage(PackageIndex& index) {
    simdjson::dom::parser& parser = index.parser();
    for (std::uint32_t f = 0; f < index.files.size(); ++f) {
        const std::string* text = nullptr;
        try {
            text = &index.readText(f);
        } catch (const ContentError&) {
            return false;
        }
        simdjson::dom::element root;
        simdjson::dom::object object;
        if (parser.parse(*text).get(root) != simdjson::SUCCESS || root.get_object().get(object) != simdjson::SUCCESS)
            return false;
        const std::size_t before = index.symbolFile.size() + index.bitmapFile.size();
        if (!indexSection(object, "symbols", f, index.symbolFile) || !indexSection(object, "bitmaps", f, index.bitmapFile))
            return false;
        index.namesOfFile.push_back(static_cast<std::uint32_t>(index.symbolFile.size() + index.bitmapFile.size() - before));
    }
    return true;
}

// The index from the package's index.txt, checked against the files and their sizes. False with
// `problems` when it is broken or stale; false without when it lists a name twice (the whole
// load words that).
bool readIndexFile(PackageIndex& index, const std::string& path, const std::vector<std::uintmax_t>& sizes,
                   std::vector<PackageProblem>& problems) {
    std::string text;
    try {
        readFileText(path, text);
    } catch (const ContentError& failure) {
        problems.push_back({std::string(kIndexFile), failure.place(), failure.problem()});
        return false;
    }
    const std::vector<IndexedFile> entries = parseIndexText(text, problems);
    if (!problems.empty()) return false;
    problems = compareIndex(entries, index.files, sizes);
    if (!problems.empty()) return false;
    for (std::uint32_t f = 0; f < entries.size(); ++f) {
        for (const auto& name : entries[f].symbols)
            if (!index.symbolFile.emplace(name, f).second) return false;
        for (const auto& name : entries[f].bitmaps)
            if (!index.bitmapFile.emplace(name, f).second) return false;
        index.namesOfFile.push_back(static_cast<std::uint32_t>(entries[f].symbols.size() + entries[f].bitmaps.size()));
    }
    return true;
}

}  // namespace

bool readPackageIndex(const std::string& directory, std::shared_ptr<PackageIndex>& result,
                      std::vector<PackageProblem>& problems) {
    namespace fs = std::filesystem;
    auto index = std::make_shared<PackageIndex>();
    index->directory = directory;
    std::vector<PackageProblem> listing;
    index->files = listContentFiles(directory, listing);
    if (!listing.empty()) return false;
    std::vector<std::uintmax_t> sizes;
    sizes.reserve(index->files.size());
    std::size_t largest = 0;
    for (const auto& file : index->files) {
        std::error_code error;
        const auto size = fs::file_size(fs::path(directory) / file, error);
        if (error) return false;
        sizes.push_back(size);
        largest = std::max<std::size_t>(largest, std::min<std::uintmax_t>(size, limits::maxFileBytes));
    }
    // The parser and the text buffer are made large enough for the largest file at once: growing
    // them file by file would give them fresh memory each time, and touching fresh memory is
    // much of what a start-up costs.
    if (largest > 0 && index->parser().allocate(largest) != simdjson::SUCCESS) return false;
    index->reserveText(largest);
    const fs::path indexPath = fs::path(directory) / kIndexFile;
    std::error_code error;
    if (fs::exists(fs::symlink_status(indexPath, error))) {
        if (!readIndexFile(*index, indexPath.string(), sizes, problems)) return false;
    } else if (fs::exists(fs::symlink_status(fs::path(directory) / kManifestFile, error))) {
        problems.push_back(missingIndexProblem());
        return false;
    } else if (!scanPackage(*index)) {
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
