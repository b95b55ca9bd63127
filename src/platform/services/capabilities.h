#pragma once
// Capabilities: the emulated device. A profile (chosen with --device NAME) gives the screen
// resolution in pixels and the operating-system string the game reads its model from.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DeviceProfile {
    std::string name;
    int screenResolutionX = 0;
    int screenResolutionY = 0;
    std::string os;
};

class Capabilities {
public:
    static int screenResolutionX();
    static int screenResolutionY();
    static const std::string& os();

    // Selects a device by name ("iphone" is "iphone4"); false, and no change, for an unknown one.
    static bool selectDevice(std::string_view name);
    static const DeviceProfile& device();
    // The profile of a name (aliases included), if there is one.
    static std::optional<DeviceProfile> findDevice(std::string_view name);
    // Names accepted by selectDevice, for the help text.
    static std::vector<std::string> deviceNames();
    static constexpr const char* kDefaultDevice = "iphone4";
};

}  // namespace platform
