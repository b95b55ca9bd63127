/*
 * Starts, ticks and stops the platform's shared services. Startup settles the device and the
 * directories before it picks the sound output, and the window flag decides both the link mode and
 * the kind of output. A frame update goes to the mixer alone, and stopping flushes the saves
 * before the mixer shuts down.
 */
#include "platform/services.h"

#include "platform/capabilities.h"
#include "platform/errors.h"
#include "platform/navigate_to_url.h"
#include "platform/shared_object.h"
#include "platform/sound_asset.h"
#include "platform/sound_mixer.h"

namespace platform {

void startServices(const ServicesSetup& setup) {
    const std::string device = setup.device.empty() ? Capabilities::kDefaultDevice : setup.device;
    if (!Capabilities::findDevice(device)) throw ArgumentError("unknown device \"" + device + "\"");
    Capabilities::selectDevice(device);
    SharedObject::setSaveDirectory(setup.saveDirectory.empty() ? SharedObject::defaultSaveDirectory() : setup.saveDirectory);
    SoundLibrary::instance().setDirectory(setup.soundDirectory.empty() ? std::filesystem::path("content/sounds") : setup.soundDirectory);
    if (setup.window) {
        setLinkMode(LinkMode::Desktop);
        // Synthesis is skipped when useSdlMixer() returns false.
        if (SoundMixer::useSdlMixer()) SoundLibrary::instance().synthesiseAll();
    } else {
        setLinkMode(LinkMode::Trace);
        SoundMixer::useRecorder();
    }
}

void updateServices() { SoundMixer::update(); }

void stopServices() {
    SharedObject::flushAll();
    SoundMixer::shutdown();
}

}  // namespace platform
