#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/content.h"
#include "content/package_folder.h"
#include "content/package_reader.h"

namespace {

using PackageDirectory = content_test::PackageFolder;

TEST_F(PackageDirectory, ReadsEveryJsonFileButTheSoundRecipes) {
    write("b/second.json", R"({"symbols": {"B": {}}})");
    write("a.json", R"({"symbols": {"A": {"elements": [{"symbol": "B"}]}}})");
    write("sounds/shot.json", "this is a recipe, not a symbol file");
    write("notes.txt", "ignored");
    write("deep/sounds/x.json", R"({"symbols": {"C": {}}})");  // only the top-level sounds/ is skipped
    auto reading = content::readPackage(root());
    EXPECT_TRUE(reading.problems.empty()) << reading.problems.front().text();
    EXPECT_EQ(reading.records.files, (std::vector<std::string>{"a.json", "b/second.json", "deep/sounds/x.json"}));
    EXPECT_EQ(reading.records.symbols.size(), 3u);
}

TEST_F(PackageDirectory, ArtBeyondTheBoundsIsRefusedByTheLoaderAndTheValidator) {
    write("a.json", R"({"symbols": {"A": {"elements": [{"art": [{"circle": [0, 0, 1e308]}]}]}}})");
    std::string error;
    EXPECT_FALSE(content::loadPackage(root(), error));
    EXPECT_EQ(error, "a.json: symbols.A.elements[0].art[0].circle[2]: expected a number from -1e+06 to 1e+06");
    std::ostringstream report;
    EXPECT_EQ(content::validatePackage(root(), report), 1);
    EXPECT_EQ(report.str(), error + "\n");
}

TEST_F(PackageDirectory, ProblemsNameTheFile) {
    write("good.json", R"({"symbols": {"A": {}}})");
    write("broken.json", "{\n  \"symbols\": {\n    \"B\": {]\n}");
    write("again.json", R"({"symbols": {"A": {}}})");
    write("typo.json", R"({"symbols": {"T": {"frames": "ten"}}})");
    auto reading = content::readPackage(root());
    ASSERT_EQ(reading.problems.size(), 3u);
    EXPECT_EQ(reading.problems[0].file, "broken.json");
    EXPECT_EQ(reading.problems[0].place, "line 3, column 11");
    EXPECT_EQ(reading.problems[1].text(), "good.json: symbols.A: symbol already defined in again.json");
    EXPECT_EQ(reading.problems[2].text(), "typo.json: symbols.T.frames: expected an integer, found a string");
}

TEST_F(PackageDirectory, LoadingAMalformedPackageFailsWithTheFileAndPlace) {
    write("ok.json", R"({"symbols": {"A": {}}})");
    write("scenes/bad.json", "{\"symbols\": {\"S\": {\"frames\": 3,}}}");
    std::string error;
    EXPECT_FALSE(content::loadPackage(root(), error));
    EXPECT_EQ(error.rfind("scenes/bad.json: line 1, column 32: ", 0), 0u) << error;
}

TEST_F(PackageDirectory, LoadingRefusesSymbolsThatContainThemselves) {
    write("loop.json", R"({"symbols": {"A": {"elements": [{"symbol": "B"}]}, "B": {"elements": [{"symbol": "A"}]}}})");
    std::string error;
    EXPECT_FALSE(content::loadPackage(root(), error));
    EXPECT_NE(error.find("loop.json: symbols.A: symbol contains itself: A -> B -> A"), std::string::npos) << error;
}

TEST_F(PackageDirectory, ValidatorReportsEveryProblem) {
    write("a.json", R"({"symbols": {"A": {"elements": [{"symbol": "Nowhere"}, {"bitmap": "none"}]}}})");
    write("b.json", "[");
    write("sounds/effects/broken.json", "{\"layers\": ");
    std::ostringstream report;
    EXPECT_EQ(content::validatePackage(root(), report), 4);
    EXPECT_NE(report.str().find("sounds/effects/broken.json: "), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("a.json: symbols.A.elements[0]: unknown symbol \"Nowhere\"\n"), std::string::npos);
    EXPECT_NE(report.str().find("a.json: symbols.A.elements[1]: unknown bitmap \"none\"\n"), std::string::npos);
    EXPECT_NE(report.str().find("b.json: line 1, column 2: "), std::string::npos) << report.str();
}

TEST_F(PackageDirectory, MissingDirectoryIsAProblem) {
    std::ostringstream report;
    EXPECT_EQ(content::validatePackage(root() + "/absent", report), 1);
    EXPECT_NE(report.str().find("not a content directory"), std::string::npos);
}

}  // namespace
