#pragma once
// Settings of the home hub: the daughter's number (the paper note's page 4 shows it, and the
// home phone of the later missions dials it) and the two store pages the hub links to.

#include "panels/phone_note_pages.h"

namespace levels {

inline constexpr int kDaughterNotePage = 4;
inline constexpr const char* kDaughterNumber = panels::phoneNoteNumber(kDaughterNotePage);
inline constexpr const char* kGameStorePage = "https://store.example.com/apps/marksman";
inline constexpr const char* kOtherGameStorePage = "https://store.example.com/apps/pellow-scope";

}  // namespace levels
