/*
 * Turns library artwork into objects the scenes can work with: placed circle markers become
 * deflectors, and the stored curtain image becomes a bitmap that can be changed without touching
 * the library.
 */
#include "panels/verlet_props.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/display/symbol.h"

namespace panels {

namespace {

const platform::RegisterClass<prishepka> registerPrishepka("prishepka");
const platform::RegisterClass<circDef> registerCircDef("circDef");
const platform::RegisterClass<ObstacleLev1> registerObstacle("ObstacleLev1");

const content::RegisterRequirement obstacleMarkers({
    .symbol = "ObstacleLev1",
    .instances = {"circ1", "circ2", "circ3", "circ4"},
    .labels = {},
    .minimumFrames = 0,
    .declaredBy = "ObstacleLev1"});
const content::RegisterRequirement pegSymbol({.symbol = "prishepka", .instances = {}, .labels = {}, .minimumFrames = 0, .declaredBy = "Curtains"});
const content::RegisterRequirement markerSymbol({.symbol = "circDef", .instances = {}, .labels = {}, .minimumFrames = 0, .declaredBy = "ObstacleLev1"});

platform::Ref<platform::BitmapData> libraryImage() { return platform::BitmapLibrary::instance().find("curtainText"); }

// Each side is settled separately, with 0 meaning the library image's size or, without an image,
// the constant: (300, 0) then gives 300 x 552.
int sideOf(int requested, bool width) {
    if (requested != 0) return requested;
    auto image = libraryImage();
    if (!image) return width ? curtainText::kWidth : curtainText::kHeight;
    return width ? image->width() : image->height();
}

}  // namespace

ObstacleLev1::ObstacleLev1() {
    // Pointers to the fields let the loop fill them by number: circ3 reaches circleDeflector3
    // through index 2.
    platform::Ref<dust::twoD::CircleDeflector>* fields[4] = {&circleDeflector, &circleDeflector2, &circleDeflector3,
                                                             &circleDeflector4};
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "circ" + std::to_string(k);
        platform::Ref<platform::DisplayObject> marker = getChildByName(name);
        if (!marker) {
            platform::trace("ObstacleLev1", "the circle marker '" + name + "' is missing; its deflector is not built");
            continue;
        }
        // The marker is centred on its origin, so half its width is the radius: a width of 40
        // gives 20.
        auto deflector = platform::make<dust::twoD::CircleDeflector>(marker->x(), marker->y(), marker->width() * 0.5);
        deflector->bounce = 0;
        *fields[k - 1] = deflector;
    }
}

curtainText::curtainText(int width, int height) : platform::BitmapData(sideOf(width, true), sideOf(height, false)) {
    // Only (0, 0) copies the texture, so the default arguments give a blank image even though they
    // have the texture's size.
    if (width != 0 || height != 0) return;
    if (auto image = libraryImage()) copyPixels(*image, image->rect(), platform::Point(0, 0));
}

}  // namespace panels
