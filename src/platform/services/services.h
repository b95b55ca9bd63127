#pragma once
// The platform services in one place for main(): saves, device profile, sound output and links.
//
//   platform::startServices({saveDir, device, contentDir / "sounds", windowMode});
//   each frame, after Timer::runDue():  platform::updateServices();
//   window focus / input script:        NativeApplication::nativeApplication()->activate() / deactivate()
//   at exit:                            platform::stopServices();

#include <filesystem>
#include <string>

namespace platform {

struct ServicesSetup {
    std::filesystem::path saveDirectory;   // empty: SharedObject::defaultSaveDirectory()
    std::string device;                    // empty: Capabilities::kDefaultDevice
    std::filesystem::path soundDirectory;  // empty: "content/sounds"
    // Window mode: SDL2_mixer output (every sound synthesised now) and links opened on the
    // desktop. Headless: the sound recorder and links only traced.
    bool window = false;
};

// An unknown device name throws ArgumentError before anything changes.
void startServices(const ServicesSetup& setup);
// Once per frame, after the timers: ends finished sounds and dispatches their soundComplete.
void updateServices();
// Writes stores with unsaved changes and closes the audio device.
void stopServices();

}  // namespace platform
