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

RigClip::RigClip(std::shared_ptr<const RigRow> row) : row_(std::move(row)) {
    MARKSMAN_ASSERT(row_ && "a rig class is registered with its row");
    std::vector<const RigScript*> scripts;
    for (const auto& script : row_->scripts) scripts.push_back(&script);
    std::stable_sort(scripts.begin(), scripts.end(), [](auto* a, auto* b) { return a->frame < b->frame; });
    for (const RigScript* script : scripts) {
        addFrameScript(script->frame - 1, [this, script] { script->run(*this); });
    }
    for (const PlacedClip& placed : row_->placed) {
        auto clip = getChildByName(placed.instance);
        if (auto body = platform::as<kit::BodyShape>(clip)) {
            objects::assignBodyParameters(body, placed.differs);
        } else if (auto joint = platform::as<kit::Joint>(clip)) {
            objects::assignJointParameters(joint, placed.differs);
        } else {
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
    platform::ClassRegistry::instance().add(kPackagePrefix + row->symbol, [row] {
        return platform::Ref<platform::Object>(platform::make<RigClip>(row));
    });
    content::Requirement need;
    need.symbol = kPackagePrefix + row->symbol;
    need.declaredBy = "rig row";
    for (const auto& placed : row->placed) need.instances.push_back(placed.instance);
    need.instances.insert(need.instances.end(), row->fields.begin(), row->fields.end());
    for (const auto& script : row->scripts) need.minimumFrames = std::max(need.minimumFrames, script.frame);
    content::require(need);
}

}  // namespace Tamsel2CS6_fla
