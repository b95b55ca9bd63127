#pragma once
// The binding tables of a rig: each body and joint clip its symbol places and the parameters in
// which it differs from the baseline. They are written once, in the rig's source under
// tools/rigs/ (whose generator places the clips from them), and compiled in by the build
// (cmake/embed_rig_tables.cmake), so the rig class applies exactly the rows the content was made
// from.

#include <cstddef>
#include <string_view>
#include <vector>

#include "Tamsel2CS6_fla/rig_clip.h"

namespace Tamsel2CS6_fla {

struct RigTablesText {
    const char* source;  // the source's file name without ".json"
    const char* symbol;  // the rig symbol it makes
    const char* json;    // {"bodies": [...], "joints": [...]}
    const char* instances;  // the instance of each row, bodies first, each ended by '\n'
};
extern const RigTablesText kRigTablesTexts[];
extern const std::size_t kRigTablesTextCount;

// The rows of tools/rigs/SOURCE.json, bodies first, each table in its order, read when first
// asked for (their instances at once). A source that is not compiled in is a programming error
// (std::invalid_argument), and so is a row that is malformed, when the rows are read.
PlacedRows rigTables(std::string_view source);

}  // namespace Tamsel2CS6_fla
