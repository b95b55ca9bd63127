/*
 * The constructor has mkdtemp create a uniquely named folder and keeps its path, to which the file
 * helpers join the names they are given; the destructor deletes the whole tree. Text is written
 * and read in binary mode, so line endings pass through unchanged.
 */
#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it.

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace services_test {

class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "marksman-test-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it is given the string's own writable
        // buffer.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDirectory() {
        std::error_code error;
        // With an error_code a failed removal is reported there instead of thrown, which in a
        // destructor would end the program.
        std::filesystem::remove_all(path_, error);
    }
    // A copy would delete the same folder while the other object still used it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    void remove(const std::string& name) const {
        std::error_code error;
        std::filesystem::remove(path_ / name, error);
    }
    std::string read(const std::string& name) const { return readAt(path_ / name); }
    // The text of the file at `path`, "" when there is none.
    static std::string readAt(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // File names in the directory, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

}  // namespace services_test
