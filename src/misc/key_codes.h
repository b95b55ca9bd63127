#pragma once
// KeyCodes: the key names that Input's polling functions accept, mapped to the platform's key
// codes (lower-case letters share their capital's code; there is no "F10").

#include <cstdint>
#include <optional>
#include <string_view>

namespace misc {

class KeyCodes {
public:
    static std::optional<std::int32_t> find(std::string_view name);
    static std::size_t size();
};

}  // namespace misc
