/*
 * Writes small content packages into the fixture's folder and checks what three entry points say
 * of them: readPackage, which gathers records and problems, loadPackage, which returns false with
 * one message, and validatePackage, which writes a report and returns the number of problems. Each
 * test writes its files first and reads the folder afterwards, so the order of files and problems
 * in a result comes from the reader, not from the order of writing. Many expected texts are whole
 * messages, so a change of wording in the reader or the parser shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/package_folder.h"
#include "content/package_reader.h"

namespace {

using PackageDirectory = content_test::PackageFolder;

// No manifest is written here, so an empty problem list also depends on the folder saying that it
// has none (no-manifest.txt), which the fixture must have seen to before the test body runs.
TEST_F(PackageDirectory, ReadsEveryJsonFileButTheSoundRecipes) {
    write("b/second.json", R"({"symbols": {"B": {}}})");
    write("a.json", R"({"symbols": {"A": {"elements": [{"symbol": "B"}]}}})");
    // Not JSON at all: had the reader parsed it, the problem list below would not be empty.
    write("sounds/shot.json", "this is a recipe, not a symbol file");
    write("notes.txt", "ignored");
    write("deep/sounds/x.json", R"({"symbols": {"C": {}}})");  // only the top-level sounds/ is skipped
    auto reading = content::readPackage(root());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reading.problems.empty()) << reading.problems.front().text();
    EXPECT_EQ(reading.records.files, (std::vector<std::string>{"a.json", "b/second.json", "deep/sounds/x.json"}));
    EXPECT_EQ(reading.records.symbols.size(), 3u);
}

// 1e308 is a finite double and sound JSON, so it gets past the number syntax and has to be stopped
// by the range check on the radius, circle[2].
TEST_F(PackageDirectory, ArtBeyondTheBoundsIsRefusedByTheLoaderAndTheValidator) {
    write("a.json", R"({"symbols": {"A": {"elements": [{"art": [{"circle": [0, 0, 1e308]}]}]}}})");
    std::string error;
    EXPECT_FALSE(content::loadPackage(root(), error));
    EXPECT_EQ(error, "a.json: symbols.A.elements[0].art[0].circle[2]: expected a number from -1e+06 to 1e+06");
    std::ostringstream report;
    EXPECT_EQ(content::validatePackage(root(), report), 1);
    // Equality, not a search: with a single problem the loader's message has no ending that counts
    // others, and the report is that same line and a newline.
    EXPECT_EQ(report.str(), error + "\n");
}

// Files are taken in path order: again.json comes before good.json, so it owns A and the duplicate
// is reported against good.json, although good.json was written first. The problems follow the
// same order: broken, good, typo.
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
    // Column 32 is the brace after the trailing comma in column 31. rfind with position 0 is a
    // prefix test, so the parser's wording after the place is left open.
    EXPECT_EQ(error.rfind("scenes/bad.json: line 1, column 32: ", 0), 0u) << error;
}

TEST_F(PackageDirectory, LoadingRefusesSymbolsThatContainThemselves) {
    // Both placements name symbols that exist, so the refusal has to come from following them: A
    // places B, which places A again.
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
    // Four problems: two placements in a.json, the unclosed bracket of b.json and the recipe under
    // sounds/. The placements are still checked although another file does not parse, and the
    // recipe, a kind of file that readPackage passes over, is parsed here.
    EXPECT_EQ(content::validatePackage(root(), report), 4);
    EXPECT_NE(report.str().find("sounds/effects/broken.json: "), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("a.json: symbols.A.elements[0]: unknown symbol \"Nowhere\"\n"), std::string::npos);
    EXPECT_NE(report.str().find("a.json: symbols.A.elements[1]: unknown bitmap \"none\"\n"), std::string::npos);
    // The text is one character long, so column 2 is its end, where a value or the closing bracket
    // was due.
    EXPECT_NE(report.str().find("b.json: line 1, column 2: "), std::string::npos) << report.str();
}

// A missing directory is counted and reported like another problem, not thrown out of
// validatePackage.
TEST_F(PackageDirectory, MissingDirectoryIsAProblem) {
    std::ostringstream report;
    EXPECT_EQ(content::validatePackage(root() + "/absent", report), 1);
    EXPECT_NE(report.str().find("not a content directory"), std::string::npos);
}

}  // namespace

// A package with a manifest holds the files it lists, sound recipes included; the loader, the
// on-demand start-up and the validator name a file that is missing or not listed. A package
// without one is a problem unless it says so (no-manifest.txt): then it is the files found.
TEST_F(PackageDirectory, TheManifestNamesAFileMissingFromThePackageOrNotInIt) {
    struct Case {
        const char* what;
        const char* manifest;  // nullptr: none
        bool saysItHasNone;    // no-manifest.txt
        // In the order in which they are reported; empty when the package must load.
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"no manifest, on purpose", nullptr, true, {}},
        {"no manifest", nullptr, false,
         {"manifest.txt: missing from the package, so its files cannot be checked as complete (a package meant to "
          "have none says so with a file no-manifest.txt)"}},
        {"a manifest and the file that says there is none", "a.json\nb/second.json\nsounds/shot.json\n", true,
         {"no-manifest.txt: the package has a manifest.txt as well; keep one of the two"}},
        {"every file listed", "# comment\na.json\nb/second.json\nsounds/shot.json\n", false, {}},
        {"a content file missing", "a.json\nb/second.json\nb/third.json\nsounds/shot.json\n", false,
         {"b/third.json: missing from the package; its manifest.txt lists it"}},
        {"a sound recipe missing", "a.json\nb/second.json\nsounds/shot.json\nsounds/gone.json", false,
         {"sounds/gone.json: missing from the package; its manifest.txt lists it"}},
        {"a file not listed", "a.json\r\nsounds/shot.json\r\n", false,
         {"b/second.json: not listed in the package's manifest.txt"}},
        {"lines that name no file of it", "a.json\n../a.json\nb/second.json\nsounds/shot.json\na.json\n", false,
         {"manifest.txt: line 2: \"../a.json\" is not the path of a .json file in the package",
          "manifest.txt: line 5: \"a.json\" is listed twice"}},
        {"a manifest that starts with a byte-order mark", "\xEF\xBB\xBF# The files\na.json\nb/second.json\nsounds/shot.json\n",
         false,
         {"manifest.txt: line 1, column 1: the file starts with a byte-order mark (U+FEFF); save it as UTF-8 without one"}},
    };
    write("a.json", R"({"symbols": {"A": {}}})");
    write("b/second.json", R"({"symbols": {"B": {}}})");
    // Neither load mode parses a recipe, so its text may be anything; the manifest must list it
    // all the same.
    write("sounds/shot.json", "a recipe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both go first, since a file left from the case before would change this one; remove does
        // nothing when the file is absent.
        std::filesystem::remove(root_ / "manifest.txt");
        std::filesystem::remove(root_ / "no-manifest.txt");
        if (c.manifest) write("manifest.txt", c.manifest);
        if (c.saysItHasNone) write("no-manifest.txt", "");
        // Written after the manifest and the files: a package with a manifest also needs an index
        // that matches, and without one the cases that should load would fail on index.txt.
        if (c.manifest) writeIndex();
        std::vector<std::string> found;
        for (const auto& problem : content::readPackage(root()).problems) found.push_back(problem.text());
        EXPECT_EQ(found, c.problems);
        std::string whole, onDemand;
        EXPECT_EQ(content::loadPackage(root(), whole, content::LoadMode::Whole), c.problems.empty());
        EXPECT_EQ(content::loadPackage(root(), onDemand, content::LoadMode::OnDemand), c.problems.empty());
        if (c.problems.empty()) continue;
        // A prefix, because a case with two problems gets an ending that counts the rest. The
        // continue above keeps front() off an empty list.
        EXPECT_EQ(whole.rfind(c.problems.front(), 0), 0u) << whole;
        EXPECT_EQ(onDemand, whole);
    }
}

// A file named with a character that turns or hides text (a right-to-left override, a zero-width
// space) is shown with that character written out, never raw: the names after it read as they are.
TEST_F(PackageDirectory, AFileNamedWithInvisibleCharactersShowsThemWrittenOut) {
    std::filesystem::remove(root_ / "manifest.txt");
    write("no-manifest.txt", "");
    // The escapes are the UTF-8 bytes of U+202E. The unknown key gives each file a problem, so
    // that its name is printed.
    write("a\xe2\x80\xaegnp.json", R"({"symbols": {"A": {"colour": 1}}})");
    write("b\xe2\x80\x8b.json", R"({"symbols": {"B": {"colour": 1}}})");
    std::ostringstream report;
    content::validatePackage(root(), report);
    EXPECT_EQ(report.str(), "a<U+202E>gnp.json: symbols.A: unknown key \"colour\"\n"
                            "b<U+200B>.json: symbols.B: unknown key \"colour\"\n");
}

// What a message quotes of a file shows its control characters escaped: a manifest line with an
// escape sequence or a bell is not sent to the terminal as it is, and a line ending in two
// carriage returns (one is taken as the line's end) shows the one left.
TEST_F(PackageDirectory, AMessageQuotingAFileShowsItsControlCharacters) {
    std::filesystem::remove(root_ / "no-manifest.txt");
    write("a.json", R"({"symbols": {"A": {"\u001b[2J": 1}}})");
    // The literal is split before 2J because a hex escape takes in each hex digit that follows,
    // and 2 is one. C2 9B is the UTF-8 form of the control character U+009B, and FF can stand
    // nowhere in UTF-8, so it is shown as a byte.
    write("manifest.txt", "a.json\n\x1b[31mred\x07.json\nTamsel2CS6_fla/quest_clips.json\r\r\n\xc2\x9b" "2J\xff.json\n");
    std::vector<std::string> found;
    for (const auto& problem : content::readPackage(root()).problems) found.push_back(problem.text());
    // Lines that are no path come first, then listed files that are missing, then problems inside
    // a file. The names with control characters end in .json, so they pass as paths and are
    // reported as missing.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "manifest.txt: line 3: \"Tamsel2CS6_fla/quest_clips.json\\r\" is not the path of a .json "
                         "file in the package",
                         "\\x1b[31mred\\x07.json: missing from the package; its manifest.txt lists it",
                         "\\xc2\\x9b2J\\xff.json: missing from the package; its manifest.txt lists it",
                         "a.json: symbols.A: unknown key \"\\x1b[2J\""}));
    std::ostringstream report;
    content::validatePackage(root(), report);
    // The line feed is not among them, as the report ends each problem with one.
    for (const char control : {'\x1b', '\x07', '\r'})
        EXPECT_EQ(report.str().find(control), std::string::npos) << report.str();
    std::string error;
    EXPECT_FALSE(content::loadPackage(root(), error));
    // Four problems in all: the loader gives the first in full and counts the other three.
    EXPECT_EQ(error, found.front() + " (and 3 more; see --validate-content)");
}
