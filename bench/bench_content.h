#pragma once
// The content package a benchmark reads: MARKSMAN_CONTENT, else the package of this checkout.

#include <cstdlib>
#include <string>

inline std::string benchContentFolder() {
    const char* folder = std::getenv("MARKSMAN_CONTENT");
    return folder ? folder : MARKSMAN_SOURCE_DIR "/content";
}
