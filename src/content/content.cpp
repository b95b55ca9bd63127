#include "content/content.h"

#include <ostream>

#include "content/package_checks.h"
#include "content/package_reader.h"

namespace content {

bool loadPackage(const std::string& directory, std::string& error) {
    PackageReading reading = readPackage(directory);
    auto cycles = checkCycles(reading.records);
    reading.problems.insert(reading.problems.end(), cycles.begin(), cycles.end());
    if (!reading.problems.empty()) {
        error = reading.problems.front().text();
        if (reading.problems.size() > 1)
            error += " (and " + std::to_string(reading.problems.size() - 1) + " more; see --validate-content)";
        return false;
    }
    return true;
}

int validatePackage(const std::string& directory, std::ostream& report) {
    PackageReading reading = readPackage(directory);
    std::vector<PackageProblem> problems = std::move(reading.problems);
    for (auto&& more : {checkReferences(reading.records, isRegisteredClass), checkCycles(reading.records),
                        checkRequirements(reading.records, requirements())})
        problems.insert(problems.end(), more.begin(), more.end());
    for (const auto& problem : problems) report << problem.text() << '\n';
    return static_cast<int>(problems.size());
}

}  // namespace content
