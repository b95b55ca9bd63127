/*
 * Turns a rig row into a registered class and, when a clip is made, into a configured figure.
 * RegisterRig puts the row behind a shared pointer, binds a factory to it and declares what the
 * symbol must contain, using only instance names. The first RigClip built from a row makes
 * PlacedRows read its tables; later clips reuse the result.
 */
#include "Tamsel2CS6_fla/rig_clip.h"

#include <algorithm>

#include "Tamsel2CS6_fla/timeline_clip.h"
#include "content/requirement.h"
#include "kit/body_shape.h"
#include "kit/joint.h"
#include "platform/core/assert.h"
#include "platform/core/class_registry.h"
#include "platform/core/errors.h"

namespace Tamsel2CS6_fla {

struct PlacedRows::Shared {
    std::vector<std::string> instances;
    std::function<std::vector<PlacedClip>()> read;  // empty once read
    std::vector<PlacedClip> rows;
};

PlacedRows::PlacedRows(std::vector<PlacedClip> rows) : shared_(std::make_shared<Shared>()) {
    // The names are copied before the next line moves the rows away.
    for (const auto& row : rows) shared_->instances.push_back(row.instance);
    shared_->rows = std::move(rows);
}

PlacedRows::PlacedRows(std::vector<std::string> instances, std::function<std::vector<PlacedClip>()> read)
    : shared_(std::make_shared<Shared>()) {
    shared_->instances = std::move(instances);
    shared_->read = std::move(read);
}

const std::vector<PlacedClip>& PlacedRows::rows() const {
    if (shared_->read) {
        // The reader is taken out and cleared before it is called, so it runs once for all copies
        // sharing this state. The explicit null matters because a moved-from std::function has an
        // unspecified value.
        auto read = std::move(shared_->read);
        shared_->read = nullptr;
        shared_->rows = read();
        // Compares only the counts; the order of names and rows is up to whoever supplies both.
        MARKSMAN_ASSERT(shared_->rows.size() == shared_->instances.size() && "the rows are of the instances named");
    }
    return shared_->rows;
}

const std::vector<std::string>& PlacedRows::instances() const { return shared_->instances; }

RigClip::RigClip(std::shared_ptr<const RigRow> row) : row_(std::move(row)) {
    MARKSMAN_ASSERT(row_ && "a rig class is registered with its row");
    std::vector<const RigScript*> scripts;
    for (const auto& script : row_->scripts) scripts.push_back(&script);
    // Sorted by frame, with the stable sort keeping scripts of one frame in row order. The
    // pointers stay valid because row_ keeps the row alive as long as the clip.
    std::stable_sort(scripts.begin(), scripts.end(), [](auto* a, auto* b) { return a->frame < b->frame; });
    for (const RigScript* script : scripts) {
        // Rows count frames from 1 and addFrameScript from 0: a script for frame 35 is added at
        // index 34.
        addFrameScript(script->frame - 1, [this, script] { script->run(*this); });
    }
    for (const PlacedClip& placed : row_->placed) {
        auto clip = getChildByName(placed.instance);
        if (auto body = platform::as<kit::BodyShape>(clip)) {
            objects::assignBodyParameters(body, placed.differs);
        } else if (auto joint = platform::as<kit::Joint>(clip)) {
            objects::assignJointParameters(joint, placed.differs);
        } else {
            // A clip that is neither a body nor a joint ends here too.
            platform::throwNullReference();  // as for any placed clip the symbol lacks
        }
    }
}

void RigClip::showChild(const std::string& name, bool visible) {
    if (auto c = getChildByName(name)) c->setVisible(visible);
}

std::string RigClip::className() const { return kPackagePrefix + row_->symbol; }

PlacedClip jointRow(std::string instance, std::string type, std::string target1, std::string target2,
                    objects::ParameterValues other) {
    objects::JointRow row;
    // Copied, not moved, because the returned PlacedClip still needs the name.
    row.instance = instance;
    row.type = std::move(type);
    row.target1Name = std::move(target1);
    row.target2Name = std::move(target2);
    row.other = std::move(other);
    return {std::move(instance), objects::jointValues(row)};
}

PlacedClip limitedJointRow(std::string instance, std::string type, std::string target1, std::string target2,
                           double lower, double upper, objects::ParameterValues other) {
    objects::JointRow row;
    row.instance = instance;
    row.type = std::move(type);
    row.target1Name = std::move(target1);
    row.target2Name = std::move(target2);
    row.enableLimit = true;
    row.lowerLimit = lower;
    row.upperLimit = upper;
    row.other = std::move(other);
    return {std::move(instance), objects::jointValues(row)};
}

RegisterRig::RegisterRig(RigRow source) {
    auto row = std::make_shared<const RigRow>(std::move(source));
    // The factory holds the row, so every clip of this symbol shares one copy of it.
    platform::ClassRegistry::instance().add(kPackagePrefix + row->symbol, [row] {
        return platform::Ref<platform::Object>(platform::make<RigClip>(row));
    });
    content::Requirement need;
    need.symbol = kPackagePrefix + row->symbol;
    need.declaredBy = "rig row";
    // Asks for the names alone; going through rows() would parse the tables of every rig at
    // startup.
    need.instances = row->placed.instances();
    need.instances.insert(need.instances.end(), row->fields.begin(), row->fields.end());
    // The highest scripted frame wins: scripts at 1 and 35 require at least 35 frames, unless the
    // default is higher.
    for (const auto& script : row->scripts) need.minimumFrames = std::max(need.minimumFrames, script.frame);
    content::require(need);
}

}  // namespace Tamsel2CS6_fla
