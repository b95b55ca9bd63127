/*
 * Queues notices for the player and shows them one at a time. post() adds to a queue shared by the
 * whole process, and updateOn() takes from it only once the stage holds no notice. No pointer to
 * the panel is kept: showingOn() finds it again among the stage's children, and the panel carries
 * its own start time.
 */
#include "platform/player_notice.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/stage.h"
#include "platform/text_field.h"
#include "platform/trace.h"

namespace platform {

namespace {
// The content's own panel colours and type: the dark of its panels, the white of its text.
constexpr std::uint32_t kPanelColor = 0x1b1f24;
constexpr double kPanelAlpha = 0.92;
constexpr std::uint32_t kEdgeColor = 0xf4d27a;
constexpr std::uint32_t kTextColor = 0xffffff;
constexpr double kTextSize = 11;
constexpr double kPadding = 6;
}  // namespace

std::deque<std::string>& PlayerNotice::waiting() {
    static std::deque<std::string> notices;
    return notices;
}

void PlayerNotice::post(const std::string& words) {
    trace("notice", words);
    waiting().push_back(words);
}

void PlayerNotice::discardWaiting() { waiting().clear(); }

PlayerNotice::PlayerNotice(const std::string& words, double stageWidth) : words_(words) {
    setMouseEnabled(false);
    setMouseChildren(false);
    // The floor of 24 keeps textWidth at 12 or more on a very narrow stage, so the division below
    // never meets zero or a negative width.
    const double width = std::max(stageWidth - 2 * kMargin, 4 * kPadding);
    const double textWidth = width - 2 * kPadding;
    // Lines as the text field's own estimate measures them (0.6 em a character), rounded up.
    const double lines = std::max(1.0, std::ceil(words.size() * 0.6 * kTextSize / textWidth));
    // 100 bytes on a stage 316 wide: textWidth is 288, 660 / 288 rounds up to 3 lines, so the text
    // is 46.9 high and the panel 58.9.
    const double textHeight = lines * kTextSize * 1.3 + 4;
    const double height = textHeight + 2 * kPadding;

    graphics().lineStyle(1, kEdgeColor);
    graphics().beginFill(kPanelColor, kPanelAlpha);
    graphics().drawRoundRect(0, 0, width, height, 8, 8);
    graphics().endFill();

    auto text = make<TextField>();
    TextFormat format;
    format.size = kTextSize;
    format.color = kTextColor;
    format.align = "center";
    text->setDefaultTextFormat(format);
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setSelectable(false);
    text->setMouseEnabled(false);
    text->setBoxSize(textWidth, textHeight);
    text->setX(kPadding);
    text->setY(kPadding);
    text->setText(words);
    addChild(text);
    setX(kMargin);
    setY(kMargin);
    // Time spent in the queue does not count towards kShowMs, as updateOn() builds the panel just
    // before adding it.
    shownAt_ = Clock::instance().now();
}

Ref<PlayerNotice> PlayerNotice::showingOn(const Stage& stage) {
    // Searched from the top down, where updateOn() keeps the notice.
    for (int i = stage.numChildren() - 1; i >= 0; --i) {
        if (auto notice = as<PlayerNotice>(stage.getChildAt(i))) return notice;
    }
    return nullptr;
}

void PlayerNotice::updateOn(Stage& stage) {
    Ref<PlayerNotice> showing = showingOn(stage);
    if (showing && Clock::instance().now() - showing->shownAt_ >= kShowMs) {
        stage.removeChild(showing);
        // Cleared so that the next waiting notice goes up in this same call.
        showing = nullptr;
    }
    if (!showing && !waiting().empty()) {
        showing = make<PlayerNotice>(waiting().front(), stage.stageWidth());
        waiting().pop_front();
        stage.addChild(showing);
    }
    // Whatever was put on the stage after it goes below it.
    if (showing && stage.getChildIndex(showing) != stage.numChildren() - 1)
        stage.setChildIndex(showing, stage.numChildren() - 1);
}

}  // namespace platform
