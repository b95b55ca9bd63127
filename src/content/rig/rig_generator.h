#pragma once
// The rig generator: from a rig source (binding tables, skeleton, pose tracks) it writes the
// rig's content symbols: the rig with its bodies, joints and animated pins placed from the
// skeleton, the drawn animations posed from the same skeleton, and one art symbol per limb.
// Drawing, pins and ragdoll therefore agree, and the generator refuses a source in which they
// could not (a pose beyond a joint's limits, a moving body that no animated pin holds).

#include <string>

#include <nlohmann/json.hpp>

#include "content/rig/rig_source.h"

namespace content::rig {

// Distance (pixels) within which a point counts as not moving.
constexpr double kStillTolerance = 0.5;
// Distance (pixels) within which the two ends of a closing joint count as meeting.
constexpr double kClosingTolerance = 1.0;

// A content file {"symbols": {...}}; throws ContentError naming the place in the source.
nlohmann::ordered_json generateRig(const RigSource& source);

// The generated file's text: stable, diff-friendly (short values on one line), ending in a newline.
std::string formatGenerated(const nlohmann::ordered_json& document);

}  // namespace content::rig
