#pragma once
// Entity: a clip with a create/destroy life cycle tied to the stage, and listener bookkeeping.
// create runs once when the clip is first on the stage (or, for a clip that was built as a
// timeline child of a clip already on the stage, at the next render, after its parent has
// assigned its parameters); destroy runs when it leaves, after every listener registered
// through listenWhileVisible has been removed. Both run again if the clip comes back.

#include <string>

#include "misc/dictionary_tree.h"
#include "platform/core/point.h"
#include "platform/display/movie_clip.h"

namespace misc {

class Entity : public platform::MovieClip {
public:
    Entity();
    ~Entity() override;

    bool disabled = false;
    bool created = false;
    platform::Ref<DictionaryTree> listeningTo;

    // Hooks: physics objects are built in create and freed in destroy, never in constructors.
    virtual void create() {}
    virtual void destroy() {}

    void ensureCreated();
    void ensureDestroyed();
    void handlePublishedOnStage(platform::Event& event);
    void handleAddedToStage(platform::Event& event);
    void handleRemovedFromStage(platform::Event& event);

    // Registers the listener and records it, so it goes when the clip leaves the stage.
    void listenWhileVisible(platform::EventDispatcher* dispatcher, const std::string& type,
                            const platform::Listener& listener, bool useCapture = false, int priority = 0,
                            bool useWeakReference = false);
    void listenOnceWhileVisible(platform::EventDispatcher* dispatcher, const std::string& type,
                                const platform::Listener& listener, bool useCapture = false, int priority = 0);
    void listenNTimesWhileVisible(int n, platform::EventDispatcher* dispatcher, const std::string& type,
                                  const platform::Listener& listener, bool useCapture = false, int priority = 0);
    void stopListening(platform::EventDispatcher* dispatcher, const std::string& type,
                       const platform::Listener& listener, bool useCapture = false);
    void removeAllListeners();

    // Off the parent; leaving the stage then destroys the clip.
    void remove();
    void setPos(const platform::Point& pos);
    void play();
    void stop();
    void playReverse();
    void reverse(platform::Event& event);

    std::string className() const override { return "Entity"; }

private:
    void handleRenderOnce(platform::Event& event);
    void stopListeningIdentity(platform::EventDispatcher* dispatcher, const std::string& type,
                               const platform::ListenerIdentity& identity, bool useCapture);
    platform::WeakRef<platform::Stage> renderStage_;
};

}  // namespace misc
