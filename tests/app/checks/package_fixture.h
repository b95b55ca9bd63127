#pragma once
// Small packages written in a test, and the check of the one problem (or none) a check reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/json_text.h"
#include "content/package_parser.h"

namespace fixture {

// The records of a package whose "symbols" object is `symbols`, read as the file "fixture.json".
inline content::PackageRecords records(const std::string& symbols) {
    auto contents = content::parseContentFile(content::parseJsonText("{\"symbols\": " + symbols + "}"), "fixture.json");
    EXPECT_TRUE(contents.errors.empty()) << (contents.errors.empty() ? "" : contents.errors.front().what());
    content::PackageRecords result;
    for (auto& symbol : contents.symbols) result.symbols.emplace(symbol.className, symbol);
    return result;
}

inline std::string joined(const std::vector<content::PackageProblem>& problems) {
    std::string text;
    for (const auto& problem : problems) text += problem.text() + "\n";
    return text;
}

// One problem holding `expected`, or none when `expected` is "".
inline void expectOneOrNone(const std::string& why, const std::string& expected,
                            const std::vector<content::PackageProblem>& problems) {
    if (expected.empty()) {
        EXPECT_TRUE(problems.empty()) << why << ":\n" << joined(problems);
    } else {
        ASSERT_EQ(problems.size(), 1u) << why << ":\n" << joined(problems);
        EXPECT_NE(problems[0].text().find(expected), std::string::npos) << why << ":\n" << joined(problems);
        EXPECT_EQ(problems[0].file, "fixture.json") << why;
    }
}

}  // namespace fixture
