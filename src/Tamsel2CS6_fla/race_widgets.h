#pragma once
// Widget clips of the races: the traffic light and the four touch-button pictures. Each stops
// on its first frame; the light also stops on its last, after its green phase has played.

#include "platform/movie_clip.h"

namespace Tamsel2CS6_fla {

class svetofor_976 : public platform::MovieClip {
public:
    svetofor_976();
    std::string className() const override { return "Tamsel2CS6_fla::svetofor_976"; }
};

// A two-frame button picture: 1 released, 2 held.
class RaceButtonPicture : public platform::MovieClip {
public:
    RaceButtonPicture();
};

class gasRaceButNew_762 : public RaceButtonPicture {
public:
    std::string className() const override { return "Tamsel2CS6_fla::gasRaceButNew_762"; }
};
class breakRaceButNew_763 : public RaceButtonPicture {
public:
    std::string className() const override { return "Tamsel2CS6_fla::breakRaceButNew_763"; }
};
class leftRaceButNew_931 : public RaceButtonPicture {
public:
    std::string className() const override { return "Tamsel2CS6_fla::leftRaceButNew_931"; }
};
class rightRaceButNew_932 : public RaceButtonPicture {
public:
    std::string className() const override { return "Tamsel2CS6_fla::rightRaceButNew_932"; }
};

}  // namespace Tamsel2CS6_fla
