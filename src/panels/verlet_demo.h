#pragma once
// VerletDemo: a scene that shows the verlet engine, the curtain and the particle deflectors
// together (`marksman --scene VerletDemo`): a rope pinned each frame to a moving clip, a chain
// of links that keep their own length, a pile of colliding particles with a soft polygon and a
// ray loaded from a compressed scene text (grid drawn), the curtain, and a stream of particle
// records parted by the obstacle's circle deflectors.

#include <vector>

#include "Flave/flave_world.h"
#include "dust/twoD/deflectors.h"
#include "panels/verlet_props.h"
#include "physics/curtains.h"
#include "platform/display/movie_clip.h"
#include "platform/display/shape.h"

namespace panels {

class VerletDemo : public platform::MovieClip {
public:
    VerletDemo();

    // The scene text of the pile, before compression.
    static std::string pileSceneText();

    platform::Ref<Flave::FlaveWorld> ropes;
    platform::Ref<Flave::FlaveWorld> pile;
    platform::Ref<physics::Curtains> curtain;
    platform::Ref<ObstacleLev1> obstacle;
    platform::Ref<Flave::Particle> ropeAnchor;
    std::vector<platform::Ref<dust::twoD::Particle2D>> stream;
    std::vector<platform::Ref<dust::twoD::Particle2D>> spareRecords;

    std::string className() const override { return "VerletDemo"; }

private:
    void buildRopes();
    void buildPile();
    void frame();
    void updateStream();

    platform::Ref<platform::DisplayObject> hook_;
    platform::Ref<platform::Shape> streamShape_;
};

}  // namespace panels
