// The story cutscenes frame their people whole: played as the player sees them, no person stands
// (or lies) cut by the picture's left or right edge (a good part of him in the picture, a good part out) for
// longer than a walk through the edge takes, no close-up cuts his head off at the top, and the
// inset that shows a caller lies inside the picture once it has slid in; nor does a pan cut one
// person after another for longer than that. A shot opens on its people whole: over its first
// second nobody shows at the edge as a sliver or half a man, standing there or coming in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/display_object_container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/symbol.h"
#include "screen_fixture.h"

namespace {

constexpr int kStories = 10;
constexpr double kWidth = 480;
constexpr int kStep = 2;
// A person walking in or out crosses the edge in about 13 frames: he may stand cut for no longer
// than this many frames (three quarters of a second, at the game's rate).
constexpr int kLongestCut = 18;
// Cut: between these shares of his width in the picture. A man lying along the picture is long
// (his rifle reaching out before him), so his legs past the edge are a small share of it.
constexpr double kLeastIn = 0.2, kMostIn = 0.9, kMostInLying = 0.97;
// A pan that cuts one person after another cuts the picture as long as one long cut: the cuts
// of different people count as one while no more than this many frames lie between them.
constexpr int kBetweenCuts = 8;
// A close-up may lose the top of a hat, not the head: this share of his height above the top.
constexpr double kMostAboveTop = 0.1;
// A shot's opening (its first second, in frames): whoever shows in it shows at least this share of
// his width (a hand or a shoulder may reach past the edge, not more); less than the least share
// is no one.
constexpr int kOpening = 24;
constexpr double kLeastInAtOpening = 0.8, kNoOne = 0.02;

// The story's people, each drawn by symbols named after him: the standing figure, its poses
// ("...PoseStepA"), its clips ("...Walk", "...Idle0") and what he does ("storyHeroOnPhone").
const std::vector<std::string> kPeople = {
    "storyHero",     "storyDaughter",   "storyStranger", "storyKiller",         "storyOfficer",
    "storyMark",     "storyMan",        "storyFairMan",  "storyGreyMan",        "storyBigMan",
    "storyRedMan",   "storyCaptive",    "storyCaller"};
// Symbols named so that draw no one standing: a car he drives, the caller's inset (a picture of
// its own, checked as such). The hero lying on a roof with his rifle is framed as a person.
const std::set<std::string> kNotStanding = {"Car", "CarDriven", "Inset"};
const std::set<std::string> kLying = {"storyHeroProne", "storyHeroProneBreathing"};
const std::string kInset = "storyCallerInset";

bool isPerson(const std::string& symbol) {
    for (const std::string& person : kPeople) {
        if (symbol.compare(0, person.size(), person) != 0) continue;
        const std::string rest = symbol.substr(person.size());
        if (rest.empty() || (std::isupper(static_cast<unsigned char>(rest[0])) && !kNotStanding.count(rest))) return true;
    }
    return false;
}

std::string symbolOf(const platform::DisplayObject& object) {
    const auto& definition = object.symbolDefinition();
    return definition ? definition->className : "";
}

class StoryFramingTest : public screens::testing::ScreenTest, public ::testing::WithParamInterface<int> {
protected:
    struct Seen {
        std::string what;  // the person's symbol, or the inset
        std::string fault;
        double in = 1;     // the share of his width in the picture
    };

    // What stands badly framed now: the outermost person objects (a walk clip, not its poses)
    // and the inset, each by a key that stays while it stays on the stage.
    void faults(const platform::DisplayObject& object, const std::string& path, std::map<std::string, Seen>& out) {
        if (!object.visible() || object.alpha() <= 0) return;
        const std::string symbol = symbolOf(object);
        const std::string key = path + "/" + (object.name().empty() ? symbol : object.name());
        if (isPerson(symbol) || symbol == kInset) {
            const platform::Rectangle box = object.getBounds(stage.get());
            if (box.width <= 0 || box.height <= 0) return;
            const double in = std::max(0.0, std::min(box.right(), kWidth) - std::max(box.x, 0.0)) / box.width;
            const double above = std::max(0.0, -box.y) / box.height;
            std::ostringstream fault;
            if (symbol == kInset) {
                if (in < 1 || above > 0) fault << "the inset reaches past the picture's edge";
            } else if (in > kLeastIn && in < (kLying.count(symbol) ? kMostInLying : kMostIn)) {
                fault << static_cast<int>(in * 100) << "% of him in the picture";
            } else if (above > kMostAboveTop && in > 0) {
                fault << "his head cut by the top (" << static_cast<int>(above * 100) << "% above)";
            }
            if (!fault.str().empty() || (symbol != kInset && in > kNoOne && in < kLeastInAtOpening))
                out[key] = {symbol, fault.str(), in};
            return;
        }
        if (auto container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
            for (const auto& child : container->children()) faults(*child, key, out);
    }
};

TEST_P(StoryFramingTest, NoPersonStandsCutByThePicturesEdge) {
    const std::string name = "Intro" + std::to_string(GetParam()) + "MC";
    auto clip = platform::createSymbolAs<platform::MovieClip>(name);
    ASSERT_TRUE(clip) << "no cutscene " << name;
    shell->addChild(clip);
    const int longest = kLongestCut;
    std::map<std::string, std::pair<int, Seen>> since;  // key -> (first frame cut, what)
    std::ostringstream report;
    // The shots' first frames: the frames of the backdrop's keyframes.
    std::vector<int> shots;
    if (auto definition = platform::SymbolLibrary::instance().find(name))
        for (const auto& layer : definition->layers)
            if (layer.name == "backdrop")
                for (const auto& keyframe : layer.keyframes) shots.push_back(keyframe.frame);
    ASSERT_FALSE(shots.empty()) << name << " has no shots";
    std::set<std::string> cutAtOpening;  // each person once a shot
    // The stretch of frames in which someone or other stands cut: first, last, who was first.
    int anyoneFirst = -1, anyoneLast = -1;
    std::string anyoneWho;
    auto closeAnyone = [&]() {
        if (anyoneFirst >= 0 && anyoneLast - anyoneFirst > longest)
            report << " one after another from " << anyoneWho << " frames " << anyoneFirst << ".." << anyoneLast << ";";
    };
    auto close = [&](const std::string& key, int last) {
        const auto& [first, seen] = since[key];
        if (last - first > longest)
            report << " " << seen.what << " frames " << first << ".." << last << " (" << seen.fault << ");";
    };
    while (clip->currentFrame() + kStep <= clip->totalFrames()) {
        const int target = clip->currentFrame() + kStep;
        for (int guard = 0; clip->currentFrame() < target && guard < 4 * kStep; ++guard) runFrames(1);
        ASSERT_EQ(clip->currentFrame(), target) << "the cutscene plays on";
        std::map<std::string, Seen> now;
        faults(*clip, "", now);
        const int shot = *std::prev(std::upper_bound(shots.begin(), shots.end(), std::max(target, shots.front())));
        if (target - shot < kOpening)
            for (const auto& [key, seen] : now)
                if (seen.what != kInset && seen.in > kNoOne && seen.in < kLeastInAtOpening &&
                    cutAtOpening.insert(key + " " + std::to_string(shot)).second)
                    report << " " << seen.what << " cut at the opening of the shot at frame " << shot << " (frame " << target
                           << ", " << static_cast<int>(seen.in * 100) << "% of him in the picture);";
        for (auto it = now.begin(); it != now.end();)
            it = it->second.fault.empty() ? now.erase(it) : std::next(it);
        for (auto it = since.begin(); it != since.end();) {
            if (now.count(it->first)) {
                ++it;
                continue;
            }
            close(it->first, target - kStep);
            it = since.erase(it);
        }
        for (const auto& [key, seen] : now)
            if (!since.count(key)) since[key] = {target, seen};
        for (const auto& [key, seen] : now) {
            if (seen.what == kInset) continue;
            if (anyoneFirst < 0 || target - anyoneLast > kBetweenCuts) {
                closeAnyone();
                anyoneFirst = target;
                anyoneWho = seen.what;
            }
            anyoneLast = target;
        }
    }
    closeAnyone();
    for (const auto& entry : since) close(entry.first, clip->totalFrames());
    EXPECT_EQ(report.str(), "") << name << ": badly framed for more than " << longest << " frames";
}

INSTANTIATE_TEST_SUITE_P(Stories, StoryFramingTest, ::testing::Range(0, kStories),
                         [](const ::testing::TestParamInfo<int>& info) { return "Intro" + std::to_string(info.param) + "MC"; });

}  // namespace
