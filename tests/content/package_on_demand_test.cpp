// A package loaded on demand must build what a whole load builds, and fail where it fails with
// the same words.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>

#include "content/content.h"
#include "content/content_error.h"
#include "content/model_builder.h"
#include "content/package_folder.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/display/display_object_container.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "platform/display/symbol.h"
#include "support/trace_capture.h"

namespace {

namespace fs = std::filesystem;

using OnDemandPackage = content_test::PackageFolder;

// What the whole load says of a package with one broken file, the on-demand load says when the
// broken file is first needed (and keeps saying).
TEST_F(OnDemandPackage, ABrokenFileFailsWithTheWholeLoadsMessageWhenFirstNeeded) {
    struct Case {
        const char* what;
        const char* brokenFile;
    };
    const Case cases[] = {
        {"a value out of range", R"({"symbols": {"B": {"elements": [{"art": [{"circle": [0, 0, 1e308]}]}]}}})"},
        {"an unknown key", R"({"symbols": {"B": {"colour": 3}}})"},
        {"a bad instance name", R"({"symbols": {"B": {"elements": [{"symbol": "C", "name": "9x"}]}}})"},
        {"a fill with an unknown bitmap",
         R"({"symbols": {"B": {"elements": [{"art": [{"triangles": {"bitmap": "nope", "vertices": [0,0,1,0,0,1], "indices": [0,1,2], "uvs": [0,0,1,0,0,1]}}]}]}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("a.json", R"({"symbols": {"A": {"elements": [{"symbol": "B"}]}}})");
        write("b.json", c.brokenFile);
        std::string whole;
        ASSERT_FALSE(content::loadPackage(root(), whole, content::LoadMode::Whole));

        std::string error;
        ASSERT_TRUE(content::loadPackage(root(), error, content::LoadMode::OnDemand)) << error;
        EXPECT_FALSE(content::loadSymbolTree("A", error));
        EXPECT_EQ(error, whole);
        // Asked of the library later, the file fails again, in the same words.
        try {
            platform::SymbolLibrary::instance().find("B");
            ADD_FAILURE() << "no failure";
        } catch (const content::ContentError& failure) {
            EXPECT_EQ(std::string(failure.what()), whole);
        }
    }
}

// A file removed, or made a link loop, just before it is read: its name and the reason.
TEST_F(OnDemandPackage, AFileGoneBeforeItIsNeededFailsWithItsNameAndWhy) {
    struct Case {
        const char* what;
        bool loop;
        const char* error;
    };
    const Case cases[] = {
        {"removed", false, "b.json: cannot be read (No such file or directory)"},
        {"a link to itself", true, "b.json: cannot be read (Too many levels of symbolic links)"},
    };
    for (const auto& c : cases) {
        write("a.json", R"({"symbols": {"A": {"elements": [{"symbol": "B"}]}}})");
        write("b.json", R"({"symbols": {"B": {}}})");
        std::string error;
        ASSERT_TRUE(content::loadPackage(root(), error, content::LoadMode::OnDemand)) << error;
        fs::remove(root_ / "b.json");
        if (c.loop) fs::create_symlink("b.json", root_ / "b.json");
        EXPECT_FALSE(content::loadSymbolTree("A", error));
        EXPECT_EQ(error, c.error) << c.what;
        fs::remove(root_ / "b.json");
    }
}

// A file whose build runs out of memory (here while its bitmap is made) is no fault of the file:
// the memory failure reaches the caller as what it is, nothing is blamed on the content, and the
// file is read again when next needed, never taken as read.
TEST_F(OnDemandPackage, AFileWhoseBuildRunsOutOfMemoryIsReadAgainNotBlamed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends the process where an allocation fails";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer ends the process where an allocation fails";
#endif
#endif
    write("a.json", R"({"symbols": {"A": {"elements": [{"symbol": "B"}]}}})");
    write("b.json", R"({"symbols": {"B": {}}, "bitmaps": {"big": {"width": 2048, "height": 2048, "colors": ["#ff0000"]}}})");
    std::string error;
    ASSERT_TRUE(content::loadPackage(root(), error, content::LoadMode::OnDemand)) << error;
    bool first = true;
    std::string escaped;
    {
        // Room for little more than the process holds now: the bitmap's 16 MiB of pixels fail.
        rlimit previous{};
        ASSERT_EQ(::getrlimit(RLIMIT_AS, &previous), 0);
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        rlimit tight = previous;
        tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (4u << 20);
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
        try {
            first = content::loadSymbolTree("A", error);
        } catch (const std::bad_alloc&) {
            escaped = "bad_alloc";
        } catch (const std::exception& other) {
            escaped = other.what();
        }
        ::setrlimit(RLIMIT_AS, &previous);
    }
    EXPECT_EQ(escaped, "bad_alloc") << "loaded: " << first << ", " << error;
    EXPECT_EQ(content::failureWhenNeeded(), "") << "blamed on the content";
    std::string again;
    EXPECT_TRUE(content::loadSymbolTree("A", again)) << again;
    EXPECT_TRUE(platform::BitmapLibrary::instance().find("big"));
}

// A class of code placed by content: it needs no symbol of the package.
class OnDemandCodeClass : public platform::Sprite {
public:
    std::string className() const override { return "OnDemandCodeClass"; }
};
const platform::RegisterClass<OnDemandCodeClass> registerCodeClass("OnDemandCodeClass");

// A placement that no file of the package defines (and no class of code answers) fails the file
// that places it, in the validator's words, instead of leaving the child out of its frame.
TEST_F(OnDemandPackage, APlacementNoFileDefinesFailsNamingTheFileThatPlacesIt) {
    struct Case {
        const char* what;
        const char* placing;
        const char* message;  // "" when the tree loads
    };
    const Case cases[] = {
        {"a symbol", R"({"symbols": {"A": {"elements": [{"symbol": "B"}, {"symbol": "Nowhere", "name": "n"}]}}})",
         "a.json: symbols.A.elements[1]: unknown symbol \"Nowhere\""},
        {"a bitmap", R"({"symbols": {"A": {"elements": [{"symbol": "B"}, {"bitmap": "nothing"}]}}})",
         "a.json: symbols.A.elements[1]: unknown bitmap \"nothing\""},
        {"a class of code", R"({"symbols": {"A": {"elements": [{"symbol": "B"}, {"symbol": "OnDemandCodeClass"}]}}})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("a.json", c.placing);
        write("b.json", R"({"symbols": {"B": {}}})");
        std::string error;
        ASSERT_TRUE(content::loadPackage(root(), error, content::LoadMode::OnDemand)) << error;
        EXPECT_EQ(content::loadSymbolTree("A", error), !*c.message);
        if (!*c.message) continue;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(content::failureWhenNeeded(), c.message) << "asked for later in a run, it ends the run";
        std::ostringstream report;
        content::validatePackage(root(), report);
        EXPECT_NE(report.str().find(std::string(c.message) + "\n"), std::string::npos) << report.str();
    }
}

TEST_F(OnDemandPackage, ARequestedSymbolNoFileDefinesIsNamed) {
    write("a.json", R"({"symbols": {"A": {}}})");
    std::string error;
    ASSERT_TRUE(content::loadPackage(root(), error, content::LoadMode::OnDemand)) << error;
    EXPECT_FALSE(content::loadSymbolTree("Nowhere", error));
    EXPECT_EQ(error, "content: no file defines symbol \"Nowhere\", and no class of the program has its name");
    EXPECT_TRUE(content::loadSymbolTree("OnDemandCodeClass", error)) << "a class of code needs no symbol: " << error;
}

// A name that code asks createSymbol for and that neither a file nor a class answers is content
// the package lacks: a failure that ends the run (failureWhenNeeded), whichever handler asked,
// with either load; a class of code is made without a symbol. The next load forgets it.
TEST_F(OnDemandPackage, ASymbolCodeAsksForThatNoFileDefinesIsAFailureOfTheContent) {
    write("a.json", R"({"symbols": {"A": {}}})");
    for (const auto mode : {content::LoadMode::OnDemand, content::LoadMode::Whole}) {
        std::string error;
        ASSERT_TRUE(content::loadPackage(root(), error, mode)) << error;
        EXPECT_TRUE(platform::createSymbol("OnDemandCodeClass"));
        EXPECT_TRUE(platform::createSymbol("A"));
        EXPECT_EQ(content::failureWhenNeeded(), "") << "a class of code and a symbol of the package";
        EXPECT_THROW(platform::createSymbol("Nowhere"), platform::ReferenceError);
        EXPECT_EQ(content::failureWhenNeeded(),
                  "content: no file defines symbol \"Nowhere\", and no class of the program has its name");
        ASSERT_TRUE(content::loadPackage(root(), error, mode)) << error;
        EXPECT_EQ(content::failureWhenNeeded(), "");
    }
}

// A build beyond the symbol budget (a symbol that places itself, which only the whole load and
// the validator look for) is a failure of the content naming the file of the symbol at fault.
TEST_F(OnDemandPackage, ABuildBeyondTheBudgetIsAFailureOfTheContentNamingItsFile) {
    write("a.json", R"({"symbols": {"A": {}}})");
    write("deep.json", R"({"symbols": {"Deep": {"elements": [{"symbol": "Deep"}]}}})");
    std::string error;
    ASSERT_TRUE(content::loadPackage(root(), error, content::LoadMode::OnDemand)) << error;
    EXPECT_THROW(platform::createSymbol("Deep"), platform::SymbolBudgetExceeded);
    EXPECT_EQ(content::failureWhenNeeded(), "deep.json: symbols.Deep: Symbol Deep is nested deeper than 64 symbols.");
}

// The bitmaps a file asks for are made when it is read: a few lines can ask for gigabytes. A file
// whose bitmaps would take the package past its budget is refused before any is made, in the
// validator's words.
TEST_F(OnDemandPackage, AFileWhoseBitmapsPassThePackagesBudgetIsRefusedBeforeAnyIsMade) {
    std::string bitmaps;
    for (int i = 0; i < 17; ++i)  // 16 MiB each
        bitmaps += (i ? ", " : "") + std::string("\"b") + std::to_string(i) +
                   R"(": {"width": 2048, "height": 2048, "colors": ["#ff0000"]})";
    write("a.json", R"({"symbols": {"A": {}}})");
    write("big.json", R"({"symbols": {"Big": {}}, "bitmaps": {)" + bitmaps + "}}");
    std::ostringstream report;
    EXPECT_EQ(content::validatePackage(root(), report), 1);
    EXPECT_EQ(report.str(), "content: bitmaps: the bitmaps of the package take 272 MiB, more than 256 MiB\n");
    std::string error;
    ASSERT_TRUE(content::loadPackage(root(), error, content::LoadMode::OnDemand)) << error;
    EXPECT_TRUE(platform::createSymbol("A"));
    EXPECT_ANY_THROW(platform::createSymbol("Big"));
    EXPECT_EQ(content::failureWhenNeeded(), "big.json: bitmaps: the bitmaps of the package take 272 MiB, more than 256 MiB");
}

// What the whole load refuses before anything is built, the on-demand load refuses too: it falls
// back to the whole load for the words.
TEST_F(OnDemandPackage, PackageWideFaultsFailTheLoadInTheSameWords) {
    struct Case {
        const char* what;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"a symbol in two files", R"({"symbols": {"A": {}}})", R"({"symbols": {"A": {}}})"},
        {"a bitmap in two files", R"({"bitmaps": {"p": {"width": 2, "height": 2, "colors": ["#ff0000"]}}})",
         R"({"bitmaps": {"p": {"width": 2, "height": 2, "colors": ["#ff0000"]}}})"},
        {"a syntax error", R"({"symbols": {"A": {}}})", "{\n  \"symbols\": {\n    \"B\": {]\n}"},
        {"a key given twice", R"({"symbols": {"A": {}}})", R"({"symbols": {"B": {}, "B": {}}})"},
        {"a key given twice, spelt two ways", R"({"symbols": {"A": {}}})", R"({"symbols": {"Zed": {}, "\u005aed": {}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("a.json", c.first);
        write("b.json", c.second);
        std::string whole, onDemand;
        ASSERT_FALSE(content::loadPackage(root(), whole, content::LoadMode::Whole));
        EXPECT_FALSE(content::loadPackage(root(), onDemand, content::LoadMode::OnDemand));
        EXPECT_EQ(onDemand, whole);
    }
}

TEST_F(OnDemandPackage, ArtFilledWithAnotherFilesBitmapReadsThatFile) {
    write("a.json", R"({"symbols": {"A": {"elements": [{"art": [{"triangles": {"bitmap": "p", "vertices": [0,0,1,0,0,1], "indices": [0,1,2], "uvs": [0,0,1,0,0,1]}}]}]}}})");
    write("z/pictures.json", R"({"bitmaps": {"p": {"width": 2, "height": 2, "colors": ["#ff0000"]}}})");
    std::string error;
    ASSERT_TRUE(content::loadPackage(root(), error, content::LoadMode::OnDemand)) << error;
    ASSERT_TRUE(content::loadSymbolTree("A", error)) << error;
    EXPECT_NE(platform::BitmapLibrary::instance().find("p"), nullptr);
    EXPECT_EQ(content::installedSymbolFile("A"), "a.json");
}

// A digest of everything an object tree holds that content decides: classes, names, places,
// looks and the art's commands.
void digest(const platform::DisplayObject& object, std::ostream& out) {
    // Names made up for unnamed children count every object made so far: left out.
    const std::string& name = object.name();
    const bool madeUp = name.rfind("instance", 0) == 0 || name.rfind("__id", 0) == 0;
    out << typeid(object).name() << ' ' << (madeUp ? "~" : name) << ' ' << object.x() << ',' << object.y() << ' '
        << object.scaleX() << ',' << object.scaleY() << ' ' << object.rotation() << ' ' << object.alpha() << ' '
        << object.visible();
    if (auto* shape = dynamic_cast<const platform::Shape*>(&object))
        out << " art " << shape->graphics().commands().size();
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object)) {
        out << " [";
        for (int i = 0; i < container->numChildren(); ++i) digest(*container->getChildAt(i), out << ' ');
        out << " ]";
    }
}

std::string sceneDigest(const std::string& scene) {
    test_support::TraceCapture quiet{test_support::TraceCapture::discard};
    std::ostringstream out;
    try {
        auto object = platform::createSymbol(scene);
        if (object) digest(*object, out);
    } catch (const std::exception& failure) {
        out << "failed: " << failure.what();
    }
    quiet.restore();
    return out.str();
}

TEST(OnDemandContent, ScenesOfThePackageAreBuiltAlikeEitherWay) {
    const std::string package = MARKSMAN_SOURCE_DIR "/content";
    const std::vector<std::string> scenes = {"Level1", "Level12", "Level20", "achInfoPanel"};
    std::string error;
    ASSERT_TRUE(content::loadPackage(package, error, content::LoadMode::Whole)) << error;
    std::vector<std::string> whole;
    for (const auto& scene : scenes) whole.push_back(sceneDigest(scene));

    ASSERT_TRUE(content::loadPackage(package, error, content::LoadMode::OnDemand)) << error;
    EXPECT_TRUE(platform::SymbolLibrary::instance().list().empty()) << "nothing is read before it is needed";
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(scenes[i]);
        EXPECT_GT(whole[i].size(), 100u) << "the scene was built";
        EXPECT_EQ(sceneDigest(scenes[i]), whole[i]);
    }
    platform::SymbolLibrary::instance().clear();
    platform::BitmapLibrary::instance().clear();
}

}  // namespace
