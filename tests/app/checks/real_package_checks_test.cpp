// The package's own checks on copies of the real content with one fault planted each: a check
// that misses a fault placed among the game's real symbols misses it in the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/checks/overlap_check.h"
#include "app/checks/result_caption_check.h"
#include "app/checks/text_fit_check.h"
#include "package_fixture.h"

namespace {

// The content is read once, at the first call, and shared by all tests in this program. It is
// handed out as const: a test that plants a fault first takes its own copy, so no fault leaks into
// another test.
const content::PackageRecords& realPackage() {
    static const content::PackageReading reading = content::readPackage(MARKSMAN_SOURCE_DIR "/content");
    return reading.records;
}

// Throws when the name is gone, so a symbol renamed in the content fails the test instead of
// leaving a fault unplanted. The reference points into the given records, so edits through it
// change that copy.
content::SymbolRecord& symbol(content::PackageRecords& records, const std::string& name) {
    const auto found = records.symbols.find(name);
    if (found == records.symbols.end()) throw std::runtime_error("the package has no symbol " + name);
    return found->second;
}

// Every element of a symbol, in every keyframe.
void forEachElement(content::SymbolRecord& symbol, const std::function<void(content::ElementRecord&)>& visit) {
    // Goes through the symbol's own elements only, not into the symbols they place. The visitor
    // may change an element but must not add or remove any, since the loops are running over those
    // lists.
    for (auto& layer : symbol.layers)
        for (auto& keyframe : layer.keyframes)
            for (auto& element : keyframe.elements) visit(element);
}

// Gives the first match in layer, keyframe and element order. If the same name stands in several
// keyframes, only the earliest is returned, and so only that one is changed by a caller.
content::ElementRecord& element(content::SymbolRecord& symbol, const std::function<bool(const content::ElementRecord&)>& which) {
    content::ElementRecord* found = nullptr;
    forEachElement(symbol, [&](content::ElementRecord& element) {
        // The walk cannot be stopped early, so the test on found keeps later matches from
        // replacing the first.
        if (!found && which(element)) found = &element;
    });
    if (!found) throw std::runtime_error("no such element in " + symbol.className);
    return *found;
}

// The name is captured by value, because the string built from a caller's literal may be gone by
// the time the predicate runs.
auto named(const std::string& name) {
    return [name](const content::ElementRecord& e) { return e.name == name; };
}
// Matches the whole text, so "CAR" does not find "CAR 1".
auto reading(const std::string& text) {
    return [text](const content::ElementRecord& e) { return e.kind == content::ElementRecord::Kind::Text && e.text.text == text; };
}

// A "CAR" label of 10 pt planted on the race cards (which show their car alone), copied from the
// BACK button's label so that it is a real text of the package.
content::ElementRecord& plantCardLabel(content::PackageRecords& records) {
    // A copy, not a reference: the edits below must leave the BACK button as it is.
    content::ElementRecord label = element(symbol(records, "betBackButton"), reading("BACK"));
    label.text.text = "CAR";
    label.text.size = 10;
    label.x = -36, label.y = -28, label.text.width = 72, label.text.height = 14;  // on the card's plate
    auto& card = symbol(records, "Tamsel2CS6_fla::carBetButton_1262");
    auto& elements = card.layers.at(0).keyframes.at(0).elements;
    // Built before push_back, while size() is still the index the new element will get.
    label.place = "symbols." + card.className + ".layers[0].keyframes[0].elements[" + std::to_string(elements.size()) + "]";
    elements.push_back(label);
    // The reference holds until another element is added to this keyframe, so callers use it at
    // once.
    return elements.back();
}

// The problems of `check` holding `fragment`.
std::vector<std::string> holding(const std::vector<content::PackageProblem>& problems, const std::string& fragment) {
    // Keeps the full texts in reported order. Callers use it both ways: an empty result proves a
    // kind of problem absent, a filled one proves it present.
    std::vector<std::string> out;
    for (const auto& problem : problems)
        if (problem.text().find(fragment) != std::string::npos) out.push_back(problem.text());
    return out;
}

// A layer added on top of a level, drawing one rectangle.
void addTopLayer(content::SymbolRecord& level, double x, double y, double width, double height) {
    content::ArtPrimitive rect;
    rect.kind = content::ArtPrimitive::Kind::Rect;
    rect.numbers = {x, y, width, height};
    rect.fill.solid = true;
    content::ElementRecord art;
    art.kind = content::ElementRecord::Kind::Art;
    art.art = {rect};
    // Taken before the layer is added, so layers.size() is the index of the new layer; the failure
    // text test builds the same path to look for it.
    art.place = "symbols." + level.className + ".layers[" + std::to_string(level.layers.size()) + "].keyframes[0].elements[0]";
    content::LayerRecord layer;
    layer.name = "planted";
    // One keyframe, starting at frame 1, with the rectangle as its only element.
    layer.keyframes.push_back({1, {art}});
    level.layers.push_back(layer);
}

TEST(RealPackage, ALayerOverALevelsFailureTextsIsNamedOnlyWhereItCoversOne) {
    // The real package: nothing drawn over a failure text.
    EXPECT_TRUE(holding(app::checkResultCaptions(realPackage()), "drawn under").empty())
        << fixture::joined(app::checkResultCaptions(realPackage()));
    // A layer above Level 9's failure texts, in a corner clear of them: nothing to name.
    content::PackageRecords clear = realPackage();
    // Covers 470..478 by 310..318, inside the 480 x 320 view but in its bottom right corner.
    addTopLayer(symbol(clear, "Level9"), 470, 310, 8, 8);
    EXPECT_TRUE(holding(app::checkResultCaptions(clear), "drawn under").empty())
        << fixture::joined(app::checkResultCaptions(clear));
    // The same layer across the whole view: each failure text it covers is named with the layer and where.
    content::PackageRecords over = realPackage();
    // Must be worked out before addTopLayer, which raises the layer count by one.
    const std::string planted = "symbols.Level9.layers[" + std::to_string(symbol(over, "Level9").layers.size()) + "]";
    addTopLayer(symbol(over, "Level9"), 0, 0, 480, 320);
    const auto found = holding(app::checkResultCaptions(over), "is drawn under art (" + planted);
    // ASSERT, because front() below needs at least one entry.
    ASSERT_FALSE(found.empty()) << fixture::joined(app::checkResultCaptions(over));
    EXPECT_NE(found.front().find("(shown through Level9 > txtL9H"), std::string::npos) << found.front();
    EXPECT_NE(found.front().find(", which covers it at x "), std::string::npos) << found.front();
}

TEST(RealPackage, APanelTheCodeSlidesInIsCheckedWhereItComesToRest) {
    // The untouched package must give no such problem, otherwise the rows below could pass without
    // their planted fault.
    EXPECT_TRUE(holding(app::checkOverlaps(realPackage()), "comes to rest").empty())
        << fixture::joined(app::checkOverlaps(realPackage()));
    struct Row {
        const char* why;
        // Changes the row's own copy of the package.
        std::function<void(content::PackageRecords&)> plant;
        const char* expected;
    };
    // The messages name a panel by its placed name and not its symbol: raceBetPanel2 shows up as
    // raceScr3, casinoBetPanel1 as casinoScr2.
    const Row rows[] = {
        {"car 2's card and label laid on car 1's in the race's stake panel",
         [](content::PackageRecords& r) {
             element(symbol(r, "raceBetPanel2"), named("car2Bet")).x = 36;
             // The label has to move as well, since the expected message is about the two texts
             // and not the cards.
             element(symbol(r, "raceBetPanel2"), reading("CAR 2")).x = 6;
         },
         "RaceSelectScreenArt: text \"CAR 1\" (RaceSelectScreenArt > raceScr3) and text \"CAR 2\" (RaceSelectScreenArt > "
         "raceScr3) lie on each other"},
        {"the coin toss's TAILS label on HEADS",
         [](content::PackageRecords& r) { element(symbol(r, "casinoBetPanel1"), reading("TAILS")).x = 61; },
         "where casinoScr2 comes to rest"},
        {"a second BACK button in the bets' money warning",
         [](content::PackageRecords& r) {
             auto& warning = symbol(r, "Tamsel2CS6_fla::moneyWarningWindow_1024");
             content::ElementRecord back;
             back.kind = content::ElementRecord::Kind::Symbol;
             back.symbol = "betBackButton";
             // Both copies stand at the same point, so they cover each other fully.
             back.x = 0, back.y = 0;
             // Separate names and places let the check tell the two buttons apart. Each push_back
             // stores a copy, so back can be reused for the second one.
             for (const char* name : {"backButton", "backButton2"}) {
                 back.name = name;
                 back.place = "symbols." + warning.className + ".layers[1].keyframes[0].elements[" + name + "]";
                 warning.layers[1].keyframes[0].elements.push_back(back);
             }
         },
         "where moneyWarning comes to rest"},
        {"the weapon shop's warning words run past the view where it comes to rest",
         [](content::PackageRecords& r) {
             // Only part of the text leaves the stage, which is reported; the fixture's Signs
             // lying wholly below the stage are not.
             element(symbol(r, "Tamsel2CS6_fla::weaponWarningWindow_1062"), reading("Fit one scope and one damage part!")).x = 150;
         },
         "lies partly outside the 480 x 320 stage"},
    };
    for (const Row& row : rows) {
        // A fresh copy for each row keeps the faults from adding up.
        content::PackageRecords planted = realPackage();
        row.plant(planted);
        const auto problems = app::checkOverlaps(planted);
        EXPECT_FALSE(holding(problems, row.expected).empty()) << row.why << ":\n" << fixture::joined(problems);
        // Asked separately, because some expected fragments end before the words about the resting
        // place, and the two may be met by different problems.
        EXPECT_FALSE(holding(problems, "comes to rest").empty()) << row.why << ":\n" << fixture::joined(problems);
    }
}

TEST(RealPackage, ATextThePlayerCannotReadIsNamed) {
    // No text of the real package may be reported at all, which is stricter than the filtered
    // baselines of the tests above.
    EXPECT_TRUE(app::checkTextSight(realPackage()).empty()) << fixture::joined(app::checkTextSight(realPackage()));
    struct Row {
        const char* why;
        std::function<void(content::PackageRecords&)> plant;
        const char* expected;
    };
    // Two limits are tried: contrast below 3 and height below 6 pt. Equal colours give the lowest
    // contrast there is, 1, as in the first row.
    const Row rows[] = {
        {"BACK written in its button's own face colour",
         [](content::PackageRecords& r) { element(symbol(r, "betBackButton"), reading("BACK")).text.color.rgb = 0x5a5f66; },
         "text \"BACK\" is written #5a5f66 on its plate #5a5f66: contrast 1, below 3"},
        {"the stake panel's BET label in grey on its grey plate",
         [](content::PackageRecords& r) { element(symbol(r, "raceBetPanel1"), reading("BET")).text.color.rgb = 0x2a3540; },
         "text \"BET\" is written #2a3540 on its plate #1f2a36"},
        {"the car card's label in grey, the card shown in car 1's red",
         [](content::PackageRecords& r) {
             // Grey reads on the card's own plate, not once the card is tinted in car 1's red.
             plantCardLabel(r).text.color.rgb = 0xaab0b8;
             content::ColorTransformRecord red;
             // Multipliers are fractions of full brightness: white would become about 192, 57, 43
             // (0.7529 x 255 = 192).
             red.redMultiplier = 0.7529, red.greenMultiplier = 0.2235, red.blueMultiplier = 0.1686;
             // Set on the placed card and not on its symbol, so the tint belongs to this one use
             // of it.
             element(symbol(r, "raceBetPanel2"), named("car1Bet")).colorTransform = red;
         },
         "(in the colours of car1Bet): contrast"},
        {"the stake's label shrunk to 4 pt",
         [](content::PackageRecords& r) { element(symbol(r, "raceBetPanel1"), reading("BET")).text.size = 4; },
         "text \"BET\" is drawn 4 pt high on the stage, below 6"},
        {"the car's label in a card placed at a third of its size",
         [](content::PackageRecords& r) {
             plantCardLabel(r);
             // The label keeps its 10 pt; 10 x 0.3 = 3 pt on the stage. Narrowing the width alone
             // is enough for the check to count the text as smaller.
             element(symbol(r, "raceBetPanel2"), named("car1Bet")).scaleX = 0.3;
         },
         "text \"CAR\" is drawn 3 pt high on the stage, below 6"},
    };
    for (const Row& row : rows) {
        content::PackageRecords planted = realPackage();
        row.plant(planted);
        const auto problems = app::checkTextSight(planted);
        // One matching problem is enough, as a planted fault may raise others too.
        EXPECT_FALSE(holding(problems, row.expected).empty()) << row.why << ":\n" << fixture::joined(problems);
    }
}

TEST(RealPackage, AFontTooTallForItsFieldSaysTheHeightItNeeds) {
    content::PackageRecords planted = realPackage();
    auto& bet = element(symbol(planted, "raceBetPanel1"), named("betTxt"));
    // A line of 27 pt type cannot fit into a height of 22, hence the 0 whole lines expected below.
    // The 22 is repeated in that message, so change both together.
    bet.text.size = 27, bet.text.height = 22;
    const auto problems = app::checkTextFit(planted, {});
    // Stops before the line height, which depends on the font and is left open.
    const auto found = holding(problems, "text \"100\" needs 1 line(s) of ");
    ASSERT_EQ(found.size(), 1u) << fixture::joined(problems);
    EXPECT_NE(found[0].find(" pt high; its field (height 22) shows 0 whole line(s)"), std::string::npos) << found[0];
}

}  // namespace
