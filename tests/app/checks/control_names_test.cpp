// The set-up check reads controls by the project's naming (it has no running game to ask what is
// wired for taps). Over the package's own symbols: every clip the code wires a tap to is a control
// to it, and a control planted on another in a copy of the package is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/checks/overlap_check.h"
#include "app/checks/stage_layout.h"
#include "content/package_reader.h"

namespace {

const content::PackageRecords& package() {
    static const content::PackageReading reading = content::readPackage(MARKSMAN_SOURCE_DIR "/content");
    return reading.records;
}

// The first element the package places under the instance name `name`.
content::ElementRecord* placed(content::PackageRecords& records, const std::string& name) {
    for (auto& [className, symbol] : records.symbols)
        for (auto& layer : symbol.layers)
            for (auto& keyframe : layer.keyframes)
                for (auto& element : keyframe.elements)
                    if (element.name == name) return &element;
    return nullptr;
}

// The clips the casino, Level 8, Level 9 and Level 20 wire a tap to, by their real symbols.
TEST(ControlNames, EveryClipTheCodeWiresIsAControl) {
    struct Row {
        const char* symbol;
        const char* instance;
    };
    const Row rows[] = {
        {"Tamsel2CS6_fla::coinBetButton_1163", "coin1Bet"},  {"Tamsel2CS6_fla::coinBetButton_1163", "coin2Bet"},
        {"Tamsel2CS6_fla::buttonCut_798", "cutOn"},          {"Tamsel2CS6_fla::buttonMagnet_781", "magnetOn"},
        {"level20SwitchButton", "switchBut"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.instance);
        const auto symbol = package().symbols.find(row.symbol);
        ASSERT_NE(symbol, package().symbols.end());
        EXPECT_TRUE(app::layout::isButton(row.instance, symbol->second));
    }
    // A figure's body part whose symbol is a physics stand-in stays none.
    const auto body = std::find_if(package().symbols.begin(), package().symbols.end(),
                                   [](const auto& entry) { return entry.first.rfind("box", 0) == 0; });
    if (body != package().symbols.end()) {
        EXPECT_FALSE(app::layout::isButton("groundForBut", body->second));
    }
}

// A control laid on another in a copy of the package: the set-up check names the pair. The package
// as it is names neither. The stake panel waits off the stage at set-up, where the set-up check
// does not look: the copy slides it in, to where the casino's code brings it.
TEST(ControlNames, AControlPlantedOnAnotherInACopyOfThePackageIsNamed) {
    struct Row {
        const char* why;
        const char* slidIn;  // a panel the copy places where the code slides it in ("" none)
        const char* moved;
        const char* onto;
        double dx, dy;  // points right of and below the other's place
    };
    const Row rows[] = {
        {"the TAILS card on HEADS", "casinoScr2", "coin2Bet", "coin1Bet", 20, 0},
        {"CUT on the hero's speech panel", "", "cutOn", "heroSpeechPanelMC", 60, 30},
        {"the magnet's switch on the crane's left arrow", "", "magnetOn", "butLeft", 6, 0},
    };
    const auto named = [](const std::vector<content::PackageProblem>& problems, const std::string& one,
                          const std::string& other) {
        for (const auto& problem : problems) {
            const std::string text = problem.text();
            if (text.find("> " + one + ")") != std::string::npos && text.find("> " + other + ")") != std::string::npos &&
                text.find("lie on each other") != std::string::npos)
                return true;
        }
        return false;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        content::PackageRecords copy = package();
        if (*row.slidIn) {
            content::ElementRecord* panel = placed(copy, row.slidIn);
            ASSERT_TRUE(panel);
            panel->x = 98;  // where the casino's choice panel stands, and the stake panel comes to rest
        }
        const auto before = app::checkOverlaps(copy);
        EXPECT_FALSE(named(before, row.moved, row.onto) || named(before, row.onto, row.moved));
        content::ElementRecord* moved = placed(copy, row.moved);
        const content::ElementRecord* onto = placed(copy, row.onto);
        ASSERT_TRUE(moved && onto);
        moved->x = onto->x + row.dx, moved->y = onto->y + row.dy;
        const auto after = app::checkOverlaps(copy);
        EXPECT_TRUE(named(after, row.moved, row.onto) || named(after, row.onto, row.moved));
    }
}

}  // namespace
