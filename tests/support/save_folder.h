#pragma once
// A fresh, empty save folder for each test; every store is closed before and after.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/saves/shared_object.h"

namespace test_support {

class SaveFolder {
public:
    SaveFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("marksman-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        platform::SharedObject::closeAll();
        platform::SharedObject::setSaveDirectory(path_);
    }
    ~SaveFolder() {
        platform::SharedObject::closeAll();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // What a later run sees: every store is read again from its file.
    void restart() { platform::SharedObject::closeAll(); }
    // A new player: every store closed and every file gone.
    void clear() {
        platform::SharedObject::closeAll();
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        platform::SharedObject::setSaveDirectory(path_);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
