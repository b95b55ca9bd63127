#include "platform/display/player_notice.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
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

// The process's notices: those waiting, the one last put on a stage, and where they stand.
struct NoticeBoard {
    std::deque<std::string> waiting;
    // A notice on a stage is alive: with none alive and none waiting a frame has nothing to do.
    WeakRef<PlayerNotice> lastShown;
    NoticePlaces places;

    void reset() { *this = NoticeBoard{}; }
};

NoticeBoard& board() {
    static NoticeBoard notices;
    return notices;
}

// Whether `box` meets any box of `taken` (more than along an edge).
bool meetsAny(const Rectangle& box, const std::vector<Rectangle>& taken) {
    return std::any_of(taken.begin(), taken.end(), [&](const Rectangle& t) { return !box.intersection(t).isEmpty(); });
}

bool inside(const Rectangle& box, const Rectangle& area) {
    return box.left() >= area.left() && box.top() >= area.top() && box.right() <= area.right() &&
           box.bottom() <= area.bottom();
}

// The places a panel of `width` x `height` is tried at in `area`: its home, and against each
// edge of the area and of what is taken (a clear place nearest home touches one of these, or is home).
std::vector<Point> candidatePlaces(double width, double height, const NoticeRoom& room, const Point& home) {
    std::vector<double> xs{home.x - width, room.area.left(), room.area.right() - width};
    std::vector<double> ys{home.y, room.area.top(), room.area.bottom() - height};
    for (const Rectangle& t : room.taken) {
        xs.push_back(t.right()), xs.push_back(t.left() - width);
        ys.push_back(t.bottom()), ys.push_back(t.top() - height);
    }
    std::vector<Point> places;
    for (double x : xs)
        for (double y : ys)
            if (inside({x, y, width, height}, room.area)) places.push_back({x, y});
    return places;
}

double distanceToHome(const Point& place, double width, const Point& home) {
    return std::hypot(place.x + width - home.x, place.y - home.y);
}
}  // namespace

void PlayerNotice::post(const std::string& words) {
    trace("notice", words);
    board().waiting.push_back(words);
}

void PlayerNotice::setPlaces(NoticePlaces places) { board().places = std::move(places); }

void PlayerNotice::discardWaiting() { board().reset(); }

PlayerNotice::PlayerNotice(const std::string& words, double width) : words_(words), text_(make<TextField>()) {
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
    text_->setX(kPadding + kEdgeWidth / 2);
    text_->setY(kPadding + kEdgeWidth / 2);
    addChild(text_);
    layOut(width);
    lastTick_ = Clock::instance().now();
}

double PlayerNotice::panelWidth() const { return text_->boxWidth() + 2 * kPadding + kEdgeWidth; }
double PlayerNotice::panelHeight() const { return text_->boxHeight() + 2 * kPadding + kEdgeWidth; }

void PlayerNotice::layOut(double width) {
    const double widest = std::max(width, kMinWidth) - kEdgeWidth - 2 * kPadding;
    auto known = layouts_.find(widest);
    if (known == layouts_.end()) {
        text_->setBoxSize(widest, kMaxLines * 3 * kTextSize);
        fitText(*text_, words_);
        // As wide as the widest line, when that breaks the text into the same lines.
        const TextExtent wide = text_->measureText();
        text_->setBoxSize(std::min(widest, std::ceil(wide.width) + kGutters + 1), text_->boxHeight());
        if (text_->numLines() != wide.lines) text_->setBoxSize(widest, text_->boxHeight());
        const TextExtent shown = text_->measureText();
        known = layouts_.emplace(widest, Layout{text_->text(), text_->boxWidth(), std::ceil(shown.height) + kGutters}).first;
    }
    const Layout& layout = known->second;
    if (text_->text() != layout.text) text_->setText(layout.text);
    text_->setBoxSize(layout.width, layout.height);

    graphics().clear();
    graphics().lineStyle(kEdgeWidth, kEdgeColor);
    graphics().beginFill(kPanelColor, kPanelAlpha);
    // The edge line inside the panel's box: what the box leaves free stays free.
    graphics().drawRoundRect(kEdgeWidth / 2, kEdgeWidth / 2, text_->boxWidth() + 2 * kPadding,
                             text_->boxHeight() + 2 * kPadding, 8, 8);
    graphics().endFill();
}

bool PlayerNotice::standClear(const NoticeRoom& room, const Point& home) {
    std::vector<Rectangle> taken;
    for (Rectangle t : room.taken) {
        t.inflate(kClearance, kClearance);
        taken.push_back(t);
    }
    const NoticeRoom kept{room.area, taken};
    const auto clear = [&](const Rectangle& box) { return inside(box, room.area) && !meetsAny(box, taken); };
    if (clear({x(), y(), panelWidth(), panelHeight()})) return true;
    // The panel of its own width, else a wider one (fewer lines, lower), else a narrower one, that
    // has a clear place, at the clear place nearest home.
    const double widest = std::min(kMaxWidth, room.area.width);
    std::vector<double> widths{widest};
    for (double width = widest + 40; width <= room.area.width; width += 40) widths.push_back(width);
    if (room.area.width > widest) widths.push_back(room.area.width);
    for (double width = widest - 20; width >= kMinWidth; width -= 20) widths.push_back(width);
    for (double width : widths) {
        layOut(width);
        const double w = panelWidth(), h = panelHeight();
        std::optional<Point> best;
        for (const Point& place : candidatePlaces(w, h, kept, home)) {
            if (!clear({place.x, place.y, w, h})) continue;
            if (!best || distanceToHome(place, w, home) < distanceToHome(*best, w, home)) best = place;
        }
        if (best) {
            setX(best->x), setY(best->y);
            return true;
        }
    }
    return false;
}

Ref<PlayerNotice> PlayerNotice::showingOn(const Stage& stage) {
    for (int i = stage.numChildren() - 1; i >= 0; --i) {
        if (auto notice = as<PlayerNotice>(stage.getChildAt(i))) return notice;
    }
    return nullptr;
}

void PlayerNotice::updateOn(Stage& stage) {
    NoticeBoard& notices = board();
    if (notices.waiting.empty() && !notices.lastShown.lock()) return;
    Ref<PlayerNotice> showing = showingOn(stage);
    if (showing) {
        // Its time runs while it is seen.
        const double now = Clock::instance().now();
        if (showing->visible()) showing->seenMs_ += now - showing->lastTick_;
        showing->lastTick_ = now;
        if (showing->seenMs_ >= kShowMs) {
            stage.removeChild(showing);
            showing = nullptr;
        }
    }
    const Point home = notices.places.room ? notices.places.home : Point(stage.stageWidth() - 8.0, 8.0);
    if (!showing && !notices.waiting.empty()) {
        showing = make<PlayerNotice>(notices.waiting.front());
        notices.waiting.pop_front();
        showing->setX(home.x - showing->panelWidth());
        showing->setY(home.y);
        stage.addChild(showing);
        notices.lastShown = showing;
    }
    if (!showing) return;
    // Whatever was put on the stage after it goes below it.
    if (stage.getChildIndex(showing) != stage.numChildren() - 1)
        stage.setChildIndex(showing, stage.numChildren() - 1);
    // Where no place is clear it waits unseen, and shows again once one is.
    if (notices.places.room) showing->setVisible(showing->standClear(notices.places.room(stage, *showing), home));
}

}  // namespace platform
