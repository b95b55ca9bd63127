/*
 * Switches off the enter-frame work of objects that are off the stage, copies dynamic properties
 * and waits on the platform clock. The switch is one shared listener that stop registers and
 * resume removes; on each event it checks the target's stage and ends the dispatch if there is
 * none.
 */
#include <chrono>
#include <thread>

#include "misc/util.h"
#include "platform/core/clock.h"
#include "platform/core/value.h"
#include "platform/display/stage.h"
#include "platform/events/event_dispatcher.h"

namespace misc {

namespace {
// One identity for every registration, so resume finds what stop added.
platform::Listener invisibleEnterFrameListener() {
    // Only the address of this static matters: it is the same on each call, while each lambda
    // wrapped here is a new object.
    static const char key = 0;
    return platform::Listener([](platform::Event& e) { Util::checkInvisibleEnterFrame(e); }, &key);
}
// It has to run ahead of the listeners it holds back, since stopping the dispatch cannot undo
// those already called.
constexpr int kInvisibleCheckPriority = 9999999;
}  // namespace

void Util::stopInvisibleEnterFrame(platform::DisplayObject* obj) {
    if (!obj) platform::throwNullReference();
    obj->addEventListener(platform::Event::ENTER_FRAME, invisibleEnterFrameListener(), false,
                          kInvisibleCheckPriority, true);
}

void Util::resumeInvisibleEnterFrame(platform::DisplayObject* obj) {
    if (!obj) platform::throwNullReference();
    obj->removeEventListener(platform::Event::ENTER_FRAME, invisibleEnterFrameListener(), false);
}

void Util::checkInvisibleEnterFrame(platform::Event& e) {
    auto* target = dynamic_cast<platform::DisplayObject*>(e.target());
    if (!target) throw platform::TypeError("checkInvisibleEnterFrame: the target is not a display object");
    if (!target->stage()) e.stopImmediatePropagation();
}

void Util::mergeObjects(platform::Object* into, const platform::Object* from) {
    if (!from || !from->dynamicProperties()) return;
    // A copy: into and from may be the same object.
    const auto entries = from->dynamicProperties()->entries;
    for (const auto& [key, value] : entries) {
        // Checked inside the loop, so a null into throws only when there is a property to copy.
        if (!into) platform::throwNullReference();
        into->setProperty(key, value);
    }
}

void Util::sleep(std::int32_t ms) {
    if (ms <= 0) return;
    platform::Clock& clock = platform::Clock::instance();
    if (clock.mode() == platform::Clock::Mode::Virtual) {
        clock.advance(ms);
        return;
    }
    // Measures elapsed time rather than counting sleeps, as a 1 ms sleep may last longer.
    int start = platform::getTimer();
    while (platform::getTimer() - start < ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace misc
