#include "app/runner/overlap_check.h"

namespace app {

const std::vector<DeclaredOverlap>& declaredOverlaps() {
    static const std::vector<DeclaredOverlap> table = {
    };
    return table;
}

}  // namespace app
