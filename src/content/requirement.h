#pragma once
// What code needs of the content package: a symbol, the instance names it looks up, the frame
// labels it jumps to and the frames it relies on. Code declares these next to the code that
// uses them; the validator checks each against the package.
//
//   static const content::RegisterRequirement level1Rig({
//       .symbol = "Tamsel2CS6_fla::miss02_681",
//       .instances = {"mainAnim", "headArea"},
//       .minimumFrames = 116});

#include <string>
#include <utility>
#include <vector>

namespace content {

// A text the symbol shows on a frame (a text element of a keyframe in effect there).
struct FrameText {
    int frame = 1;  // counted from 1
    std::string text;
};

struct Requirement {
    std::string symbol;                   // class name of the symbol
    std::vector<std::string> instances;   // instance names placed somewhere on its timeline
    std::vector<std::string> labels;      // frame labels on its timeline
    int minimumFrames = 0;                // total frames at least this many
    std::string declaredBy;               // who asks (shown in the validator's report)
    std::vector<FrameText> texts = {};    // texts it must show, exactly, on those frames
};

// Adds a requirement; duplicates are harmless.
void require(Requirement requirement);
// Every requirement declared so far, in order of declaration.
const std::vector<Requirement>& requirements();
// Whether some requirement declared so far is on `symbol`.
bool isRequiredSymbol(const std::string& symbol);

// Declares a requirement at static initialisation.
struct RegisterRequirement {
    explicit RegisterRequirement(Requirement requirement) { require(std::move(requirement)); }
};

}  // namespace content
