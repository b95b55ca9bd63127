#pragma once
// Reading rig sources and generating their symbols, for the rig generator's tests.

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/rig/rig_generator.h"
#include "content/rig/rig_source.h"

namespace rig_test {

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline nlohmann::json generate(const nlohmann::json& source) {
    return nlohmann::json::parse(content::rig::generateRig(content::rig::parseRigSource(source)).dump());
}

}  // namespace rig_test
