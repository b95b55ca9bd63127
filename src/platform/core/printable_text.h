#pragma once
// Text read from a file (a content file, a manifest line, a save, an input script), made safe to
// quote in a message: a terminal or a message box shows it as it is, and nothing in it can move
// the cursor, ring the bell or hide itself.

#include <string>
#include <string_view>

namespace platform {

// `text` with every control character written out: tab, line feed and carriage return as \t,
// \n and \r, the other C0 controls, DEL and the C1 controls (U+0080..U+009F) as \xNN, one for
// each byte, and so every byte that is not part of a well-formed UTF-8 character; and every
// character that shows nothing or turns the text around it (the byte-order mark, zero-width
// spaces and joiners, variation selectors, the marks, embeddings, overrides and isolates of
// writing direction) as <U+XXXX>. Printable ASCII and the other UTF-8 characters are kept. Text without such
// characters comes back unchanged, so quoting a message that is already printable changes nothing.
std::string printableText(std::string_view text);

}  // namespace platform
