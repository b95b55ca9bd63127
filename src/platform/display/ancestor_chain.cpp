/*
 * Walks up the parents from an object, storing transform stamps for holds() to compare; with a
 * null end, running out of parents counts as reaching it.
 */
#include "platform/display/ancestor_chain.h"

namespace platform {

const DisplayObject* AncestorChain::record(const DisplayObject* first, const DisplayObject* end) {
    stamps_.clear();
    const DisplayObject* last = nullptr;
    const DisplayObject* o = first;
    for (; o && o != end; o = o->parentPointer()) {
        stamps_.push_back(o->transformStamp());
        last = o;
    }
    reachedEnd_ = o == end;
    recorded_ = true;
    return last;
}

}  // namespace platform
