#include "content/content.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <ostream>
#include <system_error>

#include "content/content_error.h"
#include "content/model_builder.h"
#include "content/package_budget.h"
#include "content/package_checks.h"
#include "content/package_index_file.h"
#include "content/package_on_demand.h"
#include "content/package_reader.h"
#include "platform/core/content_failure.h"
#include "platform/core/printable_text.h"
#include "platform/display/symbol.h"
#include "platform/sound/sound_recipe.h"

namespace content {

namespace {

// A name that no symbol of the package answers, asked of createSymbol: a class of code that
// declared it needs the symbol of that name (a level and its art), or a name that is neither a
// symbol nor a class, is content the package lacks. A class that needs no symbol is code alone.
std::string absenceProblem(std::string_view name) {
    const std::string className(name);
    if (!isRegisteredClass(className))
        return PackageProblem{"", "", "no file defines symbol \"" + className + "\", and no class of the program has its name"}
            .text();
    // Asked for every class made without a symbol: most need none.
    if (!isRequiredSymbol(className)) return {};
    const auto problems = checkLoadedRequirements(className, requirements());
    return problems.empty() ? std::string() : summarizeProblems(problems);
}

void installAbsenceCheck() { platform::SymbolLibrary::instance().setAbsenceCheck(absenceProblem); }

}  // namespace

bool loadPackage(const std::string& directory, std::string& error, LoadMode mode) {
    platform::clearContentFailures();
    if (mode == LoadMode::OnDemand) {
        std::shared_ptr<PackageIndex> index;
        std::vector<PackageProblem> problems;
        if (readPackageIndex(directory, index, problems)) {
            installOnDemand(std::move(index));
            installAbsenceCheck();
            return true;
        }
        if (!problems.empty()) {
            error = summarizeProblems(problems);
            return false;
        }
        // The whole load words what kept the index from being read.
    }
    PackageReading reading = readPackage(directory);
    for (auto&& more : {checkCycles(reading.records), checkPlacementBudget(reading.records),
                        checkBitmapBudget(reading.records)})
        reading.problems.insert(reading.problems.end(), more.begin(), more.end());
    if (!reading.problems.empty()) {
        error = summarizeProblems(reading.problems);
        return false;
    }
    try {
        installPackage(reading.records);
    } catch (const ContentError& failure) {
        error = failure.what();
        return false;
    } catch (const std::bad_alloc&) {
        throw;  // no fault of the package's
    } catch (const std::exception& failure) {
        error = directory + ": " + failure.what();
        return false;
    }
    installAbsenceCheck();
    return true;
}

std::string failureWhenNeeded() {
    const platform::ContentFailure* failure = platform::firstContentFailure();
    if (!failure) return {};
    if (failure->symbol.empty()) return platform::printableText(failure->message);
    return PackageProblem{installedSymbolFile(failure->symbol), "symbols." + failure->symbol, failure->message}.text();
}

bool checkSceneNeeds(const std::string& symbol, std::string& error) {
    const auto problems = checkLoadedRequirements(symbol, requirements());
    if (problems.empty()) return true;
    error = summarizeProblems(problems);
    return false;
}

namespace {

// The sound recipes under sounds/ are checked by the recipe parser of the sound service; one
// that is no regular file is named by the package's listing (listContentFiles).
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
            if (it->is_regular_file(error)) files.push_back(it->path());
            error.clear();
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
    std::vector<std::string> unread;
    for (const auto& problem : problems) unread.push_back(problem.file);
    for (auto&& more : {checkPackageIndex(directory, reading.records, unread), checkReferences(reading.records, isRegisteredClass), checkCycles(reading.records),
                        checkPlacementBudget(reading.records), checkBitmapBudget(reading.records),
                        checkRequirements(reading.records, requirements()), checkSoundRecipes(directory)})
        problems.insert(problems.end(), more.begin(), more.end());
    for (const auto& problem : problems) report << problem.text() << '\n';
    return static_cast<int>(problems.size());
}

}  // namespace content
