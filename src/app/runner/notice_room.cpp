#include "app/runner/notice_room.h"

#include <optional>

#include "app/checks/live_layout_check.h"
#include "app/checks/text_fit_check.h"
#include "content/package_reader.h"
#include "platform/display/display_object_container.h"
#include "platform/display/stage.h"

namespace app {

namespace {

// Where a notice stands when nothing is in its way: against the right edge, below the pause button
// and the wind read-out.
constexpr double kHomeRight = 472, kHomeTop = 140;

// The pieces of a stage, read by the layout check's rules from the package's records.
class StagePieces {
public:
    explicit StagePieces(const std::string& contentDir)
        : package_(content::readPackage(contentDir)),
          check_(package_.records),
          view_(visibleArea(package_.records, Stage{})) {}

    platform::NoticeRoom roomFor(const platform::Stage& stage, const platform::DisplayObject& notice) {
        platform::NoticeRoom room;
        room.area = {view_.left, view_.top, view_.width(), view_.height()};
        for (const LivePiece& live : check_.pieces(stage)) {
            if (within(live.object, notice)) continue;
            const layout::Box& box = live.piece.box;
            if (!box.empty()) room.taken.push_back({box.left, box.top, box.width(), box.height()});
        }
        return room;
    }

private:
    static bool within(const platform::DisplayObject* object, const platform::DisplayObject& notice) {
        for (; object; object = object->parent().get()) {
            if (object == &notice) return true;
        }
        return false;
    }

    content::PackageReading package_;
    LiveLayoutCheck check_;
    layout::Box view_;
};

}  // namespace

platform::NoticePlaces noticePlaces(const std::string& contentDir) {
    auto pieces = std::make_shared<std::optional<StagePieces>>();
    return {platform::Point(kHomeRight, kHomeTop), [contentDir, pieces](const platform::Stage& stage, const platform::DisplayObject& notice) {
                if (!*pieces) pieces->emplace(contentDir);
                return (*pieces)->roomFor(stage, notice);
            }};
}

}  // namespace app
