#pragma once
// The desktop window: shows the renderer's image of the stage, scaled by SDL's renderer (the GPU
// where there is one, linear filtering) into a resizable window, letterboxed; F11 toggles full
// screen. Mouse, touch, keys and focus go to an InputSink in stage terms.

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "render/input_sink.h"
#include "render/letterbox.h"
#include "render/touch_ids.h"

namespace render {

struct WindowSettings {
    std::string title = "Marksman";
    int width = 960;
    int height = 640;
    int imageWidth = 960;   // the renderer's image
    int imageHeight = 640;
    double stageWidth = 480;
    double stageHeight = 320;
};

// SDL falls back to its offscreen or dummy video driver when there is no display: the game
// would run invisibly until killed. Those drivers are taken only when SDL_VIDEODRIVER (a name
// or a comma-separated list, `requested`, may be null) names them.
bool isUsableVideoDriver(std::string_view driver, const char* requested);

class Window {
public:
    // Checks that SDL finds a display, before anything slow happens; false with "no display;
    // use --headless" when it does not.
    static bool checkDisplay(std::string& error);
    // Null with a message when SDL has no display or cannot make the window.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Waits up to `timeoutMilliseconds` for the first event, then hands every pending event to
    // the sink. False once the window was closed.
    bool handleEvents(InputSink& sink, int timeoutMilliseconds);
    // Uploads a new image (premultiplied 0xAARRGGBB rows, as the renderer makes them) and shows it.
    void present(const unsigned char* pixels, int stride);
    void toggleFullScreen();

private:
    Window(const WindowSettings& settings, SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture);
    // Returns false on quit.
    bool handleEvent(const SDL_Event& event, InputSink& sink);
    void redraw();
    Letterbox letterbox() const;
    // A position in window points as a stage point.
    StagePoint toStage(double windowX, double windowY) const;
    StagePoint fingerToStage(float normalizedX, float normalizedY) const;

    WindowSettings settings_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    TouchIds touches_;
    bool focused_ = true;
};

}  // namespace render
