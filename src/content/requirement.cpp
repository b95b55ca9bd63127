#include "content/requirement.h"

#include <unordered_set>
#include <utility>

namespace content {

namespace {
// The requirements declared, and the symbols they are on, kept together: the one owner of both.
struct Registry {
    std::vector<Requirement> declared;
    std::unordered_set<std::string> symbols;
};
Registry& registry() {
    static Registry registry;
    return registry;
}
}  // namespace

void require(Requirement requirement) {
    registry().symbols.insert(requirement.symbol);
    registry().declared.push_back(std::move(requirement));
}

const std::vector<Requirement>& requirements() { return registry().declared; }

bool isRequiredSymbol(const std::string& symbol) { return registry().symbols.contains(symbol); }

}  // namespace content
