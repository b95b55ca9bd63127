/*
 * Builds symbol definitions in code and registers them in the shared SymbolLibrary, from which the
 * tests then create the pop-up and the screen by name. Small helpers make one placement each,
 * addClip wraps placements into a definition, and addAchievementSymbols puts the whole set
 * together. It has to run before the first createSymbolAs of these names.
 */
#pragma once
// Minimal stand-ins of the pop-up and achievements-screen symbols, built in code so these
// tests do not depend on the artwork: the same class names, instance names, labels and frame
// counts as the content package.

#include <memory>
#include <string>
#include <vector>

#include "main/ach_info.h"
#include "platform/display/symbol.h"

namespace main::testing {

// The placement holds only the symbol's name, so it can be made before that symbol is registered,
// as happens with the screen's children below. The instance name is what the owning clip uses to
// find the child.
inline platform::Placement placeSymbol(const std::string& symbol, const std::string& instance, double x = 0,
                                       double y = 0) {
    platform::Placement p;
    p.kind = platform::Placement::Kind::Symbol;
    p.symbol = symbol;
    p.instanceName = instance;
    p.transform.x = x;
    p.transform.y = y;
    return p;
}

inline platform::Placement placeText(const std::string& instance) {
    platform::Placement p;
    p.kind = platform::Placement::Kind::Text;
    p.instanceName = instance;
    return p;
}

// A filled 30 x 30 square, so the pointer can hit the clip.
inline platform::Placement placeSquare() {
    platform::Placement p;
    p.kind = platform::Placement::Kind::Shape;
    auto art = std::make_shared<platform::GraphicsCommands>();
    art->push_back(platform::draw::BeginFill{0x808080, 1});
    // The square starts at the clip's origin, so a placement's x and y are its top left corner:
    // badge 5, placed at (150, 100), covers 150 to 180 across.
    art->push_back(platform::draw::DrawRect{0, 0, 30, 30});
    art->push_back(platform::draw::EndFill{});
    p.graphics = art;
    return p;
}

inline void addClip(const std::string& name, int frames, std::vector<platform::Placement> children = {},
                    std::vector<platform::FrameLabel> labels = {}) {
    platform::SymbolDefinition d;
    d.className = name;
    d.baseClassName = "MovieClip";
    d.totalFrames = frames;
    d.labels = std::move(labels);
    // All children go in one layer starting at frame 1. A locked badge stands on frame 2 and must
    // still be hit, so the tests count on the content lasting through the later frames.
    if (!children.empty()) d.layers.push_back({"content", {{1, std::move(children)}}});
    platform::SymbolLibrary::instance().add(std::move(d));
}

// The order matters: a name's position, counted from 1, is its picture's frame and, for the first
// fourteen, its badge number. The three cop names come last and have no badge.
inline const std::vector<std::string>& achievementNames() {
    static const std::vector<std::string> names = {"lev1",   "killCitiz", "bankrupt", "drive",    "hunt",  "sim",
                                                   "oneArmBand", "misog", "testar",   "xgames",   "cinema", "mistake",
                                                   "sniper", "interrog", "cop1",     "cop2",     "cop3"};
    return names;
}

inline void addAchievementSymbols() {
    std::vector<platform::FrameLabel> labels;
    for (std::size_t i = 0; i < achievementNames().size(); ++i)
        labels.push_back({static_cast<int>(i) + 1, achievementNames()[i]});
    // Labels run from lev1 on frame 1 to cop3 on frame 17, so the frame count has to grow along
    // with the list of names.
    addClip(achInfo::kPictureSymbol, 17, {}, labels);
    addClip("achInfoPanel", 1,
            {placeSymbol(achInfo::kPictureSymbol, "achPic"), placeText("titleTxt"), placeText("descTxt")});
    // The panel is nested as achObj, giving the path achInfo, achObj, then achPic, titleTxt and
    // descTxt that the pop-up tests read.
    addClip("achInfo", 1, {placeSymbol("achInfoPanel", "achObj")});

    std::vector<platform::Placement> screen = {placeSymbol("achBackButton", "backButton", 20, 20),
                                               placeSymbol("achDescription", "achDescr", 240, 280)};
    addClip("achBackButton", 1, {placeSquare(), placeText("label")});
    // One frame for each of the fourteen badges and a fifteenth for no choice; it has no artwork,
    // so only its frame number can be tested.
    addClip("achDescription", 15);
    for (int k = 1; k <= 14; ++k) {
        addClip("achBadge" + std::to_string(k), 2, {placeSquare()});
        // Badges are 30 apart and 30 wide, so they touch without overlapping, and each point of
        // the row belongs to one badge.
        screen.push_back(placeSymbol("achBadge" + std::to_string(k), "ach" + std::to_string(k), 30.0 * k, 100));
    }
    addClip("achScreen", 1, screen);
}

}  // namespace main::testing
