// A save file as a store reads it. Whatever it holds, the store opens (empty if the file is
// unreadable), and what it writes reads back to the very same bytes: load, flush, reload, flush.
// A loaded store the writer cannot write within the reader's limits (laid out past the size cap)
// fails its flush and keeps the file as it was.
// Wide files are in reach (scripts/fuzz lets this target grow inputs to 1 MiB, and the corpus
// has a store of thousands of keys): a load or flush that is not linear in the file times out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/core/trace.h"
#include "platform/saves/shared_object.h"

namespace {

namespace fs = std::filesystem;

const fs::path& saveFolder() {
    static const fs::path folder = [] {
        // Memory-backed where there is such a folder: every flush syncs.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "marksman-fuzz-XXXXXX").string();
        fs::path made = ::mkdtemp(pattern.data());
        platform::setTraceSink([](std::string_view) {});
        std::atexit([] { fs::remove_all(saveFolder()); });
        return made;
    }();
    return folder;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes written, or nothing when the flush failed (then the file must hold what it held).
std::optional<std::string> flushedBytes() {
    auto store = platform::SharedObject::getLocal("fuzz");
    const fs::path file = saveFolder() / platform::SharedObject::fileNameFor("fuzz", "");
    // An empty store gets a key, so there is data to write; a loaded one is written as it is,
    // which is never more than the key budget.
    const bool loaded = store->dataObject()->size() != 0;
    if (!loaded) store->data().set("touched", platform::Value(true));
    const std::string before = loaded ? readAll(file) : "";
    if (store->flush() == platform::SharedObject::FLUSHED) return readAll(file);
    if (!loaded || readAll(file) != before) std::abort();  // a failed flush changed the file
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = saveFolder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    platform::SharedObject::setSaveDirectory(folder);
    std::ofstream(folder / platform::SharedObject::fileNameFor("fuzz", ""), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::optional<std::string> first = flushedBytes();
    platform::SharedObject::closeAll();
    if (first) {
        const std::optional<std::string> second = flushedBytes();
        if (first != second) std::abort();  // a save that does not read back as it was written
    }
    platform::SharedObject::closeAll();
    return 0;
}
