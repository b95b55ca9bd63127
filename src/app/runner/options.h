#pragma once
// The command line of marksman. Arguments are untrusted: every value is checked and bounded, and
// a bad command line gives one clear message (the caller prints it and exits non-zero).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class RunMode { Window, Headless, ValidateContent, Help };

// --snapshot FRAME:FILE: the image of FRAME (after it ran) is written to FILE as PNG.
struct SnapshotRequest {
    int frame = 0;
    std::string file;
};

struct Options {
    RunMode mode = RunMode::Window;
    std::string contentDir;              // empty: found beside the program or where it is installed
    int frames = 0;                      // headless: how many frames to run
    std::optional<std::uint64_t> seed;   // absent: headless uses 0, the window a time seed
    std::string device;                  // empty: the default device profile
    std::string saveDir;                 // empty: the default save folder
    std::string inputFile;               // headless: the input script
    std::vector<SnapshotRequest> snapshots;
    std::string scene;                   // empty: the document class, or the demo without one
    double renderScale = 2.0;
    bool checkLayout = false;            // headless: the layout check after every frame
    std::string layoutRowsFile;          // with the check: where the played-only declared rows are listed
};

// Bounds of the values accepted on the command line.
inline constexpr int kMaxFrames = 1'000'000;
inline constexpr double kMinRenderScale = 0.25;
inline constexpr double kMaxRenderScale = 4.0;
inline constexpr std::size_t kMaxSnapshots = 1000;
inline constexpr std::size_t kMaxArgumentLength = 4096;

struct ParsedOptions {
    std::optional<Options> options;  // set on success
    std::string error;               // set on failure
};

// args excludes the program name.
ParsedOptions parseOptions(std::span<const std::string_view> args);
ParsedOptions parseOptions(int argc, const char* const* argv);

// The help text printed by --help and after an error.
std::string usage();

}  // namespace app
