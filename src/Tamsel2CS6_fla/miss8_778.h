#pragma once
// The guard of the magnet-crane level: the drawn figure `animManL8` that stands and watches,
// and a ragdoll of 13 bodies on 12 revolute joints, built awake-less (asleep) so it holds its
// pose until something strikes it. The rig only assigns its clips' parameters; the level
// hides the bodies, watches the drawing's frames and shows the ragdoll on a hit.

#include "kit/joint.h"
#include "platform/movie_clip.h"
#include "shapes/primitives.h"

namespace Tamsel2CS6_fla {

class miss8_778 : public platform::MovieClip {
public:
    static constexpr const char* kSymbol = "Tamsel2CS6_fla::miss8_778";
    miss8_778();

    platform::Ref<kit::Joint1> __id179_, __id180_, __id181_, __id182_, __id183_, __id184_, __id185_, __id186_,
        __id187_, __id188_, __id189_, __id190_;
    platform::Ref<platform::MovieClip> animManL8;
    platform::Ref<shapes::boxDynX> armB1, armB2, armT1, armT2, bodyB, bodyT, foot1, foot2, footB1, footB2, footT1,
        footT2;
    platform::Ref<shapes::circleHead> head;
    platform::Ref<platform::MovieClip> seeAreaImgMC;

    std::string className() const override { return kSymbol; }
};

}  // namespace Tamsel2CS6_fla
