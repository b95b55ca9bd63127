#include "content/content.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "content/content_error.h"
#include "content/model_builder.h"
#include "content/package_budget.h"
#include "content/package_checks.h"
#include "content/package_reader.h"
#include "platform/sound_recipe.h"

namespace content {

namespace {

// The first problem, and how many more the validator would list.
std::string summary(const std::vector<PackageProblem>& problems) {
    std::string text = problems.front().text();
    if (problems.size() > 1)
        text += " (and " + std::to_string(problems.size() - 1) + " more; see --validate-content)";
    return text;
}

}  // namespace

bool loadPackage(const std::string& directory, std::string& error) {
    PackageReading reading = readPackage(directory);
    for (auto&& more : {checkCycles(reading.records), checkPlacementBudget(reading.records),
                        checkBitmapBudget(reading.records)})
        reading.problems.insert(reading.problems.end(), more.begin(), more.end());
    if (!reading.problems.empty()) {
        error = summary(reading.problems);
        return false;
    }
    try {
        installPackage(reading.records);
    } catch (const ContentError& failure) {
        error = failure.what();
        return false;
    } catch (const std::exception& failure) {
        error = directory + ": " + failure.what();
        return false;
    }
    return true;
}

bool checkSceneNeeds(const std::string& symbol, std::string& error) {
    const auto problems = checkLoadedRequirements(symbol, requirements());
    if (problems.empty()) return true;
    error = summary(problems);
    return false;
}

namespace {

// The sound recipes under sounds/ are checked by the recipe parser of the sound service.
std::vector<PackageProblem> checkSoundRecipes(const std::string& directory) {
    namespace fs = std::filesystem;
    std::vector<PackageProblem> problems;
    fs::path root = fs::path(directory) / "sounds";
    std::error_code error;
    if (!fs::is_directory(root, error)) return problems;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == ".json") {
            if (it->is_directory(error)) it.disable_recursion_pending();
            files.push_back(it->path());
        }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string relative = file.lexically_relative(directory).generic_string();
        for (const auto& recipeError : platform::validateRecipeFile(file))
            problems.push_back({relative, recipeError.place, recipeError.message});
    }
    return problems;
}

}  // namespace

int validatePackage(const std::string& directory, std::ostream& report) {
    PackageReading reading = readPackage(directory);
    std::vector<PackageProblem> problems = std::move(reading.problems);
    for (auto&& more : {checkReferences(reading.records, isRegisteredClass), checkCycles(reading.records),
                        checkPlacementBudget(reading.records), checkBitmapBudget(reading.records),
                        checkRequirements(reading.records, requirements()), checkSoundRecipes(directory)})
        problems.insert(problems.end(), more.begin(), more.end());
    for (const auto& problem : problems) report << problem.text() << '\n';
    return static_cast<int>(problems.size());
}

}  // namespace content
