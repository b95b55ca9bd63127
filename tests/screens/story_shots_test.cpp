// Every shot of every story cutscene shows what it places and what its caption names. The shots
// are played as the player plays them and rendered: an element a shot places (an actor, a named
// clip, a clip kept over a frame range) that stands on the stage must change the pixels of the
// frame when it is hidden, so nothing above covers it and it is drawn at all; it must stand on
// the stage at some frame of the shot; and each thing its caption names must be among the
// elements that were seen, or be the shot's backdrop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/movie_clip.h"
#include "platform/display/symbol.h"
#include "render/renderer.h"
#include "screen_fixture.h"

namespace {

using platform::Placement;
using platform::SymbolDefinition;
using platform::SymbolLibrary;

constexpr int kStories = 10;
constexpr int kSamplesPerShot = 5;
// The caption band's top: an element seen only under it is not on the stage.
constexpr double kCaptionTop = 282;
// Pixels that must differ (by more than the tolerance on some channel) for an element to be seen.
constexpr int kMinChangedPixels = 12;
constexpr int kTolerance = 8;

struct Shot {
    int start = 0;
    int end = 0;  // the first frame of the next shot
    std::string caption;
    std::string backdrop;                        // the backdrop element's instance name
    std::map<std::string, std::string> placed;  // instance name -> symbol
};

const platform::Layer* layerNamed(const SymbolDefinition& story, const std::string& name) {
    for (const auto& layer : story.layers)
        if (layer.name == name) return &layer;
    return nullptr;
}

// The keyframes of a layer in effect at some frame of [start, end).
std::vector<const platform::Keyframe*> keyframesDuring(const platform::Layer& layer, int start, int end) {
    std::vector<const platform::Keyframe*> out;
    const platform::Keyframe* atStart = nullptr;
    for (const auto& keyframe : layer.keyframes) {
        if (keyframe.frame <= start) atStart = &keyframe;
        else if (keyframe.frame < end) out.push_back(&keyframe);
    }
    if (atStart) out.insert(out.begin(), atStart);
    return out;
}

std::vector<Shot> shotsOf(const SymbolDefinition& story) {
    const platform::Layer* backdrop = layerNamed(story, "backdrop");
    const platform::Layer* caption = layerNamed(story, "caption");
    std::vector<Shot> shots;
    if (!backdrop || !caption) return shots;
    for (std::size_t i = 0; i < backdrop->keyframes.size(); ++i) {
        Shot shot;
        shot.start = backdrop->keyframes[i].frame;
        shot.end = i + 1 < backdrop->keyframes.size() ? backdrop->keyframes[i + 1].frame : story.totalFrames + 1;
        for (const auto& element : backdrop->keyframes[i].elements) shot.backdrop = element.instanceName;
        for (const auto* keyframe : keyframesDuring(*caption, shot.start, shot.start + 1))
            for (const auto& element : keyframe->elements)
                if (element.kind == Placement::Kind::Text) shot.caption = element.text.text;
        for (const auto& layer : story.layers) {
            if (&layer == backdrop || &layer == caption) continue;
            for (const auto* keyframe : keyframesDuring(layer, shot.start, shot.end))
                for (const auto& element : keyframe->elements)
                    if (element.kind == Placement::Kind::Symbol && !element.instanceName.empty())
                        shot.placed[element.instanceName] = element.symbol;
        }
        shots.push_back(shot);
    }
    return shots;
}

// A symbol and every symbol its timeline places, at any depth.
void collectSymbols(const std::string& name, std::set<std::string>& found) {
    if (!found.insert(name).second) return;
    auto definition = SymbolLibrary::instance().find(name);
    if (!definition) return;
    for (const auto& layer : definition->layers)
        for (const auto& keyframe : layer.keyframes)
            for (const auto& element : keyframe.elements)
                if (element.kind == Placement::Kind::Symbol) collectSymbols(element.symbol, found);
}

// What a caption's word claims the shot shows: the symbols (or backdrops) that show it. A word
// with no way to be shown (no story draws a door) fails wherever a caption uses it.
struct Noun {
    std::vector<std::string> words;
    std::set<std::string> shownBy;
};

const std::set<std::string> kHero = {"storyHero", "storyHeroWithRifle", "storyHeroProne", "storyHeroCar"};
const std::set<std::string> kMen = {"storyMan", "storyMark", "storyMarkWithCase", "storyWalkingMan", "storyWalkingMark",
                                    "storyStranger", "storyKiller", "storyWalkingKiller", "storyCaptive"};
const std::set<std::string> kWomen = {"storyDaughter", "storyOfficer", "storyOfficerReading"};

std::set<std::string> united(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const std::vector<Noun>& nouns() {
    static const std::vector<Noun> table = {
        {{"he", "his", "him"}, united(kHero, kMen)},
        {{"marksman"}, kHero},
        {{"man", "men"}, united(kMen, {"storyHero"})},
        {{"she", "her"}, kWomen},
        {{"girl", "daughter"}, {"storyDaughter"}},
        {{"officer"}, {"storyOfficer", "storyOfficerReading"}},
        {{"police"}, {"storyOfficer", "storyOfficerReading", "storyPoliceCar"}},
        {{"stranger"}, {"storyStranger"}},
        {{"bookkeeper"}, {"storyCaptive"}},
        {{"mark"}, {"storyMark", "storyMarkWithCase", "storyWalkingMark", "storyEnvelope"}},
        {{"car"}, {"storyCar", "storyPoliceCar", "storyHeroCar"}},
        {{"rope"}, {"intro3RopeScene"}},
        {{"phone"}, {"storyPhone"}},
        {{"envelope"}, {"storyEnvelope"}},
        {{"file"}, {"storyOfficerReading"}},
        {{"rifle"}, {"storyRifle", "storyHeroWithRifle", "storyHeroProne"}},
        {{"flag", "wind"}, {"storyFlag"}},
        {{"sun", "sunset"}, {"storySun"}},
        {{"night", "midnight"}, {"nightBackdrop", "nightroomBackdrop", "nightroadBackdrop"}},
        {{"city", "street"}, {"nightBackdrop", "duskBackdrop", "dayBackdrop", "rooftopBackdrop"}},
        {{"bridge"}, {"bridgeBackdrop"}},
        {{"rooftop", "roof"}, {"rooftopBackdrop"}},
        {{"road"}, {"roadBackdrop", "nightroadBackdrop"}},
        {{"room", "window", "windows"}, {"roomBackdrop", "nightroomBackdrop"}},
        {{"door", "stairs", "school", "range"}, {}},
    };
    return table;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

int changedPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > kTolerance) {
                ++changed;
                break;
            }
    return changed;
}

class StoryShotsTest : public screens::testing::ScreenTest {
protected:
    std::vector<std::uint32_t> image() {
        renderer.render(*stage, 0x000000);
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(renderer.width() * renderer.height()));
        for (int y = 0; y < static_cast<int>(kCaptionTop); ++y)
            for (int x = 0; x < renderer.width(); ++x) pixels.push_back(renderer.pixel(x, y));
        return pixels;
    }

    bool onStage(const platform::DisplayObject& element) {
        platform::Rectangle box = element.getBounds(stage.get());
        return box.width > 0 && box.height > 0 && box.right() > 0 && box.x < 480 && box.bottom() > 0 && box.y < kCaptionTop;
    }

    render::Renderer renderer{1};
};

TEST_F(StoryShotsTest, EveryShotShowsItsElementsAndWhatItsCaptionNames) {
    for (int n = 0; n < kStories; ++n) {
        const std::string name = "Intro" + std::to_string(n) + "MC";
        SCOPED_TRACE(name);
        auto definition = SymbolLibrary::instance().find(name);
        ASSERT_TRUE(definition) << "no cutscene " << name;
        std::vector<Shot> shots = shotsOf(*definition);
        ASSERT_GE(shots.size(), 3u) << "a backdrop keyframe for each of several shots";
        auto clip = platform::createSymbolAs<platform::MovieClip>(name);
        ASSERT_TRUE(clip);
        shell->addChild(clip);
        for (const Shot& shot : shots) {
            std::ostringstream where;
            where << name << " shot at frame " << shot.start << " (\"" << shot.caption << "\")";
            SCOPED_TRACE(where.str());
            std::map<std::string, int> standing, seen;
            for (int k = 1; k <= kSamplesPerShot; ++k) {
                const int frame = shot.start + (shot.end - shot.start) * k / (kSamplesPerShot + 1);
                for (int guard = 0; clip->currentFrame() < frame && guard < 4000; ++guard) runFrames(1);
                ASSERT_EQ(clip->currentFrame(), frame) << "the cutscene plays on";
                const std::vector<std::uint32_t> with = image();
                for (const auto& [instance, symbol] : shot.placed) {
                    auto element = clip->getChildByName(instance);
                    if (!element || !element->visible() || !onStage(*element)) continue;
                    ++standing[instance];
                    element->setVisible(false);
                    const int changed = changedPixels(with, image());
                    element->setVisible(true);
                    if (changed >= kMinChangedPixels) ++seen[instance];
                    else ADD_FAILURE() << instance << " (" << symbol << ") stands on the stage at frame " << frame
                                       << " but changes " << changed << " pixels: covered, transparent or not drawn";
                }
            }
            std::set<std::string> shown = {shot.backdrop};
            for (const auto& [instance, symbol] : shot.placed) {
                if (!standing.count(instance))
                    ADD_FAILURE() << instance << " (" << symbol << ") never stands on the stage in its shot";
                if (seen.count(instance)) collectSymbols(symbol, shown);
            }
            for (const std::string& word : wordsOf(shot.caption))
                for (const Noun& noun : nouns())
                    if (std::find(noun.words.begin(), noun.words.end(), word) != noun.words.end()) {
                        bool drawn = std::any_of(noun.shownBy.begin(), noun.shownBy.end(),
                                                 [&](const std::string& s) { return shown.count(s) > 0; });
                        EXPECT_TRUE(drawn) << "the caption names \"" << word << "\", which the shot does not show";
                    }
        }
        shell->removeChild(clip);
    }
}

}  // namespace
