// The package's index (index.txt): a start reads it instead of every file, and a package with a
// manifest whose index is missing or no longer matches its files fails to load, and fails the
// validator, with a problem naming the index, as a broken file does.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "content/content.h"
#include "content/package_folder.h"
#include "content/package_index_file.h"
#include "content/package_reader.h"
#include "platform/display/symbol.h"

namespace {

namespace fs = std::filesystem;

class PackageIndexTest : public content_test::PackageFolder {
protected:
    // A package with a manifest of its two files and an index written for them.
    void SetUp() override {
        PackageFolder::SetUp();
        fs::remove(root_ / "no-manifest.txt");
        write("manifest.txt", "a.json\nb.json\n");
        write("a.json", R"({"symbols": {"A": {"elements": [{"symbol": "B"}]}}})");
        write("b.json", R"({"symbols": {"B": {}}, "bitmaps": {"p": {"width": 2, "height": 2, "colors": ["#ff0000"]}}})");
        writeIndex();
    }
    void writeIndex() { write("index.txt", content::indexText(content::indexOf(root(), content::readPackage(root()).records))); }

    // What an on-demand start and the first need of A say, "" when both succeed; and the validator.
    std::string startAndNeedA() {
        std::string error;
        if (!content::loadPackage(root(), error, content::LoadMode::OnDemand)) return error;
        if (!content::loadSymbolTree("A", error)) return error;
        return "";
    }
    std::string validatorReport() {
        std::ostringstream report;
        content::validatePackage(root(), report);
        return report.str();
    }
};

TEST_F(PackageIndexTest, AnIndexThatMatchesLoadsAndValidates) {
    EXPECT_EQ(startAndNeedA(), "");
    EXPECT_TRUE(platform::SymbolLibrary::instance().find("B"));
    EXPECT_EQ(validatorReport(), "");
}

// The start parses no file: one that does not parse but whose index line holds passes the start,
// and fails only when a symbol of it is first needed.
TEST_F(PackageIndexTest, TheStartReadsTheIndexAndNoFile) {
    // The same size: the index still holds.
    write("b.json", R"({"symbols": {"B": {]}, "bitmaps": {"p": {"width": 2, "height": 2, "colors": ["#ff0000"]}}})");
    std::string error;
    ASSERT_TRUE(content::loadPackage(root(), error, content::LoadMode::OnDemand)) << error;
    EXPECT_FALSE(content::loadSymbolTree("A", error));
    EXPECT_EQ(error.rfind("b.json: line 1, column ", 0), 0u) << error;
}

// A missing index, one that lists other files or sizes than the package holds, one whose names
// are not the file's (the same size), and one with a line of no form: each named at the start
// (or when the file is read) and by the validator.
TEST_F(PackageIndexTest, AMissingOrStaleIndexIsNamedAsABrokenFileIs) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string message;
    };
    const std::string regenerate = " (tools/content generate writes it again)";
    const Case cases[] = {
        {"no index", [this] { fs::remove(root_ / "index.txt"); },
         "index.txt: missing from the package, which has a manifest (tools/content generate writes it)"},
        {"a file grown since",
         [this] { write("b.json", R"({"symbols": {"B": {}, "C": {}}, "bitmaps": {"p": {"width": 2, "height": 2, "colors": ["#ff0000"]}}})"); },
         "index.txt: stale: b.json is 99 bytes, not the 90 it lists" + regenerate},
        {"a file added since",
         [this] {
             write("c.json", R"({"symbols": {"C": {}}})");
             write("manifest.txt", "a.json\nb.json\nc.json\n");
         },
         "index.txt: stale: does not list c.json" + regenerate},
        {"a symbol renamed, the size kept",
         [this] { write("b.json", R"({"symbols": {"X": {}}, "bitmaps": {"p": {"width": 2, "height": 2, "colors": ["#ff0000"]}}})"); },
         "index.txt: stale: b.json defines symbol \"X\", which it does not list there" + regenerate},
        {"a line of no form", [this] { write("index.txt", "file a.json\n"); },
         "index.txt: line 1: a file line is \"file PATH SIZE\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.change();
        EXPECT_EQ(startAndNeedA(), c.message);
        EXPECT_NE(validatorReport().find(c.message + "\n"), std::string::npos) << validatorReport();
        writeIndex();
        EXPECT_EQ(startAndNeedA().find("index.txt"), std::string::npos) << "written again, the index is sound";
    }
}

}  // namespace
