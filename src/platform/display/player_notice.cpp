#include "platform/display/player_notice.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"

namespace platform {

namespace {
// The content's own panel colours and type: the dark of its panels, the white of its text.
constexpr std::uint32_t kPanelColor = 0x1b1f24;
constexpr double kPanelAlpha = 0.92;
constexpr std::uint32_t kEdgeColor = 0xf4d27a;
constexpr double kEdgeWidth = 1;
constexpr std::uint32_t kTextColor = 0xffffff;
constexpr double kTextSize = 11;
constexpr double kPadding = 6;
constexpr double kGutters = 4;  // the text field's 2 points on each side

// Where each code point of `text` starts, and its end.
std::vector<std::size_t> codePointStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// The code points [first, last) of `text` to cut from, in code points: its longest run without a
// space (a path, as a rule), so every word of the reason stays; all of it when that run is short.
std::pair<std::size_t, std::size_t> cuttable(const std::string& text, const std::vector<std::size_t>& starts) {
    std::pair<std::size_t, std::size_t> longest{0, 0};
    std::size_t runStart = 0;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        if (text[starts[i]] == ' ') {
            runStart = i + 1;
        } else if (i + 1 - runStart > longest.second - longest.first) {
            longest = {runStart, i + 1};
        }
    }
    return longest;
}

// Shows `words` in `field` (whose box is as wide as it may be), shortened when they need more than
// PlayerNotice::kMaxLines lines: code points cut from the middle of the longest run without a
// space, "..." in their place, as few as will do; from the middle of the whole text when cutting
// all of that run is not enough.
void fitText(TextField& field, const std::string& words) {
    field.setText(words);
    if (field.numLines() <= PlayerNotice::kMaxLines) return;
    const std::string whole = field.text();
    const std::vector<std::size_t> starts = codePointStarts(whole);
    // Plain variables, not a structured binding: the lambda below captures them.
    std::size_t first = 0, last = 0;
    std::tie(first, last) = cuttable(whole, starts);
    const auto keeping = [&](std::size_t kept) {
        const std::size_t head = (kept + 1) / 2, tail = kept - head;
        return whole.substr(0, starts[first + head]) + "..." + whole.substr(starts[last - tail]);
    };
    field.setText(keeping(0));
    if (field.numLines() > PlayerNotice::kMaxLines) first = 0, last = starts.size() - 1;
    // The most code points kept that still fit: keeping fewer never needs more lines.
    std::size_t low = 0, high = last - first;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        field.setText(keeping(middle));
        if (field.numLines() <= PlayerNotice::kMaxLines)
            low = middle;
        else
            high = middle - 1;
    }
    field.setText(keeping(low));
}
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

PlayerNotice::PlayerNotice(const std::string& words) : words_(words), text_(make<TextField>()) {
    setMouseEnabled(false);
    setMouseChildren(false);
    TextFormat format;
    format.size = kTextSize;
    format.color = kTextColor;
    text_->setDefaultTextFormat(format);
    text_->setMultiline(true);
    text_->setWordWrap(true);
    text_->setSelectable(false);
    text_->setMouseEnabled(false);
    const double widest = kAreaWidth - 2 * kPadding;
    text_->setBoxSize(widest, kAreaHeight - 2 * kPadding);
    fitText(*text_, words);
    // As wide as the widest line, when that breaks the text into the same lines.
    const TextExtent wide = text_->measureText();
    text_->setBoxSize(std::min(widest, std::ceil(wide.width) + kGutters + 1), text_->boxHeight());
    if (text_->numLines() != wide.lines) text_->setBoxSize(widest, text_->boxHeight());
    const TextExtent shown = text_->measureText();
    text_->setBoxSize(text_->boxWidth(), std::ceil(shown.height) + kGutters);
    text_->setX(kPadding);
    text_->setY(kPadding);
    addChild(text_);

    graphics().lineStyle(kEdgeWidth, kEdgeColor);
    graphics().beginFill(kPanelColor, kPanelAlpha);
    graphics().drawRoundRect(0, 0, text_->boxWidth() + 2 * kPadding, text_->boxHeight() + 2 * kPadding, 8, 8);
    graphics().endFill();
    // Against the area's right edge, its edge line inside the area: what it leaves free on the left
    // stays free.
    setX(kAreaRight - (text_->boxWidth() + 2 * kPadding) - kEdgeWidth / 2);
    setY(kAreaTop + kEdgeWidth / 2);
    shownAt_ = Clock::instance().now();
}

Ref<PlayerNotice> PlayerNotice::showingOn(const Stage& stage) {
    for (int i = stage.numChildren() - 1; i >= 0; --i) {
        if (auto notice = as<PlayerNotice>(stage.getChildAt(i))) return notice;
    }
    return nullptr;
}

void PlayerNotice::updateOn(Stage& stage) {
    // A notice on the stage is alive, so with none alive and none waiting there is nothing to do:
    // the frame skips the walk over the stage's children.
    static WeakRef<PlayerNotice> lastShown;
    if (waiting().empty() && !lastShown.lock()) return;
    Ref<PlayerNotice> showing = showingOn(stage);
    if (showing && Clock::instance().now() - showing->shownAt_ >= kShowMs) {
        stage.removeChild(showing);
        showing = nullptr;
    }
    if (!showing && !waiting().empty()) {
        showing = make<PlayerNotice>(waiting().front());
        waiting().pop_front();
        stage.addChild(showing);
        lastShown = showing;
    }
    // Whatever was put on the stage after it goes below it.
    if (showing && stage.getChildIndex(showing) != stage.numChildren() - 1)
        stage.setChildIndex(showing, stage.numChildren() - 1);
}

}  // namespace platform
