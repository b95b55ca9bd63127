#pragma once
// The race track's markers: way points the computer cars steer to and check points that count
// laps and places. Levels hide them; the cars still test their bounds.

#include "platform/display/movie_clip.h"

namespace objects {

class wayPoint : public platform::MovieClip {
public:
    std::string className() const override { return "wayPoint"; }
};

class wayPoint_place : public platform::MovieClip {
public:
    std::string className() const override { return "wayPoint_place"; }
};

}  // namespace objects
