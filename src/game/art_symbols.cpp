// The shell's art symbols: classes with no code of their own beyond being bound to their
// symbol, so they report their own class name.
#include <string>

#include "platform/core/class_registry.h"
#include "platform/display/movie_clip.h"

namespace game {

namespace {

class ArtClip : public platform::MovieClip {
public:
    explicit ArtClip(std::string name) : name_(std::move(name)) {}
    std::string className() const override { return name_; }

private:
    std::string name_;
};

struct RegisterArt {
    explicit RegisterArt(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            platform::ClassRegistry::instance().add(name, [name] { return platform::Ref<platform::Object>(platform::make<ArtClip>(name)); });
        }
    }
};

const RegisterArt shellArt({"BorderScreenArt", "BorderScreenPhone5Art", "HUDArt", "HUDRaceArt"});

}  // namespace

}  // namespace game
