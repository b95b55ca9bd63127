/*
 * Looks device names up in a fixed table and keeps one selected profile for the whole process,
 * which the getters read. Selecting copies a table row into that shared profile, so references
 * from device() and os() stay valid but show the new values afterwards.
 */
#include "platform/services/capabilities.h"

#include <array>

namespace platform {

namespace {

struct NamedProfile {
    const char* name;
    const char* profile;  // the profile it is, for aliases
    int x;
    int y;
    const char* os;
};

// The size must match the rows: a larger one would leave entries whose null name findDevice()
// compares.
constexpr std::array<NamedProfile, 6> kProfiles{{
    {"iphone", "iphone4", 640, 960, "iPhone OS 6.1 iPhone3,1"},
    {"iphone3gs", "iphone3gs", 320, 480, "iPhone OS 6.1 iPhone2,1"},
    {"iphone4", "iphone4", 640, 960, "iPhone OS 6.1 iPhone3,1"},
    {"iphone5", "iphone5", 640, 1136, "iPhone OS 6.1 iPhone5,1"},
    {"ipad", "ipad", 768, 1024, "iPhone OS 6.1 iPad2,1"},
    {"ipad3", "ipad3", 1536, 2048, "iPhone OS 6.1 iPad3,1"},
}};

DeviceProfile& current() {
    // Built on first use, so the getters work before a device is selected. The dereference needs
    // kDefaultDevice to be a name in kProfiles.
    static DeviceProfile profile = *Capabilities::findDevice(Capabilities::kDefaultDevice);
    return profile;
}

}  // namespace

std::optional<DeviceProfile> Capabilities::findDevice(std::string_view name) {
    for (const NamedProfile& p : kProfiles) {
        // The result carries the profile's name, not the one asked for: "iphone" gives a profile
        // named "iphone4".
        if (name == p.name) return DeviceProfile{p.profile, p.x, p.y, p.os};
    }
    return std::nullopt;
}

bool Capabilities::selectDevice(std::string_view name) {
    std::optional<DeviceProfile> profile = findDevice(name);
    if (!profile) return false;
    current() = *profile;
    return true;
}

const DeviceProfile& Capabilities::device() { return current(); }
int Capabilities::screenResolutionX() { return current().screenResolutionX; }
int Capabilities::screenResolutionY() { return current().screenResolutionY; }
const std::string& Capabilities::os() { return current().os; }

std::vector<std::string> Capabilities::deviceNames() {
    std::vector<std::string> names;
    for (const NamedProfile& p : kProfiles) names.emplace_back(p.name);
    return names;
}

}  // namespace platform
