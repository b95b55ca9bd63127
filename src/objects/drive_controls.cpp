/*
 * Merges held keys and the level's touch flags into one DriveInput, then shows that input on the
 * button art.
 */
#include "objects/drive_controls.h"

#include "misc/input.h"

namespace objects {

namespace {
// Levels without a given button leave its clip null, and the call then does nothing.
void showFrame(const platform::Ref<platform::MovieClip>& clip, int frame) {
    if (clip) clip->gotoAndStop(frame);
}
}  // namespace

bool anyKeyDown(std::initializer_list<std::string_view> names) {
    return !misc::Input::keysDown.empty() && misc::Input::kd(names);
}

DriveInput readDriveInput(const DrivingHost& level) {
    DriveInput in;
    // Read first because gas depends on it: with space and W both held, gas is false, and a touch
    // on the gas button is dropped likewise. Brake and steering ignore the handbrake.
    in.handbrake = anyKeyDown({" "});
    in.gas = (anyKeyDown({"W", "UP"}) || level.BOOL_BUTT_GAS) && !in.handbrake;
    in.brake = anyKeyDown({"S", "DOWN"}) || level.BOOL_BUTT_BREAK;
    in.left = anyKeyDown({"A", "LEFT"}) || level.BOOL_BUTT_LEFT;
    in.right = anyKeyDown({"D", "RIGHT"}) || level.BOOL_BUTT_RIGHT;
    return in;
}

void showDriveButtons(DrivingHost& level, const DriveInput& in) {
    if (in.gas) {
        showFrame(level.buttonForGasImg, 2);
    } else if (in.brake) {
        showFrame(level.buttonForBreakImg, 2);
    } else {
        // Both go back to frame 1 only once neither gas nor brake is held.
        showFrame(level.buttonForGasImg, 1);
        showFrame(level.buttonForBreakImg, 1);
    }
    if (in.left) {
        showFrame(level.buttonForLeftImg, 2);
    } else if (in.right) {
        showFrame(level.buttonForRightImg, 2);
    } else {
        showFrame(level.buttonForLeftImg, 1);
        showFrame(level.buttonForRightImg, 1);
    }
}

}  // namespace objects
