#pragma once
// The record of one particle of the particle library (not the verlet engine's particle).

#include <limits>
#include <map>
#include <string>

#include "platform/core/object.h"
#include "platform/core/value.h"

namespace dust::common {

// Walks particles in a sorted order; an interface only.
class ParticleIterator {
public:
    virtual ~ParticleIterator() = default;
    virtual platform::Ref<platform::Object> particle() const = 0;
    virtual void reset() = 0;
    virtual void next() = 0;
    virtual std::unique_ptr<ParticleIterator> clone() const = 0;
    virtual void dump(const ParticleIterator& iterator) = 0;
    virtual void remove() = 0;
};

class Particle : public platform::Object {
public:
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    double initLife = kNaN, life = kNaN;
    double initScale = kNaN, scale = kNaN;
    double initAlpha = kNaN, alpha = kNaN;
    double mass = kNaN;
    double collisionRadius = kNaN;
    int mask = 0;
    bool isDead = false;
    std::uint32_t color = 0;
    platform::Value target;
    ParticleIterator* sortedIndexIterator = nullptr;
    std::map<std::string, platform::Value> dictionary;
    std::map<std::string, platform::Value> recyclers;

    virtual void init();
    void destroy();
    std::string className() const override { return "Particle"; }
};

}  // namespace dust::common
