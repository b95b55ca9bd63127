#pragma once
// A package folder of one test: the test writes its files into it; the folder, and whatever a load
// put into the symbol and bitmap libraries, are gone after the test. It is a small package without
// a manifest, and says so (no-manifest.txt); one that writes a manifest writes its index too
// (writeIndex).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/package_index_file.h"
#include "content/package_reader.h"
#include "platform/display/symbol.h"

namespace content_test {

class PackageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Test programs of several build folders may run at once: the process id keeps them apart.
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() / ("content-package-" + std::to_string(::getpid()) + "-" +
                                                          test.test_suite_name() + "-" + test.name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        write("no-manifest.txt", "a test's own package: whatever files it holds\n");
    }
    void TearDown() override {
        std::filesystem::remove_all(root_);
        platform::SymbolLibrary::instance().clear();
        platform::BitmapLibrary::instance().clear();
    }

    void write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string root() const { return root_.string(); }
    // The package's index of the files it holds now, as the content pipeline writes it: a package
    // with a manifest needs one (package_index_file.h).
    void writeIndex() {
        write("index.txt", content::indexText(content::indexOf(root(), content::readPackage(root()).records)));
    }

    std::filesystem::path root_;
};

}  // namespace content_test
