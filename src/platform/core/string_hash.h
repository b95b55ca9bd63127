#pragma once
// Transparent string hashing, so maps keyed by std::string can be searched with a string_view.

#include <functional>
#include <string_view>

namespace platform {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

}  // namespace platform
