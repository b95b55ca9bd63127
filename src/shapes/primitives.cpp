/*
 * Registers the shape classes by name and sets how each clip shows once its body exists. Every
 * create() here runs the base version first and then changes only the display: alpha 0, hidden, or
 * cached as a bitmap, with BoxCar both transparent and cached. motoSwingarmBody has no override
 * and keeps the look that Box gives it.
 */
#include "shapes/primitives.h"

#include "platform/core/class_registry.h"

namespace shapes {

namespace {
// Each string equals what the class returns from className(); the three base shapes carry the
// "shapes." prefix and the placed ones do not.
const platform::RegisterClass<Box> registerBox("shapes.Box");
const platform::RegisterClass<Circle> registerCircle("shapes.Circle");
const platform::RegisterClass<ShapeBase> registerShapeBase("shapes.ShapeBase");
const platform::RegisterClass<boxDyn> registerBoxDyn("boxDyn");
const platform::RegisterClass<circleDyn> registerCircleDyn("circleDyn");
const platform::RegisterClass<boxStatic> registerBoxStatic("boxStatic");
const platform::RegisterClass<boxSens1> registerBoxSens1("boxSens1");
const platform::RegisterClass<boxSens2> registerBoxSens2("boxSens2");
const platform::RegisterClass<boxSens3> registerBoxSens3("boxSens3");
const platform::RegisterClass<boxDynX> registerBoxDynX("boxDynX");
const platform::RegisterClass<boxDynXGray> registerBoxDynXGray("boxDynXGray");
const platform::RegisterClass<circleHead> registerCircleHead("circleHead");
const platform::RegisterClass<circleHeadGray> registerCircleHeadGray("circleHeadGray");
const platform::RegisterClass<BoxCar> registerBoxCar("BoxCar");
const platform::RegisterClass<motoSwingarmBody> registerSwingarm("motoSwingarmBody");
}  // namespace

void cacheAsBitmapAtOwnScale(platform::DisplayObject& clip) {
    clip.setCacheAsBitmap(true);
    // With an identity matrix the cached bitmap is drawn unscaled and unrotated, so it can be
    // reused while the clip turns instead of being redrawn at each new angle.
    clip.setCacheAsBitmapMatrix(platform::Matrix(1, 0, 0, 1, 0, 0));
}

void boxDyn::create() {
    Box::create();
    // Only the alpha changes; the visible flag stays as Box::create() leaves it, unlike in
    // boxStatic.
    setAlpha(0);
}
void circleDyn::create() {
    Circle::create();
    setAlpha(0);
}
void boxStatic::create() {
    Box::create();
    setVisible(false);
}
// Does the same as boxStatic: nothing in this override makes the box a sensor, so that has to come
// from the placed parameters.
void boxSens1::create() {
    Box::create();
    setVisible(false);
}
void boxSens2::create() {
    Box::create();
    setVisible(false);
}
void boxSens3::create() {
    Box::create();
    setVisible(false);
}
void boxDynX::create() {
    Box::create();
    cacheAsBitmapAtOwnScale(*this);
}
void boxDynXGray::create() {
    Box::create();
    cacheAsBitmapAtOwnScale(*this);
}
void circleHead::create() {
    Circle::create();
    cacheAsBitmapAtOwnScale(*this);
}
void circleHeadGray::create() {
    Circle::create();
    cacheAsBitmapAtOwnScale(*this);
}
void BoxCar::create() {
    Box::create();
    setAlpha(0);
    cacheAsBitmapAtOwnScale(*this);
}

}  // namespace shapes
