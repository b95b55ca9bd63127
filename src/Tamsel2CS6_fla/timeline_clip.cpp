/*
 * Turns rows of frame actions into movie clips. Registering a row stores it under its bare symbol,
 * binds a factory for the prefixed name in the class registry and declares to the content
 * validator what the row relies on. A clip made by that factory shares the row and installs a
 * frame script for each of its actions.
 */
#include "Tamsel2CS6_fla/timeline_clip.h"

#include <algorithm>
#include <map>

#include "content/requirement.h"
#include "platform/core/class_registry.h"

namespace Tamsel2CS6_fla {

namespace {

// Built on the first call, so static registrations in other files can use it whatever order they
// are initialised in.
std::map<std::string, std::shared_ptr<const ClipRow>>& rowTable() {
    static std::map<std::string, std::shared_ptr<const ClipRow>> table;
    return table;
}

std::string withoutPrefix(const std::string& symbol) {
    const std::string prefix = kPackagePrefix;
    return symbol.rfind(prefix, 0) == 0 ? symbol.substr(prefix.size()) : symbol;
}

content::Requirement requirementOf(const ClipRow& row) {
    content::Requirement need;
    need.symbol = kPackagePrefix + row.symbol;
    need.declaredBy = "timeline clip row";
    need.instances = row.fields;
    for (const auto& script : row.scripts) {
        // The highest scripted frame or jump target counts: footSaw_805, with 13 jumping to 1 and
        // a stop on 38, needs 38 frames.
        need.minimumFrames = std::max(need.minimumFrames, script.frame);
        const ClipAction& action = script.action;
        if (action.kind == ClipAction::Kind::PlayFromFrame) need.minimumFrames = std::max(need.minimumFrames, action.frame);
        if (action.kind == ClipAction::Kind::PlayFromLabel) need.labels.push_back(action.name);
        // A child already declared in fields, or stopped from several frames, is listed once.
        if (action.kind == ClipAction::Kind::StopChild &&
            std::find(need.instances.begin(), need.instances.end(), action.name) == need.instances.end()) {
            need.instances.push_back(action.name);
        }
    }
    return need;
}

}  // namespace

TimelineClip::TimelineClip(std::shared_ptr<const ClipRow> row) : row_(std::move(row)) {
    std::vector<const FrameAction*> scripts;
    for (const auto& script : row_->scripts) scripts.push_back(&script);
    // Stable, so two actions on the same frame keep the order of the row.
    std::stable_sort(scripts.begin(), scripts.end(), [](auto* a, auto* b) { return a->frame < b->frame; });
    // Rows are never removed and the clip owns its scripts, so both pointers stay valid.
    for (const FrameAction* script : scripts) {
        // Rows count frames from 1, addFrameScript from 0: the stop on frame 45 is added at index
        // 44.
        addFrameScript(script->frame - 1, [this, script] { run(script->action); });
    }
}

platform::Ref<platform::MovieClip> TimelineClip::field(const std::string& name) const {
    return child<platform::MovieClip>(name);
}

void TimelineClip::run(const ClipAction& action) {
    switch (action.kind) {
    case ClipAction::Kind::Stop:
        stop();
        break;
    case ClipAction::Kind::PlayFromFrame:
        gotoAndPlay(action.frame);
        break;
    case ClipAction::Kind::PlayFromLabel:
        gotoAndPlay(std::string_view(action.name));
        break;
    case ClipAction::Kind::StopChild:
        // An empty field: the script has no effect.
        if (auto target = field(action.name)) target->stop();
        break;
    }
}

RegisterClipRows::RegisterClipRows(std::initializer_list<ClipRow> rows) {
    for (const ClipRow& source : rows) {
        auto row = std::make_shared<const ClipRow>(source);
        // Replaces an earlier row of the same symbol; clips already made from that one still hold
        // it.
        rowTable()[row->symbol] = row;
        platform::ClassRegistry::instance().add(kPackagePrefix + row->symbol, [row] {
            return platform::Ref<platform::Object>(platform::make<TimelineClip>(row));
        });
        content::require(requirementOf(*row));
    }
}

std::shared_ptr<const ClipRow> findClipRow(const std::string& symbol) {
    auto& table = rowTable();
    auto it = table.find(withoutPrefix(symbol));
    return it == table.end() ? nullptr : it->second;
}

}  // namespace Tamsel2CS6_fla
