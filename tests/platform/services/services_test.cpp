/*
 * Starts and stops the services as a whole and reads the outcome back through the process-wide
 * state of capabilities, saves, sound and links, part of which outlives a stop.
 */
#include "platform/services/services.h"

#include <gtest/gtest.h>

#include "platform/saves/shared_object.h"
#include "platform/services/capabilities.h"
#include "platform/services/navigate_to_url.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "temp_directory.h"

using namespace platform;
using services_test::TempDirectory;

namespace {

TEST(Services, HeadlessStartChoosesDeviceSavesAndRecorderAndStopKeepsUnsavedValues) {
    TempDirectory saves;
    startServices({saves.path(), "ipad3", "tests/no-sounds", false});
    EXPECT_EQ(Capabilities::screenResolutionX(), 1536);
    EXPECT_EQ(SharedObject::saveDirectory(), saves.path());
    EXPECT_EQ(SoundLibrary::instance().directory(), "tests/no-sounds");
    EXPECT_NE(SoundMixer::recorder(), nullptr);
    EXPECT_EQ(linkMode(), LinkMode::Trace);

    // Not flushed here, so only stopServices can bring the value to disk; closeAll then drops the
    // live store and getLocal has to read the file.
    SharedObject::getLocal("options")->data().set("pellowScope", Value(true));
    stopServices();
    SharedObject::closeAll();
    EXPECT_TRUE(SharedObject::getLocal("options")->data()["pellowScope"].toBoolean());

    // An unknown device must be refused before any setting is applied, so the width is still the
    // one ipad3 gave.
    EXPECT_THROW(startServices({saves.path(), "walkman", "", false}), ArgumentError);
    EXPECT_EQ(Capabilities::screenResolutionX(), 1536) << "nothing changed";
    startServices({saves.path(), "", "", false});
    EXPECT_EQ(Capabilities::device().name, Capabilities::kDefaultDevice);
    EXPECT_EQ(SoundLibrary::instance().directory(), "content/sounds");
    SharedObject::closeAll();
}

}  // namespace
