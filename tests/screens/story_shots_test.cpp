// Every shot of every story cutscene shows what it places and what its caption names. The shots
// are played as the player plays them and rendered: an element a shot places (an actor, a named
// clip, a clip kept over a frame range) that stands on the stage must change the pixels of the
// frame when it is hidden, so nothing above covers it and it is drawn at all; it must stand on
// the stage at some frame of the shot (named or not); and each thing its caption names must be
// among the elements that were seen, or be drawn by the shot's backdrop: a night is told by the
// backdrop's picture itself, which must be dark.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/checks/settings.h"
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
constexpr int kMinChangedPixels = app::settings::kStoryMinChangedPixels;
constexpr int kTolerance = app::settings::kStoryPixelTolerance;

// A night backdrop's mean luminance (0 black .. 1 white, above the caption band) is below this;
// the story's day, dusk and lit rooms lie well above it.
constexpr double kNightLuminance = 0.25;

// Outdoors, a backdrop this dark (mean luminance) shows the evening or the night: a room the
// story comes to after it is lit by its lamp under a dark window, no brighter than this.
constexpr double kDaylightLuminance = 0.45;

struct Shot {
    int start = 0;
    int end = 0;  // the first frame of the next shot
    std::string caption;
    std::vector<Placement> backdrop;            // what the backdrop layer draws in the shot
    std::map<std::string, std::string> placed;  // instance name -> symbol
    std::set<std::string> unnamed;              // symbols placed without an instance name
};

// The name an element is reported by: its instance name, or its symbol for an unnamed one.
std::string unnamedKey(const std::string& symbol) { return "(unnamed " + symbol + ")"; }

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
        shot.backdrop = backdrop->keyframes[i].elements;
        for (const auto* keyframe : keyframesDuring(*caption, shot.start, shot.start + 1))
            for (const auto& element : keyframe->elements)
                if (element.kind == Placement::Kind::Text) shot.caption = element.text.text;
        for (const auto& layer : story.layers) {
            if (&layer == backdrop || &layer == caption) continue;
            for (const auto* keyframe : keyframesDuring(layer, shot.start, shot.end))
                for (const auto& element : keyframe->elements)
                    if (element.kind == Placement::Kind::Symbol) {
                        if (element.instanceName.empty()) shot.unnamed.insert(element.symbol);
                        else shot.placed[element.instanceName] = element.symbol;
                    }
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

const std::set<std::string> kHero = {"storyHero",          "storyHeroWithRifle", "storyHeroCarryingRifle", "storyHeroProne",
                                     "storyHeroCar",       "storyHeroHandsUp",   "storyHeroWithEnvelope",  "storyHeroLunges",
                                     "storyHeroGrabs",     "storyHeroGrabsHigh"};
const std::set<std::string> kMen = {"storyMan", "storyFairMan", "storyGreyMan", "storyBigMan", "storyRedMan",
                                    "storyMark", "storyMarkWithCase", "storyWalkingMan", "storyWalkingMark",
                                    "storyStranger", "storyKiller", "storyWalkingKiller", "storyCaptive",
                                    "storyStrangerHandsUp", "storyStrangerCuffed", "storyKillerArmUp", "storyKillerFalls"};
const std::set<std::string> kWomen = {"storyDaughter", "storyOfficer", "storyOfficerReading", "storyOfficerWithPistol",
                                      "storyOfficerCuffs"};

std::set<std::string> united(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// What a dark backdrop stands for among the things a shot shows: its picture is measured, not
// its name.
constexpr const char* kDarkBackdrop = "(a dark backdrop)";

const std::vector<Noun>& nouns() {
    static const std::vector<Noun> table = {
        {{"he", "his", "him"}, united(kHero, kMen)},
        {{"marksman"}, kHero},
        {{"man", "men"}, united(kMen, {"storyHero"})},
        {{"she", "her"}, kWomen},
        {{"girl", "daughter"}, {"storyDaughter"}},
        {{"officer"}, {"storyOfficer", "storyOfficerReading", "storyOfficerWithPistol", "storyOfficerCuffs"}},
        {{"police"}, {"storyOfficer", "storyOfficerReading", "storyPoliceCar"}},
        {{"stranger"}, {"storyStranger", "storyStrangerHandsUp", "storyStrangerCuffed"}},
        {{"bookkeeper"}, {"storyCaptive"}},
        {{"mark"}, {"storyMark", "storyMarkWithCase", "storyWalkingMark", "storyEnvelope"}},
        {{"car"}, {"storyCar", "storyPoliceCar", "storyHeroCar"}},
        {{"rope"}, {"intro3RopeScene"}},
        {{"phone"}, {"storyPhone"}},
        {{"envelope"}, {"storyEnvelope"}},
        {{"file"}, {"storyOfficerReading"}},
        {{"rifle"}, {"storyRifle", "storyHeroWithRifle", "storyHeroCarryingRifle", "storyHeroProne"}},
        {{"flag", "wind"}, {"storyFlag"}},
        {{"sun", "sunset"}, {"storySun"}},
        {{"night", "midnight"}, {kDarkBackdrop}},
        {{"city", "street"},
         {"nightBackdrop", "duskBackdrop", "dayBackdrop", "rooftopBackdrop", "downtownBackdrop", "homestreetBackdrop",
          "homeduskBackdrop", "homedayBackdrop", "harbourBackdrop", "avenueBackdrop"}},
        {{"bridge"}, {"bridgeBackdrop"}},
        {{"rooftop", "roof"}, {"rooftopBackdrop"}},
        {{"road"}, {"roadBackdrop", "nightroadBackdrop"}},
        {{"room", "window", "windows"}, {"roomBackdrop", "nightroomBackdrop", "hotelroomBackdrop", "lineupBackdrop"}},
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

// The words of a caption naming things that neither `shown` (what the shot was seen to show)
// nor the backdrop's picture (its mean luminance) shows.
std::vector<std::string> unshownWords(const std::string& caption, std::set<std::string> shown, double luminance) {
    if (luminance >= 0 && luminance < kNightLuminance) shown.insert(kDarkBackdrop);
    std::vector<std::string> missing;
    for (const std::string& word : wordsOf(caption))
        for (const Noun& noun : nouns())
            if (std::find(noun.words.begin(), noun.words.end(), word) != noun.words.end() &&
                std::none_of(noun.shownBy.begin(), noun.shownBy.end(), [&](const std::string& s) { return shown.count(s) > 0; }))
                missing.push_back(word);
    return missing;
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

    // The mean luminance of what the backdrop elements draw by themselves (above the caption
    // band): they are built on their own, off the cutscene, and rendered over black.
    double backdropLuminance(const std::vector<Placement>& elements) {
        SymbolDefinition probe;
        probe.className = "storyShotsBackdropProbe";
        probe.layers.push_back({"backdrop", {{1, elements}}});
        SymbolLibrary::instance().add(probe);
        auto clip = platform::createSymbol(probe.className);
        if (!clip) return -1;
        std::vector<bool> shown;
        for (int i = 0; i < shell->numChildren(); ++i) {
            shown.push_back(shell->getChildAt(i)->visible());
            shell->getChildAt(i)->setVisible(false);
        }
        shell->addChild(clip);
        const std::vector<std::uint32_t> pixels = image();
        shell->removeChild(clip);
        for (int i = 0; i < shell->numChildren(); ++i) shell->getChildAt(i)->setVisible(shown[static_cast<std::size_t>(i)]);
        double sum = 0;
        for (std::uint32_t p : pixels) {
            auto channel = [&](int shift) { return ((p >> shift) & 0xFF) / 255.0; };
            sum += 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
        }
        return pixels.empty() ? -1 : sum / static_cast<double>(pixels.size());
    }

    // Each word of a caption that names a thing must be shown by the shot: by an element seen
    // (`shown`: the symbols of what was seen and below), or, for a night, by a dark backdrop.
    void expectCaptionShown(const std::string& caption, const std::set<std::string>& shown, double luminance) {
        for (const std::string& word : unshownWords(caption, shown, luminance))
            ADD_FAILURE() << "the caption names \"" << word << "\", which the shot does not show"
                          << " (its backdrop's mean luminance " << luminance << ")";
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
            std::map<std::string, std::string> symbolOf = shot.placed;
            for (const std::string& symbol : shot.unnamed) symbolOf[unnamedKey(symbol)] = symbol;
            for (int k = 1; k <= kSamplesPerShot; ++k) {
                const int frame = shot.start + (shot.end - shot.start) * k / (kSamplesPerShot + 1);
                for (int guard = 0; clip->currentFrame() < frame && guard < 4000; ++guard) runFrames(1);
                ASSERT_EQ(clip->currentFrame(), frame) << "the cutscene plays on";
                const std::vector<std::uint32_t> with = image();
                // Every child the shot placed, by its instance name or, unnamed, by its symbol.
                std::vector<std::pair<std::string, platform::Ref<platform::DisplayObject>>> children;
                for (int i = 0; i < clip->numChildren(); ++i) {
                    auto child = clip->getChildAt(i);
                    if (shot.placed.count(child->name())) children.emplace_back(child->name(), child);
                    else if (shot.unnamed.count(child->className())) children.emplace_back(unnamedKey(child->className()), child);
                }
                for (const auto& [key, element] : children) {
                    if (!element->visible() || !onStage(*element)) continue;
                    ++standing[key];
                    element->setVisible(false);
                    const int changed = changedPixels(with, image());
                    element->setVisible(true);
                    if (changed >= kMinChangedPixels) ++seen[key];
                    else ADD_FAILURE() << key << " (" << symbolOf[key] << ") stands on the stage at frame " << frame
                                       << " but changes " << changed << " pixels: covered, transparent or not drawn";
                }
            }
            std::set<std::string> shown;
            for (const auto& [key, symbol] : symbolOf) {
                if (!standing.count(key)) ADD_FAILURE() << key << " (" << symbol << ") never stands on the stage in its shot";
                if (seen.count(key)) collectSymbols(symbol, shown);
            }
            for (const auto& element : shot.backdrop) {
                if (!element.instanceName.empty()) shown.insert(element.instanceName);
                if (element.kind == Placement::Kind::Symbol) collectSymbols(element.symbol, shown);
            }
            expectCaptionShown(shot.caption, shown, backdropLuminance(shot.backdrop));
        }
        shell->removeChild(clip);
    }
}

// A backdrop is judged by its picture: a lit room stays a lit room under a midnight caption,
// whatever its element is called, and an unnamed dark room shows the night.
TEST_F(StoryShotsTest, ANightCaptionNeedsADarkBackdropWhateverItsName) {
    auto backdropOf = [](const char* story, std::size_t shot) {
        auto definition = SymbolLibrary::instance().find(story);
        EXPECT_TRUE(definition);
        std::vector<Shot> shots = definition ? shotsOf(*definition) : std::vector<Shot>{};
        EXPECT_GT(shots.size(), shot);
        return shots.size() > shot ? shots[shot].backdrop : std::vector<Placement>{};
    };
    const std::string caption = "Rent is late. The phone rings at midnight.";
    const std::set<std::string> phone = {"storyPhone"};

    std::vector<Placement> litRoom = backdropOf("Intro1MC", 0);  // "His daughter is all he has left."
    ASSERT_FALSE(litRoom.empty());
    for (auto& element : litRoom) element.instanceName = "nightroomBackdrop";
    std::set<std::string> shown = phone;
    shown.insert("nightroomBackdrop");
    const double lit = backdropLuminance(litRoom);
    EXPECT_GE(lit, kNightLuminance);
    EXPECT_EQ(unshownWords(caption, shown, lit), std::vector<std::string>{"midnight"});

    std::vector<Placement> darkRoom = backdropOf("Intro0MC", 2);  // the phone rings at midnight
    ASSERT_FALSE(darkRoom.empty());
    for (auto& element : darkRoom) element.instanceName.clear();
    const double dark = backdropLuminance(darkRoom);
    EXPECT_LT(dark, kNightLuminance);
    EXPECT_TRUE(unshownWords(caption, phone, dark).empty());
}

// A story keeps its time of day: once a shot outdoors shows the dusk or the night, the rooms the
// story comes to afterwards lie in the dark too (their windows show the night), until a shot
// outdoors shows the day again.
TEST_F(StoryShotsTest, ARoomAfterDuskOrNightOutdoorsIsDarkToo) {
    const std::set<std::string>& rooms =
        std::find_if(nouns().begin(), nouns().end(), [](const Noun& n) { return n.words.front() == "room"; })->shownBy;
    auto backdropName = [](const Shot& shot) {
        for (const auto& element : shot.backdrop)
            if (!element.instanceName.empty()) return element.instanceName;
        return std::string();
    };
    for (int n = 0; n < kStories; ++n) {
        const std::string name = "Intro" + std::to_string(n) + "MC";
        SCOPED_TRACE(name);
        auto definition = SymbolLibrary::instance().find(name);
        ASSERT_TRUE(definition);
        double outdoors = -1;  // the luminance of the last shot outdoors so far, -1 before any
        int outdoorsAt = 0;
        for (const Shot& shot : shotsOf(*definition)) {
            const std::string backdrop = backdropName(shot);
            if (backdrop == "blackBackdrop") continue;  // a shot in the dark tells no time of day
            const double luminance = backdropLuminance(shot.backdrop);
            if (!rooms.count(backdrop)) {
                outdoors = luminance;
                outdoorsAt = shot.start;
            } else if (outdoors >= 0 && outdoors < kDaylightLuminance) {
                EXPECT_LT(luminance, kNightLuminance)
                    << backdrop << " at frame " << shot.start << " is lit as by day after the dusk or night outdoors at frame "
                    << outdoorsAt << " (luminance " << outdoors << ")";
            }
        }
    }
}

}  // namespace
