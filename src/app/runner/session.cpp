#include "app/runner/session.h"

#include <filesystem>
#include <new>

#include "app/runner/notice_room.h"

#include "content/content.h"
#include "game/main.h"
#include "platform/core/class_registry.h"
#include "platform/core/errors.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "platform/display/player_notice.h"
#include "platform/display/symbol.h"
#include "platform/display/text_field.h"
#include "platform/saves/save_folder_lock.h"
#include "platform/saves/save_report.h"
#include "platform/saves/shared_object.h"
#include "platform/services/capabilities.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "render/text_painter.h"

namespace app {

std::string sceneName(const Options& options) {
    if (!options.scene.empty()) return options.scene;
    if (platform::ClassRegistry::instance().has("Main") || platform::SymbolLibrary::instance().has("Main"))
        return "Main";
    return "Demo";
}

namespace {
// "Level12" gives 12; anything else 0.
int levelNumber(const std::string& name) {
    if (name.size() < 6 || name.size() > 7 || name.compare(0, 5, "Level") != 0) return 0;
    int n = 0;
    for (char c : name.substr(5)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}
}  // namespace

bool startSession(const Options& options, platform::Clock::Mode clockMode, std::uint64_t seed, Session& session,
                  std::string& error) {
    platform::Clock::instance().setMode(clockMode);
    platform::math::seedRandom(seed);
    // Text is measured as the renderer draws it, drawn or not.
    platform::TextField::setTextMeasure(render::measureTextField);
    if (!options.device.empty()) platform::Capabilities::selectDevice(options.device);
    // What saving cannot do is shown to the player on the stage; a new run shows none of an
    // earlier run's.
    platform::PlayerNotice::discardWaiting();
    platform::PlayerNotice::setPlaces(noticePlaces());
    platform::setSaveReportSink(platform::PlayerNotice::post);
    platform::SharedObject::setSaveDirectory(options.saveDir.empty() ? platform::SharedObject::defaultSaveDirectory()
                                                                      : std::filesystem::path(options.saveDir));
    // Held for the rest of the process: a second copy on the same folder is refused.
    static platform::SaveFolderLock saveFolderLock;
    const auto taken = saveFolderLock.take(platform::SharedObject::saveDirectory(), error);
    if (!taken) return false;
    platform::SharedObject::followLock(taken);
    // Without a home the saves go to a folder beside wherever the game was started: the player
    // is told where, or the progress would seem lost when the game starts elsewhere.
    if (const auto& folder = platform::SharedObject::saveDirectory();
        taken.found == platform::SaveFolderLock::Found::Locked && options.saveDir.empty() && folder.is_relative()) {
        std::error_code ignored;
        platform::reportToPlayer("Progress is saved in " + std::filesystem::absolute(folder, ignored).string() + " (" +
                                 platform::SharedObject::whyNoHomeFolder() + ")");
    }
    platform::SoundLibrary::instance().setDirectory(std::filesystem::path(options.contentDir) / "sounds");
    std::string contentError;
    if (!content::loadPackage(options.contentDir, contentError, content::LoadMode::OnDemand)) {
        error = "bad content: " + contentError;
        return false;
    }
    session.stage = platform::make<platform::Stage>(480, 320);
    const std::string name = sceneName(options);
    if (!content::loadSymbolTree(name, contentError)) {
        error = "bad content: " + contentError;
        return false;
    }
    if (!platform::SymbolLibrary::instance().has(name) && !platform::ClassRegistry::instance().has(name)) {
        error = "no symbol or class named '" + name + "' (content: " + options.contentDir + ")";
        return false;
    }
    // A level is tried under the shell, so its commands reach their handlers.
    const int level = levelNumber(options.scene);
    const bool underShell = level > 0 && platform::ClassRegistry::instance().has("Main");
    // What code needs of the scenes about to be made is checked first: without it a scene would
    // start without its art, its fault contained and the run ending as a success.
    for (const std::string& made : underShell ? std::vector<std::string>{"Main", name} : std::vector<std::string>{name}) {
        if (!content::loadSymbolTree(made, contentError) || !content::checkSceneNeeds(made, contentError)) {
            error = "bad content: " + contentError;
            return false;
        }
    }
    try {
        session.scene = platform::createSymbol(underShell ? "Main" : name, session.stage.get());
        if (!session.scene) {
            error = "cannot create the scene '" + name + "'";
            return false;
        }
        session.stage->addChild(session.scene);
        if (underShell) platform::as<game::Main>(session.scene)->startAtLevel(level);
    } catch (const std::bad_alloc&) {
        throw;  // said as what it is by the application
    } catch (const std::exception& failure) {
        if (contentFailedDuringRun(error)) return false;
        error = "cannot create the scene '" + name + "': " + failure.what();
        return false;
    }
    // A handler run while the scene was made (added to the stage) may have met content that fails.
    return !contentFailedDuringRun(error);
}

bool contentFailedDuringRun(std::string& error) {
    const std::string failure = content::failureWhenNeeded();
    if (failure.empty()) return false;
    error = "bad content: " + failure;
    return true;
}

void runFrame(platform::Stage& stage) {
    stage.runFrame();
    // Last, so a notice to the player is drawn above whatever the frame put on the stage.
    platform::runContained("player notice", [&stage] { platform::PlayerNotice::updateOn(stage); });
    // Channels that finished during the frame end and send soundComplete.
    platform::runContained("sound update", [] { platform::SoundMixer::update(); });
}

void finishSession() {
    platform::SharedObject::flushAll();
    platform::SoundMixer::shutdown();
}

}  // namespace app
