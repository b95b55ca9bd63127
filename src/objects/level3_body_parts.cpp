/*
 * Registers one class name per table row during static initialisation, so a single C++ class
 * serves every part, and declares for each row the symbol and nested instances the content has to
 * supply. Each factory passes its row's name and box to the WomanBodyPart it makes, whose
 * constructor then sets collision bits on that box.
 */
#include "objects/level3_body_parts.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {

struct PartRow {
    const char* className;
    const char* nestedBox;  // the kiss-pose arms' box, "" for plain parts
    const char* nestedCircle;  // the heads' circle, "" for the others
};

const PartRow kParts[] = {
    {"babeArmB1Lev3", "__id66_", ""},   {"babeArmB2Lev3", "__id57_", ""},     {"babeArmT1Lev3", "__id67_", ""},
    {"babeArmT2Lev3", "__id58_", ""},   {"babeBodyLev3", "", ""},             {"babeHeadLev3", "", "headBody"},
    {"babeHipLev3", "", ""},            {"babeFootT1Lev3", "", ""},           {"babeFootB1Lev3", "", ""},
    {"babeFootT2Lev3", "", ""},         {"babeFootB2Lev3", "", ""},           {"babeBodyBefKiss", "", ""},
    {"babeHeadBefKiss", "", "headBefKissBody"}, {"babeHipBefKiss", "", ""},   {"babeFootT1BefKiss", "", ""},
    {"babeFootB1BefKiss", "", ""},      {"babeFootT2BefKiss", "", ""},        {"babeFootB2BefKiss", "", ""},
};

const bool registered = [] {
    for (const PartRow& part : kParts) {
        const std::string name = part.className, box = part.nestedBox;
        // The lambda keeps its own copies of both strings, because it runs whenever an object of
        // the class is made, after this loop's locals are gone.
        platform::ClassRegistry::instance().add(
            name, [name, box] { return platform::Ref<platform::Object>(platform::make<WomanBodyPart>(name, box)); });
        content::Requirement need;
        need.symbol = name;
        need.declaredBy = "level 3 body parts";
        if (!box.empty()) need.instances.push_back(box);
        // The circle is only required to exist; unlike the box it is not handed to the
        // constructor.
        if (*part.nestedCircle) need.instances.push_back(part.nestedCircle);
        content::require(need);
    }
    return true;
}();

}  // namespace

WomanBodyPart::WomanBodyPart(std::string className, const std::string& nestedBox) : className_(std::move(className)) {
    if (!nestedBox.empty()) {
        configureBodyChild(*this, nestedBox, {{"categoryBits", "0x0010"}, {"maskBits", "0x0010"}});
    }
}

}  // namespace objects
