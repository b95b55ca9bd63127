/*
 * Checks the game's command strings, the constants that hold them and the table that routes them
 * to handlers. The command string is the key that ties these together: a constant's name is
 * derived from it or looked up among listed exceptions, and each route must use a string that has
 * a constant. Further tests send events through a small chain of dispatchers to check bubbling,
 * cloning and the cancelable flag. The exceptions are spelled out in full, so a new command
 * without a route, or a constant that breaks the naming rule, fails until its list here is
 * updated.
 */
#include "events/game_event.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "events/command_routes.h"
#include "platform/events/event_dispatcher.h"

using events::GameEvent;
using platform::make;
using platform::Ref;

namespace {

// The constant name a command gets from its string: words in upper case joined by underscores,
// numbers standing as words of their own.
std::string upperSnake(const std::string& command) {
    // For example, "level3PassedDLC" breaks before 3, P and D and becomes LEVEL_3_PASSED_DLC.
    std::string out;
    for (std::size_t i = 0; i < command.size(); ++i) {
        char c = command[i];
        // The null character stands in for a neighbour beyond either end. It is neither a digit
        // nor a letter, so the tests below need no separate bounds checks.
        char previous = i ? command[i - 1] : '\0';
        char next = i + 1 < command.size() ? command[i + 1] : '\0';
        // The cast matters because the character functions are undefined for negative values,
        // which a plain char may hold.
        bool digit = std::isdigit(static_cast<unsigned char>(c));
        bool upper = std::isupper(static_cast<unsigned char>(c));
        // A word starts at a digit after a non-digit, a non-digit after a digit, a capital after a
        // small letter, or the last capital of a run when a small letter follows. In "showRaceHUD"
        // only R and H qualify, so HUD stays whole, while "DLCScreen" would break before S.
        // Requiring i > 0 stops a leading digit from producing a leading underscore.
        bool startsWord = i > 0 && ((digit && !std::isdigit(static_cast<unsigned char>(previous))) ||
                                    (!digit && std::isdigit(static_cast<unsigned char>(previous))) ||
                                    (upper && std::islower(static_cast<unsigned char>(previous))) ||
                                    (upper && std::isupper(static_cast<unsigned char>(previous)) &&
                                     std::islower(static_cast<unsigned char>(next))));
        if (startsWord) out += '_';
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// Constants whose names do not follow from their strings.
const std::map<std::string, std::string> kIrregularNames = {
    {"startNewGameDLC", "START_GAME_DLC"},
    {"endGame", "GAME_OVER"},
    {"closeGameOverScreen", "GAME_OVER_CLOSE"},
    {"closeLevelCompleteScreen", "LEVEL_COMPLETE_SCREEN_CLOSE"},
    {"destroyTargetScreen", "DESTROY_SCREEN"},
    {"showScreenDLC1", "SHOW_DLC_SCREEN_1"},
    {"showScreenDLC2", "SHOW_DLC_SCREEN_2"},
    {"showScreenDLC3", "SHOW_DLC_SCREEN_3"},
    {"closeScreenDLC1", "CLOSE_DLC_SCREEN_1"},
    {"closeScreenDLC2", "CLOSE_DLC_SCREEN_2"},
    {"closeScreenDLC3", "CLOSE_DLC_SCREEN_3"},
    {"showChartAds", "SHOW_CHARTBOOST_ADS"},
    {"showChartMore", "SHOW_CHARTBOOST_MORE"},
    {"cacheChartAds", "CACHE_CHARTBOOST_ADS"},
    {"cacheChartMore", "CACHE_CHARTBOOST_MORE"},
    {"showRace2ScreenWin", "SHOW_RACE_SCREEN2_WIN"},
    {"showRace2ScreenLose", "SHOW_RACE_SCREEN2_LOSE"},
    {"showCasinoScreen2Win", "SHOW_CASINO_SCREEN2_WIN"},
    {"showCasinoScreen2Lose", "SHOW_CASINO_SCREEN2_LOSE"},
};

// A set drops repeats, so comparing its size with the command table's reveals a string listed
// twice.
std::set<std::string> allCommandStrings() {
    std::set<std::string> out;
    for (const auto& c : GameEvent::commands()) out.insert(c.command);
    return out;
}

}  // namespace

TEST(GameEvent, ConstantNamesFollowTheirStringsExceptTheIrregularOnes) {
    std::set<std::string> names;
    for (const auto& c : GameEvent::commands()) {
        auto irregular = kIrregularNames.find(c.command);
        // A listed exception wins over the rule: "endGame" would give END_GAME, but its entry asks
        // for GAME_OVER.
        std::string expected = irregular != kIrregularNames.end() ? irregular->second : upperSnake(c.command);
        EXPECT_EQ(c.constantName, expected) << c.command;
        EXPECT_TRUE(names.insert(c.constantName).second) << "constant named twice: " << c.constantName;
    }
    EXPECT_EQ(allCommandStrings().size(), GameEvent::commands().size()) << "a command string appears twice";
    // Catches stale exceptions, since an entry whose command has gone would otherwise never be
    // looked up.
    for (const auto& [command, name] : kIrregularNames) EXPECT_TRUE(allCommandStrings().count(command)) << command;
}

TEST(GameEvent, SampleConstantsHoldTheirCommands) {
    struct Row {
        const char* constant;
        const char* command;
    };
    // The previous test reads names and strings from the command table; this one reads the
    // constants themselves, so a constant that disagrees with its string shows up here.
    const Row rows[] = {
        {GameEvent::START_LEVEL_7, "startLevel7"},
        {GameEvent::SHOW_LEVEL_SCREEN, "showLevelScreen"},
        {GameEvent::LEVEL_3_PASSED_DLC, "level3PassedDLC"},
        {GameEvent::CHECK_ACH_DLC, "checkAchDLC"},
        {GameEvent::GAME_OVER, "endGame"},
        {GameEvent::INTRO_1_FINISHED, "intro1Finished"},
        {GameEvent::PERSON_1_BUY, "person1Buy"},
        {GameEvent::SHOW_RACE_HUD, "showRaceHUD"},
        {GameEvent::START_LEVEL_34, "startLevel34"},
    };
    for (const Row& row : rows) EXPECT_STREQ(row.constant, row.command);
}

TEST(GameEvent, BubblesByDefaultAndIsNeverCancelable) {
    GameEvent plain(GameEvent::CLOSE_SCREEN);
    EXPECT_TRUE(plain.bubbles());
    EXPECT_FALSE(plain.cancelable());
    // The last argument asks for a cancelable event and is ignored, so preventDefault below has no
    // effect.
    GameEvent askedCancelable(GameEvent::CLOSE_SCREEN, true, true);
    EXPECT_FALSE(askedCancelable.cancelable());
    askedCancelable.preventDefault();
    EXPECT_FALSE(askedCancelable.isDefaultPrevented());
    GameEvent quiet(GameEvent::CLOSE_SCREEN, false);
    EXPECT_FALSE(quiet.bubbles());

    Ref<platform::Event> copy = plain.clone();
    // The clone is held as a plain Event, so this check shows that the copy keeps its derived
    // type.
    EXPECT_TRUE(platform::is<GameEvent>(copy));
    EXPECT_EQ(copy->type(), "closeScreen");
    EXPECT_TRUE(copy->bubbles());
}

namespace {

// A dispatcher with a parent, standing in for a screen under the shell.
class Node : public platform::EventDispatcher {
public:
    // A raw pointer keeps nothing alive, so the parent must outlive every dispatch through this
    // node. A null parent ends the chain.
    platform::EventDispatcher* parent = nullptr;
    platform::EventDispatcher* eventParent() const override { return parent; }
};

}  // namespace

TEST(GameEvent, ReachesAnAncestorOnlyWhenBubbling) {
    auto shell = make<Node>();
    auto screen = make<Node>();
    screen->parent = shell.get();
    std::vector<std::string> handled;
    shell->addEventListener(GameEvent::SHOW_TITLE_SCREEN, platform::Listener([&](platform::Event& e) { handled.push_back(e.type()); }, &handled));
    shell->addEventListener(GameEvent::START_LEVEL_7, platform::Listener([&](platform::Event& e) { handled.push_back(e.type()); }, &shell));

    // The event is sent at the screen while the listener sits on the shell, so with bubbling off
    // nothing may be recorded.
    screen->dispatchEvent(make<GameEvent>(GameEvent::SHOW_TITLE_SCREEN, false));
    EXPECT_TRUE(handled.empty());

    // Several commands in a row are each handled before the next is sent.
    screen->dispatchEvent(make<GameEvent>(GameEvent::SHOW_TITLE_SCREEN));
    // One entry also shows that the earlier event without bubbling was not held back and delivered
    // late.
    EXPECT_EQ(handled, std::vector<std::string>({"showTitleScreen"}));
    screen->dispatchEvent(make<GameEvent>(GameEvent::START_LEVEL_7));
    EXPECT_EQ(handled, std::vector<std::string>({"showTitleScreen", "startLevel7"}));
    // A command nobody listens for is dispatched and ignored.
    EXPECT_TRUE(screen->dispatchEvent(make<GameEvent>(GameEvent::UPDATE)));
}

TEST(CommandRoutes, HandlerIsTheCommandExceptForFour) {
    const std::map<std::string, std::string> renamed = {
        {"endGame", "showGameOverScreen"},
        {"levelCompleteScreen", "showLevelCompleteScreen"},
        {"closeScreen", "closeTargetScreen"},
        {"startGame", "startNewGame"},
    };
    std::set<std::string> commands, handlers;
    for (const auto& route : events::commandRoutes()) {
        auto it = renamed.find(route.command);
        // A command missing from the renamed list must have a handler of exactly its own name.
        EXPECT_EQ(route.handler, it != renamed.end() ? it->second : std::string(route.command));
        EXPECT_TRUE(commands.insert(route.command).second) << "registered twice: " << route.command;
        // With the check above, this makes the routing one to one: no command has two routes and
        // no handler serves two commands.
        EXPECT_TRUE(handlers.insert(route.handler).second) << "handler serves two commands: " << route.handler;
        EXPECT_TRUE(allCommandStrings().count(route.command)) << "no constant for " << route.command;
    }
    EXPECT_EQ(events::handlerForCommand("endGame"), "showGameOverScreen");
    EXPECT_EQ(events::handlerForCommand("startLevel7"), "startLevel7");
}

TEST(CommandRoutes, CommandsWithoutListenerAreExactlyTheUnroutedOnes) {
    std::set<std::string> unrouted;
    for (const std::string& command : allCommandStrings())
        if (events::handlerForCommand(command).empty()) unrouted.insert(command);
    // Comparing whole sets catches both directions: a new command without a route, and one of
    // these gaining a route.
    EXPECT_EQ(unrouted, (std::set<std::string>{"update", "levelComplete", "gameComplete", "destroyTargetScreen",
                                                "showBonusContent", "showHelpScreen", "showComicsScreen",
                                                "billboardComplete"}));
}

TEST(CommandRoutes, LevelCommandsHaveTheirGaps) {
    // Numbers absent from the level commands. Filling such a gap means removing it from this list.
    const char* missing[] = {"startLevel29", "startLevel35", "showLevel29", "level21Passed", "level6PassedDLC"};
    for (const char* command : missing) {
        EXPECT_FALSE(allCommandStrings().count(command)) << command;
        // Looking up an unknown command gives an empty handler name, the same answer as for a
        // known command without a route.
        EXPECT_TRUE(events::handlerForCommand(command).empty()) << command;
    }
    // Only the two ends of the route table are pinned; the order between them is not checked.
    EXPECT_EQ(events::commandRoutes().front().command, std::string("levelCompleteScreen"));
    EXPECT_EQ(events::commandRoutes().back().command, std::string("resetLevel"));
}
