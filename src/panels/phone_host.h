#pragma once
// PhoneHost: what a level that carries the mobile phone panel offers it. The panel reads the
// number to compare with and calls the level when a right number has been connected.

#include <string>

namespace panels {

class PhoneHost {
public:
    virtual ~PhoneHost() = default;
    // The number printed on the level's note; compared character for character.
    std::string phoneNumber;
    virtual void callPhone() = 0;
};

}  // namespace panels
