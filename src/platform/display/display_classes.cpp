// The platform's display classes under their runtime names, so that symbols whose base class
// is one of them (and code that looks classes up by name) can construct them.

#include "platform/core/class_registry.h"
#include "platform/display/bitmap.h"
#include "platform/display/movie_clip.h"
#include "platform/display/shape.h"
#include "platform/display/simple_button.h"
#include "platform/display/text_field.h"

namespace platform {
namespace {

const RegisterClass<MovieClip> registerMovieClip("MovieClip");
const RegisterClass<Sprite> registerSprite("Sprite");
const RegisterClass<Shape> registerShape("Shape");
const RegisterClass<SimpleButton> registerSimpleButton("SimpleButton");
const RegisterClass<TextField> registerTextField("TextField");
const RegisterClass<Bitmap> registerBitmap("Bitmap");

}  // namespace
}  // namespace platform
