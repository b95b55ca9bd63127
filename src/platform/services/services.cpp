/*
 * Brings the services up and down around the main loop. The chosen device and directories are
 * stored first; the window flag then selects desktop links with SDL sound, or traced links with
 * the recorder. Sound completion depends on the update being called regularly.
 */
#include "platform/services/services.h"

#include "platform/core/errors.h"
#include "platform/saves/shared_object.h"
#include "platform/services/capabilities.h"
#include "platform/services/navigate_to_url.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"

namespace platform {

void startServices(const ServicesSetup& setup) {
    const std::string device = setup.device.empty() ? Capabilities::kDefaultDevice : setup.device;
    if (!Capabilities::findDevice(device)) throw ArgumentError("unknown device \"" + device + "\"");
    Capabilities::selectDevice(device);
    SharedObject::setSaveDirectory(setup.saveDirectory.empty() ? SharedObject::defaultSaveDirectory() : setup.saveDirectory);
    // Setting the directory also empties the library's cache, so it has to come before
    // synthesiseAll() fills that cache.
    SoundLibrary::instance().setDirectory(setup.soundDirectory.empty() ? std::filesystem::path("content/sounds") : setup.soundDirectory);
    if (setup.window) {
        setLinkMode(LinkMode::Desktop);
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
