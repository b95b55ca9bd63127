// The platform's display classes under their runtime names, so that symbols whose base class
// is one of them (and code that looks classes up by name) can construct them.

#include "platform/bitmap.h"
#include "platform/class_registry.h"
#include "platform/movie_clip.h"
#include "platform/shape.h"
#include "platform/simple_button.h"
#include "platform/text_field.h"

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
