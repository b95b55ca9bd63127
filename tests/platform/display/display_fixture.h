#pragma once
// A fresh stage, an empty symbol library and a virtual clock per test, plus small builders of
// symbol definitions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/input/multitouch.h"

namespace display_test {

using namespace platform;

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::instance().setMode(Clock::Mode::Virtual);
        Multitouch::reset();
        SymbolLibrary::instance().clear();
        stage = make<Stage>();
    }
    void TearDown() override {
        if (stage) stage->removeChildren();
        stage = nullptr;
        SymbolLibrary::instance().clear();
    }

    Ref<Stage> stage;
};

inline Placement placed(std::string symbol, std::string instanceName, double x = 0, double y = 0) {
    Placement p;
    p.kind = Placement::Kind::Symbol;
    p.symbol = std::move(symbol);
    p.instanceName = std::move(instanceName);
    p.transform.x = x;
    p.transform.y = y;
    return p;
}

// A filled rectangle as inline art.
inline Placement box(double x, double y, double width, double height) {
    Placement p;
    p.kind = Placement::Kind::Shape;
    auto commands = std::make_shared<GraphicsCommands>();
    commands->push_back(draw::BeginFill{0x336699, 1});
    commands->push_back(draw::DrawRect{x, y, width, height});
    commands->push_back(draw::EndFill{});
    p.graphics = commands;
    return p;
}

// A plain clip symbol of `frames` frames with no art.
inline void addEmptyClip(const std::string& name, int frames, std::vector<FrameLabel> labels = {}) {
    SymbolDefinition d;
    d.className = name;
    d.totalFrames = frames;
    d.labels = std::move(labels);
    SymbolLibrary::instance().add(std::move(d));
}

}  // namespace display_test
