// Packages that ask for more than a machine should give: refused by the loader and reported by the
// validator, with the file and the place, quickly and without exhausting the stack.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "content/content.h"

namespace {

namespace fs = std::filesystem;

// A chain of `length` symbols, each placing the next `copies` times.
std::string chainFile(int length, int copies) {
    // chainFile(3, 2) gives S0 placing S1 twice, S1 placing S2 twice, and an empty S2. With one
    // copy, length is the nesting depth: 64 symbols pass, 65 do not. Of 9,000 symbols, S8935 is
    // the one reported because the chain from it to S8999 is the first, counted from the end, to
    // hold 65.
    std::string text = "{\"symbols\": {";
    for (int i = 0; i < length; ++i) {
        text += (i ? ", " : "") + std::string("\"S") + std::to_string(i) + "\": {\"elements\": [";
        // The last symbol places nothing, since the name after it is not defined. With two copies
        // the objects double at each level: in a chain of 22, S6 makes 2^16 - 1 = 65535 including
        // itself, and S5 makes 2^17 - 1 = 131071, the first above 100000.
        if (i + 1 < length)
            for (int c = 0; c < copies; ++c) text += (c ? ", " : "") + std::string("{\"symbol\": \"S") + std::to_string(i + 1) + "\"}";
        text += "]}";
    }
    return text + "}}";
}

std::string bitmapsFile(int count, int side) {
    // The file stays small however large the bitmaps are. At four bytes a pixel, 2048 x 2048 takes
    // 16 MiB, so 128 of them ask for the 2048 MiB named in the expected problem.
    std::string text = "{\"bitmaps\": {";
    for (int i = 0; i < count; ++i)
        text += (i ? ", " : "") + std::string("\"b") + std::to_string(i) + "\": {\"width\": " + std::to_string(side) +
                ", \"height\": " + std::to_string(side) + ", \"pattern\": \"solid\", \"colors\": [\"#fff\"]}";
    return text + "}}";
}

// One symbol "T" of `layers` layers, layer i with one empty keyframe at frame i + 1.
std::string staircaseFile(int layers) {
    // Each layer has its keyframe on a different frame, so spans grow together with layers and the
    // cells grow with the square. As the cases count them, 1,999 layers give 2,000 * 1,999 =
    // 3,998,000 cells, within the 4,000,000 allowed, and 2,001 layers give 2,002 * 2,001 =
    // 4,006,002.
    std::string text = "{\"symbols\": {\"T\": {\"layers\": [";
    for (int i = 0; i < layers; ++i)
        text += (i ? ", " : "") + std::string("{\"keyframes\": [{\"frame\": ") + std::to_string(i + 1) + ", \"elements\": []}]}";
    return text + "]}}}";
}

// The members are public because the case functions reach write and root_ through a PackageBudget
// reference, which protected access would refuse inside a test's derived class.
class PackageBudget : public ::testing::Test {
public:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("content-budget-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the links to /dev/zero
    // go without touching the device.
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& relative, const std::string& text) {
        // Creates the parent folders first, so writing folder.json/inner.json is enough to make a
        // folder whose name ends in .json.
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    // A fresh package of the test's own, which says it has no manifest.
    void freshPackage() {
        fs::remove_all(root_);
        write("no-manifest.txt", "a test's own package\n");
    }
    fs::path root_;
};

TEST_F(PackageBudget, LoaderAndValidatorAgreeOnWhatIsTooMuch) {
    // The problem is the start of the expected message, not all of it, so a case can leave out the
    // long chain of names that follows a depth error.
    struct Case {
        const char* why;
        std::function<void(PackageBudget&)> make;
        std::string problem;  // "" when the package is fine
    } cases[] = {
        {"a chain as deep as allowed", [](PackageBudget& p) { p.write("chain.json", chainFile(64, 1)); }, ""},
        {"one symbol deeper", [](PackageBudget& p) { p.write("chain.json", chainFile(65, 1)); },
         "chain.json: symbols.S0: symbols nested deeper than 64 (S0 -> S1 -> S2 -> ... -> S62 -> S63 -> S64)"},
        {"9,000 nested symbols: one problem, no stack overflow",
         [](PackageBudget& p) { p.write("chain.json", chainFile(9000, 1)); },
         "chain.json: symbols.S8935: symbols nested deeper than 64"},
        {"each symbol placing the next twice: 2^22 objects asked for",
         [](PackageBudget& p) { p.write("fan.json", chainFile(22, 2)); },
         "fan.json: symbols.S5: building it makes more than 100000 objects"},
        {"a timeline of 2,000 spans by 1,999 layers", [](PackageBudget& p) { p.write("t.json", staircaseFile(1999)); },
         ""},
        {"a timeline of 2,002 spans by 2,001 layers", [](PackageBudget& p) { p.write("t.json", staircaseFile(2001)); },
         "t.json: symbols.T: its timeline changes on more than 4000000 frame and layer cells"},
        {"128 bitmaps of 2048 x 2048 in a small file", [](PackageBudget& p) { p.write("b.json", bitmapsFile(128, 2048)); },
         "content: bitmaps: the bitmaps of the package take 2048 MiB, more than 256 MiB"},
        {"a .json that is a device", [](PackageBudget& p) {
             p.write("ok.json", "{}");
             // /dev/zero has no end, so reading it through would not finish: the kind of file has
             // to be found out before its content is read.
             fs::create_symlink("/dev/zero", p.root_ / "zero.json");
         },
         "zero.json: not a regular file"},
        {"a .json that is a folder", [](PackageBudget& p) { p.write("folder.json/inner.json", "{}"); },
         "folder.json: not a regular file (a folder)"},
        {"a .json that is a link to itself", [](PackageBudget& p) {
             p.write("ok.json", "{}");
             fs::create_symlink("loop.json", p.root_ / "loop.json");
         },
         "loop.json: not a regular file (a link that loops)"},
        {"a .json that is a link to nothing", [](PackageBudget& p) {
             p.write("ok.json", "{}");
             // A relative target is resolved from the link's own folder, where nothing named gone
             // is written.
             fs::create_symlink("gone", p.root_ / "gone.json");
         },
         "gone.json: not a regular file (a link to nothing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // All cases share one folder, so what the previous case left must go before the next one
        // is made.
        freshPackage();
        c.make(*this);
        std::string error;
        const bool loaded = content::loadPackage(root_.string(), error);
        std::ostringstream report;
        const int problems = content::validatePackage(root_.string(), report);
        if (c.problem.empty()) {
            EXPECT_TRUE(loaded) << error;
            EXPECT_EQ(problems, 0) << report.str();
            continue;
        }
        EXPECT_FALSE(loaded);
        // rfind with position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(error.rfind(c.problem, 0), 0u) << error;
        // One problem is expected even where many symbols break the limit, as in the chain of
        // 9,000, where each symbol from S0 to S8935 is too deep.
        EXPECT_EQ(problems, 1) << report.str();
        EXPECT_EQ(report.str().rfind(c.problem, 0), 0u) << report.str();
    }
}

// A sound recipe that is not a regular file is named as such by the loader and the validator,
// with what stands there, never as missing from the package its manifest lists it in.
TEST_F(PackageBudget, ASoundRecipeThatIsNotARegularFileIsReported) {
    // The text in what is also the wording expected in parentheses in the message, so renaming a
    // case changes what it checks. Opening a FIFO to read normally waits for a writer, so a load
    // that opened it before checking its kind would hang.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> plant;
    } cases[] = {
        {"a character device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& at) { fs::create_directories(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool manifest : {false, true}) {
            freshPackage();
            // Neither a symbolic link nor a FIFO creates its parent folder.
            fs::create_directories(root_ / "sounds");
            c.plant(root_ / "sounds" / "shot.json");
            if (manifest) {
                // A package either says that it has no manifest or brings one together with an
                // index, so the marker file goes before those two are written.
                fs::remove(root_ / "no-manifest.txt");
                write("manifest.txt", "sounds/shot.json\n");
                write("index.txt", "# no content files: the sound recipe is none\n");
            }
            const std::string named = std::string("sounds/shot.json: not a regular file (") + c.what + ")";
            std::ostringstream report;
            EXPECT_EQ(content::validatePackage(root_.string(), report), 1) << report.str();
            // Loader and validator use the same words; the validator's report ends each problem
            // with a line break, the loader's error does not.
            EXPECT_EQ(report.str(), named + "\n");
            std::string error;
            EXPECT_FALSE(content::loadPackage(root_.string(), error));
            EXPECT_EQ(error, named);
        }
    }
}

}  // namespace
