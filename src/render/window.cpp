/*
 * Connects SDL with the renderer. An image comes in through present(), goes into one streaming
 * texture and is drawn letterboxed, while SDL events go out to an InputSink as stage positions and
 * key codes. Drawing and pointer conversion both use letterbox(), so a click maps to the stage
 * point drawn under it. open() takes one reference on SDL's video and event subsystems, which the
 * destructor gives back. The texture keeps the last image, so the window can be repainted without
 * the renderer.
 */
#include "render/window.h"

#include "render/key_codes.h"

namespace render {

namespace {
constexpr const char* kNoDisplay = "no display; use --headless";

// Initialises SDL's video; false (and video shut again) without a usable display.
bool initVideo(std::string& error) {
    // SDL counts these initialisations, so each success needs one SDL_QuitSubSystem() with the
    // same flags.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // A successful start is not enough, since SDL's dummy driver also starts without a display. A
    // null driver name becomes an empty one and is refused.
    if (!isUsableVideoDriver(driver ? driver : "", SDL_getenv("SDL_VIDEODRIVER"))) {
        error = kNoDisplay;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}
}  // namespace

// Trace: driver "dummy" with the request "x11,dummy" first compares "x11", cuts the list to
// "dummy" and then matches. With a null request the loop does not run and the answer is false.
// Names are compared exactly, so a space after the comma prevents a match.
bool isUsableVideoDriver(std::string_view driver, const char* requested) {
    if (driver.empty()) return false;
    if (driver != "offscreen" && driver != "dummy") return true;
    std::string_view list = requested ? requested : "";
    while (!list.empty()) {
        const auto comma = list.find(',');
        // Without a comma, find() gives npos and substr(0, npos) takes the whole rest, so the last
        // name is compared too.
        if (list.substr(0, comma) == driver) return true;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}

bool Window::checkDisplay(std::string& error) {
    // initVideo() has already shut video again when it fails, so only a success is undone here.
    if (!initVideo(error)) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return true;
}

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
    // Touch and mouse stay apart: each finger is reported once, as a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL applies this hint when a texture is created, so it must be set before
    // SDL_CreateTexture().
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!initVideo(error)) return nullptr;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                        settings.imageWidth, settings.imageHeight)
                                    : nullptr;
    // A null texture stands for either failure, no renderer or no texture. The message is copied
    // before the clean-up, because later SDL calls may replace it.
    if (!texture) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL blends textures that have an alpha channel by default, which would multiply the
    // premultiplied colours by alpha a second time. Here the pixels replace the background as they
    // are.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return std::unique_ptr<Window>(new Window(settings, window, renderer, texture));
}

Window::Window(const WindowSettings& settings, SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
    : settings_(settings), window_(window), renderer_(renderer), texture_(texture) {}

// The order matters: a texture belongs to its renderer and the renderer to its window, so each
// goes before its owner, and the subsystem reference from initVideo() goes last.
Window::~Window() {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Letterbox Window::letterbox() const {
    int outputWidth = 0, outputHeight = 0;
    // Measured afresh on each call, so a resize or a switch to full screen leaves no stale box
    // behind.
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    return fitLetterbox(outputWidth, outputHeight, settings_.imageWidth, settings_.imageHeight);
}

StagePoint Window::toStage(double windowX, double windowY) const {
    // Window points and output pixels differ on high-density screens.
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // Example: a window 960 points wide with 1920 output pixels gives sx = 2, so x = 100 becomes
    // pixel 200. A window size of 0 gives a ratio of 1 instead of a division by zero.
    const double sx = windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1;
    const double sy = windowHeight > 0 ? static_cast<double>(outputHeight) / windowHeight : 1;
    return outputToStage(letterbox(), windowX * sx, windowY * sy, settings_.stageWidth, settings_.stageHeight);
}

// SDL gives finger positions as fractions of the window, so the output size alone turns them into
// pixels: 0.5 of 1920 is 960.
StagePoint Window::fingerToStage(float normalizedX, float normalizedY) const {
    int outputWidth = 1, outputHeight = 1;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    return outputToStage(letterbox(), normalizedX * outputWidth, normalizedY * outputHeight, settings_.stageWidth,
                         settings_.stageHeight);
}

bool Window::handleEvents(InputSink& sink, int timeoutMilliseconds) {
    SDL_Event event;
    // A negative timeout becomes 0, because SDL takes -1 as a wait without limit. Running out of
    // time is not a close, hence true.
    if (!SDL_WaitEventTimeout(&event, timeoutMilliseconds > 0 ? timeoutMilliseconds : 0)) return true;
    if (!handleEvent(event, sink)) return false;
    while (SDL_PollEvent(&event))
        if (!handleEvent(event, sink)) return false;
    return true;
}

bool Window::handleEvent(const SDL_Event& event, InputSink& sink) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // focused_ starts true and filters repeats, so the sink gets activate() only after a
            // deactivate().
            if (!focused_) sink.activate();
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (focused_) sink.deactivate();
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            sink.pointerLeave();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            redraw();
            break;
        default:
            break;
        }
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
            // A held key sends repeats, which would flip the mode back and forth. The sink sees
            // neither the press nor the release of F11.
            if (!event.key.repeat) toggleFullScreen();
            return true;
        }
        // A negative code means the key has no counterpart and is dropped. Repeats of other keys
        // are passed on as further keyDown() calls.
        if (const int code = runtimeKeyCode(event.key.keysym.sym); code >= 0) sink.keyDown(code);
        return true;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_F11) return true;
        if (const int code = runtimeKeyCode(event.key.keysym.sym); code >= 0) sink.keyUp(code);
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
        // The flag pairs downs with ups: a second down before the up is ignored, and an up without
        // a recorded down is not reported.
        if (!touches_.mouseDown()) {
            touches_.pressMouse();
            const StagePoint p = toStage(event.button.x, event.button.y);
            sink.pointerDown(p.x, p.y, TouchIds::kMouse);
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
        if (touches_.mouseDown()) {
            touches_.releaseMouse();
            const StagePoint p = toStage(event.button.x, event.button.y);
            sink.pointerUp(p.x, p.y, TouchIds::kMouse);
        }
        return true;
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        const StagePoint p = toStage(event.motion.x, event.motion.y);
        // Moves are reported whether or not the button is down.
        sink.pointerMove(p.x, p.y, TouchIds::kMouse);
        return true;
    }
    case SDL_FINGERDOWN: {
        const int id = touches_.press(event.tfinger.fingerId);
        const StagePoint p = fingerToStage(event.tfinger.x, event.tfinger.y);
        sink.pointerDown(p.x, p.y, id);
        return true;
    }
    case SDL_FINGERMOTION:
        if (const auto id = touches_.find(event.tfinger.fingerId)) {
            const StagePoint p = fingerToStage(event.tfinger.x, event.tfinger.y);
            sink.pointerMove(p.x, p.y, *id);
        }
        return true;
    case SDL_FINGERUP:
        // release() frees the id but still returns it, so the sink hears the up under the id it
        // got with the down.
        if (const auto id = touches_.release(event.tfinger.fingerId)) {
            const StagePoint p = fingerToStage(event.tfinger.x, event.tfinger.y);
            sink.pointerUp(p.x, p.y, *id);
        }
        return true;
    default:
        return true;
    }
}

void Window::present(const unsigned char* pixels, int stride) {
    SDL_UpdateTexture(texture_, nullptr, pixels, stride);
    redraw();
}

void Window::redraw() {
    // Clearing to black paints the bars beside the image, and SDL does not promise that the
    // previous frame survives a present.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Letterbox box = letterbox();
    const SDL_Rect target{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void Window::toggleFullScreen() {
    // Desktop full screen keeps the display's own resolution; the image is refitted when SDL
    // reports the new size.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace render
