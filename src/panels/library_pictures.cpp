// Plain pictures of the library that the game binds to classes of its own although no code
// creates, places or looks them up: the level 2 park ("Map_lvl_2"), its hedge ("Green") and the
// scraps of a burst head ("brainPieces"). The validator checks that the package draws them.
#include <string>

#include "content/requirement.h"
#include "platform/core/class_registry.h"
#include "platform/display/movie_clip.h"

namespace panels {
namespace {

template <const char* Name>
class LibraryPicture : public platform::MovieClip {
public:
    std::string className() const override { return Name; }
};

template <const char* Name>
struct BindPicture {
    BindPicture()
        : binding(Name),
          needs({.symbol = Name, .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = Name}) {}
    platform::RegisterClass<LibraryPicture<Name>> binding;
    content::RegisterRequirement needs;
};

constexpr char kBrainPieces[] = "brainPieces";
constexpr char kMapLevel2[] = "Map_lvl_2";
constexpr char kGreen[] = "Green";

const BindPicture<kBrainPieces> brainPieces;
const BindPicture<kMapLevel2> mapLevel2;
const BindPicture<kGreen> green;

}  // namespace
}  // namespace panels
