#pragma once
// The timeline clips of the content package: symbols whose class only adds a few frame
// scripts, each of which stops the clip, jumps it, or stops one named child. One generic class
// (TimelineClip) serves them all, driven by a row per symbol. A row is registered from the file
// of the package that owns the clip (see docs/clips.md):
//
//   static const Tamsel2CS6_fla::RegisterClipRows rows({
//       {"bloodLev1_19", {{45, ClipAction::stop()}}},
//       {"urineAnim_50", {{121, ClipAction::playFrom(81)}, {132, ClipAction::stop()}}},
//   });
//
// Each row binds the class "Tamsel2CS6_fla::<symbol>" in the class registry (the content
// package names the symbol so) and declares to the content validator that the symbol exists,
// has every scripted frame, every label jumped to and every child a script stops.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/movie_clip.h"

namespace Tamsel2CS6_fla {

inline constexpr const char* kPackagePrefix = "Tamsel2CS6_fla::";

struct ClipAction {
    enum class Kind { Stop, PlayFromFrame, PlayFromLabel, StopChild };
    Kind kind = Kind::Stop;
    int frame = 0;         // PlayFromFrame
    std::string name;      // PlayFromLabel: the label; StopChild: the child's instance name

    static ClipAction stop() { return {}; }
    static ClipAction playFrom(int frame) { return {Kind::PlayFromFrame, frame, {}}; }
    static ClipAction playFrom(std::string label) { return {Kind::PlayFromLabel, 0, std::move(label)}; }
    static ClipAction stopChild(std::string child) { return {Kind::StopChild, 0, std::move(child)}; }
};

struct FrameAction {
    int frame = 1;  // 1-based
    ClipAction action;
};

struct ClipRow {
    std::string symbol;                  // without the package prefix: "bloodLev1_19"
    std::vector<FrameAction> scripts;    // any order; registered ascending
    std::vector<std::string> fields = {};  // declared children (checked by the validator)
};

class TimelineClip : public platform::MovieClip {
public:
    explicit TimelineClip(std::shared_ptr<const ClipRow> row);

    const ClipRow& row() const { return *row_; }
    // The declared child of that name, or null.
    platform::Ref<platform::MovieClip> field(const std::string& name) const;

    std::string className() const override { return kPackagePrefix + row_->symbol; }

private:
    void run(const ClipAction& action);
    std::shared_ptr<const ClipRow> row_;
};

// Registers rows at static initialisation; a symbol registered twice keeps the later row.
struct RegisterClipRows {
    RegisterClipRows(std::initializer_list<ClipRow> rows);
};

// The row bound to a symbol (with or without the prefix), or null.
std::shared_ptr<const ClipRow> findClipRow(const std::string& symbol);

}  // namespace Tamsel2CS6_fla
