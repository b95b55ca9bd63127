// Opening and writing a wide save store: a file of many keys is read at every start, so loading
// and flushing must stay linear in its size. Goal: 80,000 keys load and save well under a second.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/core/trace.h"
#include "platform/saves/shared_object.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// A save folder of its own, removed at the end.
class SaveFolder {
public:
    SaveFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "marksman-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        SharedObject::setSaveDirectory(path_);
    }
    ~SaveFolder() {
        SharedObject::closeAll();
        std::error_code error;
        fs::remove_all(path_, error);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

private:
    fs::path path_;
};

// A store of `keys` keys of the kinds a save holds (ints, numbers, strings, Booleans), written.
void writeWideStore(std::int64_t keys) {
    auto store = SharedObject::getLocal("wide");
    // Appended directly: each key is new, and a set() per key would search all the others.
    auto& entries = store->dataObject()->ensureDynamicProperties().entries;
    for (std::int64_t i = 0; i < keys; ++i) {
        std::string key = "_key" + std::to_string(i);
        switch (i % 4) {
        case 0: entries.emplace_back(std::move(key), Value(static_cast<std::int32_t>(i))); break;
        case 1: entries.emplace_back(std::move(key), Value(static_cast<double>(i) + 0.5)); break;
        case 2: entries.emplace_back(std::move(key), Value("level" + std::to_string(i))); break;
        default: entries.emplace_back(std::move(key), Value(i % 8 == 3)); break;
        }
    }
    if (store->flush() != SharedObject::FLUSHED) throw std::runtime_error("the wide store was not written");
    SharedObject::closeAll();
}

// One start: open the store from its file, then write it back.
void BM_WideStoreLoadAndSave(benchmark::State& state) {
    setTraceSink([](std::string_view) {});
    SaveFolder folder;
    writeWideStore(state.range(0));
    for (auto _ : state) {
        auto store = SharedObject::getLocal("wide");
        benchmark::DoNotOptimize(store->dataObject()->size());
        if (store->flush() != SharedObject::FLUSHED) state.SkipWithError("flush failed");
        SharedObject::closeAll();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WideStoreLoadAndSave)->Arg(40'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

// Loading alone.
void BM_WideStoreLoad(benchmark::State& state) {
    setTraceSink([](std::string_view) {});
    SaveFolder folder;
    writeWideStore(state.range(0));
    for (auto _ : state) {
        auto store = SharedObject::getLocal("wide");
        benchmark::DoNotOptimize(store->dataObject()->size());
        SharedObject::closeAll();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WideStoreLoad)->Arg(40'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

}  // namespace
