/*
 * Drives a clip's create and destroy hooks from its stage events and records its listeners so they
 * can be dropped together. The constructor picks one of two routes to ensureCreated: directly on
 * being added, or through a one-time render handler for a clip that already has a stage while it
 * is constructed. ensureCreated then listens for removal, which leads to ensureDestroyed.
 * Listeners added through listenWhileVisible are filed in listeningTo, and removeAllListeners
 * rebuilds each registration from its path alone.
 */
#include "misc/entity.h"

#include <memory>

#include "misc/util.h"
#include "platform/display/stage.h"

namespace misc {

using platform::Event;
using platform::Listener;
using platform::Ref;
using platform::Value;

Entity::Entity() : listeningTo(platform::make<DictionaryTree>()) {
    if (stagePointer()) {
        addEventListener(Event::ADDED_TO_STAGE, platform::listener(this, &Entity::handlePublishedOnStage));
    } else {
        addEventListener(Event::ADDED_TO_STAGE, platform::listener(this, &Entity::handleAddedToStage));
    }
}

Entity::~Entity() = default;

void Entity::ensureCreated() {
    if (created || disabled) return;
    // Set before the hook runs, so a nested call during create returns at the guard.
    created = true;
    create();
    addEventListener(Event::REMOVED_FROM_STAGE, platform::listener(this, &Entity::handleRemovedFromStage));
}

void Entity::ensureDestroyed() {
    if (!created || disabled) return;
    addEventListener(Event::ADDED_TO_STAGE, platform::listener(this, &Entity::handleAddedToStage));
    // Recorded listeners go before destroy, so none of them can fire on what the hook has freed.
    removeAllListeners();
    destroy();
    created = false;
}

void Entity::handlePublishedOnStage(Event&) {
    if (auto stage = this->stage()) {
        // Creation waits for the next render, after the parent has set the parameters.
        stage->invalidate();
        // Remembered because the render handler must unregister from this stage even if the clip
        // has left it by then.
        renderStage_ = stage;
        stage->addEventListener(Event::RENDER, platform::listener(this, &Entity::handleRenderOnce));
    }
    // From here on the ordinary handler takes over, so a later return to the stage creates the
    // clip without this detour.
    removeEventListener(Event::ADDED_TO_STAGE, platform::listener(this, &Entity::handlePublishedOnStage));
    addEventListener(Event::ADDED_TO_STAGE, platform::listener(this, &Entity::handleAddedToStage));
}

void Entity::handleRenderOnce(Event&) {
    // Keeps the clip alive to the end of the method, whatever unregistering or create releases.
    Ref<Entity> keep(this);
    if (auto stage = renderStage_.lock()) stage->removeEventListener(Event::RENDER, platform::listener(this, &Entity::handleRenderOnce));
    // Cleared before creation: while it is set, handleAddedToStage refuses to create. If the clip
    // left the stage before the render, its next addition can then create it.
    renderStage_ = nullptr;
    if (stagePointer()) ensureCreated();
}

void Entity::handleAddedToStage(Event&) {
    // A timeline child built on the stage waits for the render even when its parent, itself
    // still being built, is then added: creating it now would run before the parent's
    // constructor has made it what it is (a world, a vehicle) and set its parameters.
    if (renderStage_.lock()) return;
    ensureCreated();
}
void Entity::handleRemovedFromStage(Event&) { ensureDestroyed(); }

namespace {
// The order of the four keys is a contract with removeAllListeners, which reads them back by
// position. Priority is not part of the path, so registrations that differ only in priority share
// one record.
TreePath recordPath(platform::EventDispatcher* dispatcher, const std::string& type,
                    const platform::ListenerIdentity& identity, bool useCapture) {
    return TreePath{Value(dispatcher), Value(type), identity, Value(useCapture)};
}
}  // namespace

void Entity::listenWhileVisible(platform::EventDispatcher* dispatcher, const std::string& type,
                                const Listener& listener, bool useCapture, int priority, bool useWeakReference) {
    if (!dispatcher) platform::throwNullReference();
    dispatcher->addEventListener(type, listener, useCapture, priority, useWeakReference);
    TreePath path = recordPath(dispatcher, type, listener.identity(), useCapture);
    // The 1 is only a marker; everything needed to unregister is in the path.
    listeningTo->store(path, Value(1));
}

void Entity::stopListening(platform::EventDispatcher* dispatcher, const std::string& type, const Listener& listener,
                           bool useCapture) {
    stopListeningIdentity(dispatcher, type, listener.identity(), useCapture);
}

void Entity::stopListeningIdentity(platform::EventDispatcher* dispatcher, const std::string& type,
                                   const platform::ListenerIdentity& identity, bool useCapture) {
    // A null dispatcher is ignored here, whereas listenWhileVisible throws on it.
    if (!dispatcher) return;
    // Removal only compares identities.
    dispatcher->removeEventListener(type, Listener(platform::WeakRef<platform::Object>(), nullptr, identity), useCapture);
    TreePath path = recordPath(dispatcher, type, identity, useCapture);
    listeningTo->remove(path);
}

void Entity::removeAllListeners() {
    Ref<DictionaryTree> tree = listeningTo;
    // Each call removes the record being visited, which forEach allows because it walks a
    // snapshot.
    tree->forEach([this](const TreePath& path, const Value&) {
        auto dispatcher = std::get<Value>(path[0]).as<platform::EventDispatcher>();
        stopListeningIdentity(dispatcher.get(), std::get<Value>(path[1]).toString(),
                              std::get<platform::ListenerIdentity>(path[2]), std::get<Value>(path[3]).toBoolean());
    });
}

void Entity::listenOnceWhileVisible(platform::EventDispatcher* dispatcher, const std::string& type,
                                    const Listener& listener, bool useCapture, int priority) {
    listenNTimesWhileVisible(1, dispatcher, type, listener, useCapture, priority);
}

void Entity::listenNTimesWhileVisible(int n, platform::EventDispatcher* dispatcher, const std::string& type,
                                      const Listener& listener, bool useCapture, int priority) {
    if (n <= 0) return;
    // The wrapper's identity is its own counter's address.
    auto count = std::make_shared<int>(0);
    // Shared and filled in later, because the identity is known only once the wrapper exists, yet
    // the wrapper's own body needs it to unregister. The record is filed under this identity, not
    // under the caller's listener.
    auto wrapperKey = std::make_shared<platform::ListenerIdentity>();
    platform::WeakRef<Entity> self(this);
    platform::WeakRef<platform::EventDispatcher> source(dispatcher);
    Listener wrapper([=](Event& e) {
        listener.invoke(e);
        // The listener has already run, so the n-th event is still delivered: with n = 2 the first
        // event brings the count to 1, the second to 2, and then the wrapper goes.
        if (++*count == n) {
            if (auto entity = self.lock()) {
                entity->stopListeningIdentity(source.unsafeGet(), type, *wrapperKey, useCapture);
            }
        }
    }, count.get());
    *wrapperKey = wrapper.identity();
    listenWhileVisible(dispatcher, type, wrapper, useCapture, priority);
}

void Entity::remove() { Util::remove(this); }

void Entity::setPos(const platform::Point& pos) {
    setX(pos.x);
    setY(pos.y);
}

void Entity::play() {
    // Ends any backward play, which would otherwise keep stepping against the timeline. When none
    // is running, the tree finds no record and returns.
    stopListening(this, Event::ENTER_FRAME, platform::listener(this, &Entity::reverse));
    MovieClip::play();
}

void Entity::stop() {
    stopListening(this, Event::ENTER_FRAME, platform::listener(this, &Entity::reverse));
    MovieClip::stop();
}

void Entity::playReverse() {
    // Halts the timeline and drops an earlier reverse listener before a new one is added.
    stop();
    listenWhileVisible(this, Event::ENTER_FRAME, platform::listener(this, &Entity::reverse));
}

void Entity::reverse(Event&) {
    // Wraps round at the start: a clip of 3 frames shows 3, 2, 1, 3 and so on.
    if (currentFrame() <= 1) gotoAndStop(totalFrames());
    else gotoAndStop(currentFrame() - 1);
}

}  // namespace misc
