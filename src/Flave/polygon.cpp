/*
 * Redraws a filled shape from the live positions of its corner particles on every ENTER_FRAME.
 * Both redraw and drawSel set up line and fill, let outline trace the corners, then close the path
 * back to the first one. When outline meets a corner without a parent, it asks the owning world to
 * remove the polygon and the drawing stops there.
 */
#include "Flave/polygon.h"

#include "Flave/Util/input.h"
#include "Flave/flave_world.h"
#include "platform/events/event.h"
#include "platform/input/mouse_event.h"

namespace Flave {

Polygon::Polygon(std::vector<platform::Ref<Particle>> corners, std::uint32_t fillColor, double alpha)
    : spots(std::move(corners)), color(fillColor) {
    setAlpha(alpha);
    addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &Polygon::loop));
    addEventListener(platform::MouseEvent::MOUSE_OVER, platform::listener(this, &Polygon::over));
    addEventListener(platform::MouseEvent::MOUSE_OUT, platform::listener(this, &Polygon::out));
    addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Polygon::click));
}

void Polygon::loop() { redraw(); }

bool Polygon::outline() {
    graphics().moveTo(spots.front()->X, spots.front()->Y);
    // The copy keeps the corners alive during the walk even if the removal changes spots.
    for (const auto& spot : std::vector<platform::Ref<Particle>>(spots)) {
        if (!spot->callBack()) {
            if (auto* owner = dynamic_cast<FlaveWorld*>(parentPointer())) owner->removePoly(platform::Ref<Polygon>(this));
            return false;
        }
        graphics().lineTo(spot->X, spot->Y);
    }
    return true;
}

void Polygon::redraw() {
    // outline reads spots.front(), so an empty list must never get past this check.
    if (spots.size() < 2) return;
    graphics().clear();
    graphics().lineStyle(0, 0x000000, 1);
    graphics().beginFill(color, 1);
    // After a failed outline spots may already be empty, so front() must not be read again.
    if (!outline()) return;
    graphics().lineTo(spots.front()->X, spots.front()->Y);
    graphics().endFill();
}

// Does not clear first, so it paints over the shape; the next redraw wipes it.
void Polygon::drawSel() {
    if (spots.size() < 2) return;
    graphics().lineStyle(0, 0x000000, 1);
    graphics().beginFill(Util::Input::isKeyHeld(17) ? 0xFF0000 : 0xFFFF00, 0.75);
    if (!outline()) return;
    graphics().lineTo(spots.front()->X, spots.front()->Y);
    graphics().endFill();
}

void Polygon::clearGarbage() {
    spots.clear();
    removeEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &Polygon::loop));
}

// Colour 255 and corners with handlers a and b give "|n,255,a,b".
std::string Polygon::genString() const {
    std::string text = "|n," + platform::numberToString(color) + ",";
    for (std::size_t i = 0; i < spots.size(); ++i) {
        if (i > 0) text += ",";
        text += spots[i]->getProperty("_handler").toString();
    }
    return text;
}

}  // namespace Flave
