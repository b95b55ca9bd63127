#pragma once
// The numbers on the phone note's pages. They are written once, in tools/facts/phone_note.json:
// the cellphone generator draws them and the levels compare the dialled text with them.

#include <iterator>

#include "facts/phone_note.h"

namespace panels {

inline constexpr int kPhoneNotePageCount = static_cast<int>(std::size(facts::phone_note::pages));

// The number on a page (the frame of the note clip that shows it). Asked for in a constant
// expression, a page the note lacks does not compile.
constexpr const char* phoneNoteNumber(int page) {
    return page >= 1 && page <= kPhoneNotePageCount ? facts::phone_note::pages[page - 1] : throw "no such page";
}

}  // namespace panels
