/*
 * Turns recipe files into samples in lazy steps. The library maps a name to a cached asset; the
 * asset parses its file when its length, silence or samples are first asked for, and synthesises
 * only for the samples. Both steps run once per asset, and a missing or broken recipe leaves it
 * silent instead of raising an error. Changing the directory empties the cache, while shared
 * pointers keep assets already handed out alive.
 */
#include "platform/sound/sound_asset.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "platform/core/trace.h"

namespace platform {

SoundAsset::SoundAsset(std::string name) : name_(std::move(name)) {}

SoundAsset::SoundAsset(std::string name, SoundRecipe recipe) : name_(std::move(name)) { setRecipe(std::move(recipe)); }

SoundAsset::SoundAsset(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

void SoundAsset::setRecipe(SoundRecipe recipe) const {
    recipe_ = std::move(recipe);
    hasRecipe_ = true;
    // Rounded up to whole samples, so the length is known without synthesising. At a rate of 1000,
    // for example, 0.0125 s is 12.5 samples, which become 13, or 13 ms.
    lengthMs_ = std::ceil(recipe_.duration * SoundData::kSampleRate) * 1000.0 / SoundData::kSampleRate;
}

void SoundAsset::readRecipe() const {
    std::call_once(read_, [this] {
        // Without a file the asset is either silent or got its recipe in the constructor, and that
        // recipe must stay.
        if (file_.empty()) return;
        RecipeParseResult parsed = parseRecipeFile(file_);
        if (parsed.ok()) {
            setRecipe(std::move(parsed.recipe));
        } else {
            for (const RecipeError& e : parsed.errors) trace("sound", e.toString());
            trace("sound", "sound \"" + name_ + "\" is silent: its recipe is broken");
        }
    });
}

double SoundAsset::lengthMs() const {
    readRecipe();
    return lengthMs_;
}

bool SoundAsset::silent() const {
    readRecipe();
    return !hasRecipe_;
}

const SoundData& SoundAsset::data() const {
    readRecipe();
    // A once-flag separate from the parsing one lets lengthMs() and silent() avoid the cost of
    // synthesis.
    std::call_once(synthesised_, [this] {
        if (hasRecipe_) data_ = synthesise(recipe_);
    });
    return data_;
}

SoundLibrary& SoundLibrary::instance() {
    static SoundLibrary library;
    return library;
}

void SoundLibrary::setDirectory(std::filesystem::path directory) {
    directory_ = std::move(directory);
    folders_.reset();
    assets_.clear();
}

std::shared_ptr<const SoundAsset> SoundLibrary::find(std::string_view name) {
    auto found = assets_.find(name);
    if (found != assets_.end()) return found->second;
    std::shared_ptr<const SoundAsset> asset;
    std::filesystem::path file = directory_ / (std::string(name) + ".json");
    // Class names are identifiers; anything else could name a file elsewhere.
    const bool plainName = !name.empty() && name.find_first_of("/\\.") == std::string_view::npos;
    // With an error code the file checks do not throw; a path that cannot be examined counts as no
    // file.
    std::error_code error;
    // Recipes may also be grouped in subfolders one level down (content/sounds/game/).
    if (plainName && !std::filesystem::is_regular_file(file, error)) {
        for (const std::filesystem::path& folder : recipeFolders()) {
            std::filesystem::path candidate = folder / file.filename();
            if (std::filesystem::is_regular_file(candidate, error)) {
                file = candidate;
                break;
            }
        }
    }
    if (!plainName || !std::filesystem::is_regular_file(file, error)) {
        trace("sound", "no recipe for sound \"" + std::string(name) + "\" in " + directory_.string() + "; it is silent");
        asset = std::make_shared<const SoundAsset>(std::string(name));
    } else {
        asset = std::make_shared<const SoundAsset>(std::string(name), std::move(file));
    }
    // Silent assets are cached too, so a missing name is searched for and traced once until the
    // cache is emptied.
    assets_.emplace(std::string(name), asset);
    return asset;
}

const std::vector<std::filesystem::path>& SoundLibrary::recipeFolders() {
    if (folders_) return *folders_;
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error))
        if (entry.is_directory(error)) folders.push_back(entry.path());
    // Directory order is unspecified and find() takes the first match, so sorting makes a name
    // present in two folders resolve the same way on each run.
    std::sort(folders.begin(), folders.end());
    return folders_.emplace(std::move(folders));
}

void SoundLibrary::synthesiseAll() {
    // A copy, because the base directory is put in front and the cached list must hold subfolders
    // only.
    std::vector<std::filesystem::path> folders = recipeFolders();
    folders.insert(folders.begin(), directory_);
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() != ".json") continue;
            // Going through find() fills the cache that later plays use. A stem present in two
            // folders yields the same asset both times and is synthesised once.
            find(entry.path().stem().string())->data();
        }
    }
}

void SoundLibrary::clear() {
    folders_.reset();
    assets_.clear();
}

}  // namespace platform
