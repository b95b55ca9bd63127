#pragma once
// Level 20 under the real shell: the room's chain driven through the level's own handlers and
// the phone panels' keys, shots aimed so that their point (the cross-hair shifted 73.5 right and
// 18.36 down) lands where a test wants it.

#include <string>

#include "levels/level20.h"
#include "mission_fixture.h"
#include "platform/input/mouse_event.h"

namespace levels::testing {

class Level20Test : public MissionTest {
protected:
    platform::Ref<Level20> load20() {
        auto level = load<Level20>(20, false);
        loader().addEventListener("level16Passed", platform::listener(log.get(), &CommandRecorder::record));
        return level;
    }
    static void click(void (Level20::*handler)(platform::Event&), Level20& level) {
        platform::MouseEvent e(platform::MouseEvent::CLICK);
        (level.*handler)(e);
    }
    // Types on the mobile phone's keys and presses Call.
    static void dialMobile(Level20& level, const std::string& number) {
        using Key = void (panels::cellphone::*)(platform::MouseEvent&);
        const Key keys[] = {&panels::cellphone::handleButton0, &panels::cellphone::handleButton1,
                            &panels::cellphone::handleButton2, &panels::cellphone::handleButton3,
                            &panels::cellphone::handleButton4, &panels::cellphone::handleButton5,
                            &panels::cellphone::handleButton6, &panels::cellphone::handleButton7,
                            &panels::cellphone::handleButton8, &panels::cellphone::handleButton9};
        platform::MouseEvent e(platform::MouseEvent::CLICK);
        for (char c : number) (level.cellphoneMC.get()->*keys[c - '0'])(e);
        level.cellphoneMC->handleButtonCall(e);
    }
    // Writes the number into the home phone's dial (as the turned wheel does) and presses Call.
    static void dialHome(Level20& level, const std::string& number) {
        level.phoneMC->phoneNumber->setText(number);
        platform::MouseEvent e(platform::MouseEvent::CLICK);
        level.phoneMC->handleButtonCall(e);
    }
    // Light off and curtain open (in either order), then the mobile call, up to the home-phone
    // button.
    void prepareRoom(Level20& level, bool lightFirst) {
        if (lightFirst) click(&Level20::onSwitchToggleClick, level);
        level._curtain->isOpen();
        frames(2);
        if (!lightFirst) click(&Level20::onSwitchToggleClick, level);
        frames(1);
        click(&Level20::handlePhone2, level);
        frames(28);
        dialMobile(level, level.phoneNumber);
        frames(24 * 4 + 2);  // 2 s, then the call timer's two ticks
        frames(210);         // the dialogue's first section
    }
    // The home call from the home-phone button, up to the dial shown.
    void takeHomephone(Level20& level) {
        click(&Level20::handlePhone, level);
        frames(24 * 2 + 24);
    }
    // The whole chain up to the rifle raised and man 1 in view (his animation at frame 2).
    void raiseRifle(Level20& level) {
        prepareRoom(level, true);
        takeHomephone(level);
        dialHome(level, level.phoneNumber);
        frames(1);
        click(&Level20::handlePhone, level);
        frames(1);
        click(&Level20::handleAim, level);
    }
    void shootAt(Level20& level, platform::Point target) {
        aimAt(*level.scope, *level.aimAnimMC, platform::Point(target.x - 73.5, target.y - 18.36));
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
    void reload(Level20& level) {
        platform::Event tap("touchTap");
        frames(20);
        level.handleReload(tap);
        frames(40);
    }
    static platform::Point headOf(const platform::Ref<platform::Sprite>& area) {
        return area->localToGlobal(platform::Point());
    }
    int frameOf(const std::string& command) const {
        for (std::size_t i = 0; i < log->commands.size(); ++i)
            if (log->commands[i] == command) return log->frames[i];
        return -1;
    }
    std::size_t count(const std::string& command) const {
        std::size_t n = 0;
        for (const auto& c : log->commands) n += c == command;
        return n;
    }
};

}  // namespace levels::testing
