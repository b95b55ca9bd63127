#pragma once
// The level that holds level 5's target: his rig reports the end of its jump to it.

namespace Tamsel2CS6_fla {

class JumpEndListener {
public:
    virtual void jumpEnd() = 0;

protected:
    ~JumpEndListener() = default;
};

}  // namespace Tamsel2CS6_fla
