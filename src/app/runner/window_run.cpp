#include "app/runner/window_run.h"

#include <chrono>
#include <cmath>
#include <ostream>

#include "app/runner/session.h"
#include "app/runner/stage_input.h"
#include "platform/services/navigate_to_url.h"
#include "platform/sound/sound_mixer.h"
#include "render/renderer.h"
#include "render/window.h"

namespace app {
namespace {

// After a stall longer than this the frame clock starts afresh instead of running the missed
// frames back to back.
constexpr double kMaxLagMilliseconds = 250;

std::uint64_t timeSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Written to `errors` and shown in the box.
int reportFailure(const std::string& message, std::ostream& errors, const FailureBox& showBox) {
    errors << "marksman: " << message << "\n";
    showBox(render::WindowSettings{}.title, failureBoxText(message));
    return 1;
}

}  // namespace

int failWindowStart(const std::string& message, std::ostream& errors, const FailureBox& showBox) {
    std::string noDisplay;
    if (!render::Window::checkDisplay(noDisplay)) {
        errors << "marksman: " << message << "\n";
        return 1;
    }
    return reportFailure(message, errors, showBox);
}

int runWindow(const Options& options, std::ostream& errors, const FailureBox& showBox) {
    Session session;
    std::string error;
    if (!render::Window::checkDisplay(error)) {
        errors << "marksman: " << error << "\n";
        return 1;
    }
    render::WindowSettings settings;
    // From here on a display is there: a failure is shown in a box as well as written.
    const auto fail = [&](const std::string& message) { return reportFailure(message, errors, showBox); };
    if (!startSession(options, platform::Clock::Mode::Real, options.seed.value_or(timeSeed()), session, error))
        return fail(error);
    render::Renderer renderer(options.renderScale, session.stage->stageWidth(), session.stage->stageHeight());
    settings.imageWidth = renderer.width();
    settings.imageHeight = renderer.height();
    settings.stageWidth = session.stage->stageWidth();
    settings.stageHeight = session.stage->stageHeight();
    auto window = render::Window::open(settings, error);
    if (!window) {
        finishSession();
        return fail(error);
    }
    // Without an audio device the game runs silent (the mixer says so itself).
    platform::SoundMixer::useSdlMixer();
    platform::setLinkMode(platform::LinkMode::Desktop);
    StageInput input(*session.stage);
    platform::Clock& clock = platform::Clock::instance();
    double nextFrame = clock.now();
    while (true) {
        const double wait = nextFrame - clock.now();
        if (!window->handleEvents(input, wait > 0 ? static_cast<int>(std::ceil(wait)) : 0)) break;
        const double now = clock.now();
        if (now < nextFrame) continue;
        runFrame(*session.stage);
        if (contentFailedDuringRun(error)) {
            const int code = fail(error);
            window.reset();
            finishSession();
            return code;
        }
        renderer.render(*session.stage);
        window->present(renderer.pixels(), renderer.stride());
        nextFrame += session.stage->frameInterval();
        if (now - nextFrame > kMaxLagMilliseconds) nextFrame = now + session.stage->frameInterval();
    }
    window.reset();
    finishSession();
    return 0;
}

}  // namespace app
