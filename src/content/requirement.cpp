#include "content/requirement.h"

#include <utility>

namespace content {

namespace {
std::vector<Requirement>& registry() {
    static std::vector<Requirement> declared;
    return declared;
}
}  // namespace

void require(Requirement requirement) { registry().push_back(std::move(requirement)); }

const std::vector<Requirement>& requirements() { return registry(); }

}  // namespace content
