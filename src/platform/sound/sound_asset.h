#pragma once
// The content's sounds by class name: a recipe read from <directory>/<name>.json when the sound's
// length or samples are first asked for, synthesised on first use and kept. The length is known
// from the recipe alone, so headless runs that only record never synthesise, and a sound that is
// made but never played never reads its file.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/sound_synthesiser.h"

namespace platform {

class SoundAsset {
public:
    // A silent asset of length 0 (a missing or broken recipe).
    explicit SoundAsset(std::string name);
    SoundAsset(std::string name, SoundRecipe recipe);
    // The recipe of `file`, read on first need; a broken one gives a silent asset and trace lines
    // naming the file and the problem, as a missing one does.
    SoundAsset(std::string name, std::filesystem::path file);

    const std::string& name() const { return name_; }
    double lengthMs() const;
    bool silent() const;
    // The samples, synthesised on the first call (thread-safe).
    const SoundData& data() const;

private:
    void setRecipe(SoundRecipe recipe) const;
    // Reads the recipe file once, whichever of the accessors comes first (thread-safe).
    void readRecipe() const;

    std::string name_;
    std::filesystem::path file_;  // empty: nothing (left) to read
    mutable std::once_flag read_;
    mutable SoundRecipe recipe_;
    mutable bool hasRecipe_ = false;
    mutable double lengthMs_ = 0;
    mutable std::once_flag synthesised_;
    mutable SoundData data_;
};

class SoundLibrary {
public:
    static SoundLibrary& instance();

    // Where recipes are read from (default "content/sounds"), at the top or one subfolder down;
    // forgets what was loaded.
    void setDirectory(std::filesystem::path directory);
    const std::filesystem::path& directory() const { return directory_; }
    // The asset of a class name, read on first request. A missing or broken recipe gives a silent
    // asset and a trace line naming the file and the problem.
    std::shared_ptr<const SoundAsset> find(std::string_view name);
    // Synthesises every recipe of the directory now (start-up in window mode).
    void synthesiseAll();
    void clear();

private:
    // The subfolders of the directory, sorted; recipes not at the top are looked up there.
    // Listed once per directory.
    const std::vector<std::filesystem::path>& recipeFolders();

    std::filesystem::path directory_ = "content/sounds";
    std::optional<std::vector<std::filesystem::path>> folders_;
    std::map<std::string, std::shared_ptr<const SoundAsset>, std::less<>> assets_;
};

}  // namespace platform
