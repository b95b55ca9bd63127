/*
 * Registers the light and the four buttons under their symbol names and gives them the frame
 * scripts that halt their timelines.
 */
#include "Tamsel2CS6_fla/race_widgets.h"

#include "platform/class_registry.h"

namespace Tamsel2CS6_fla {

namespace {
const platform::RegisterClass<svetofor_976> registerLight("Tamsel2CS6_fla::svetofor_976");
const platform::RegisterClass<gasRaceButNew_762> registerGas("Tamsel2CS6_fla::gasRaceButNew_762");
const platform::RegisterClass<breakRaceButNew_763> registerBrake("Tamsel2CS6_fla::breakRaceButNew_763");
const platform::RegisterClass<leftRaceButNew_931> registerLeft("Tamsel2CS6_fla::leftRaceButNew_931");
const platform::RegisterClass<rightRaceButNew_932> registerRight("Tamsel2CS6_fla::rightRaceButNew_932");
}  // namespace

svetofor_976::svetofor_976() {
    // Script indexes count from 0, so 0 and 12 are frames 1 and 13.
    addFrameScript({{0, [this] { stop(); }}, {12, [this] { stop(); }}});
}

// Serves all four buttons, which declare no constructor of their own.
RaceButtonPicture::RaceButtonPicture() {
    addFrameScript(0, [this] { stop(); });
}

}  // namespace Tamsel2CS6_fla
