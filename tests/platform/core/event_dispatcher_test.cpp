/*
 * Sends events through small listener objects that write what they hear into a log, then compares
 * that log with the expected order. One group of tests dispatches a single event at a node, whose
 * parent chain supplies the capture and bubble path. The other calls the static broadcast, which
 * is given a type but no node and finds the listeners itself. A broadcast listener left behind
 * could therefore be heard by a later test, so listeners are removed or go away with their local
 * nodes. Logs are declared before the objects that write to them, so they outlive those objects.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/events/event_dispatcher.h"
#include "support/trace_capture.h"

using namespace platform;

namespace {

// A dispatcher with a parent, standing in for the display list.
struct Node : EventDispatcher {
    // A child holds its parent and the parent knows no child, so the references form no cycle and
    // the chain above a leaf lives as long as the leaf.
    Ref<Node> parent;
    // A node without a parent gives null, which ends the path at the root.
    EventDispatcher* eventParent() const override { return parent.get(); }
};

// Writes "name:phase" for each event it hears.
struct Recorder : Object {
    // The log is kept by reference and must outlive the recorder. In the initializers the inner
    // names are the parameters, so name(std::move(name)) moves the argument into the member.
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    // The phase is written as its number, as the expected logs show: 1 while capturing, 2 at the
    // target, 3 while bubbling.
    void hear(Event& e) { log.push_back(name + ":" + std::to_string(static_cast<int>(e.eventPhase()))); }
    // Writes the same text as hear but is a different method, so with the same recorder it makes a
    // separate listener and not a repeat of the first.
    void hearAgain(Event& e) { hear(e); }
    // Throws before anything is logged, so what the log holds after a failure comes from the other
    // listeners.
    void fail(Event&) { throw NullReferenceError("missing child"); }
    std::vector<std::string>& log;
    std::string name;
};

// Root and mid have one capture and one plain listener each, so a bubbling event passes them
// twice, on the way down and on the way up. The leaf is the target and is heard once.
TEST(EventDispatcher, CaptureTargetAndBubblePhasesInOrder) {
    std::vector<std::string> log;
    auto root = make<Node>(), mid = make<Node>(), leaf = make<Node>();
    mid->parent = root;
    leaf->parent = mid;
    auto r = make<Recorder>(log, "root"), m = make<Recorder>(log, "mid"), l = make<Recorder>(log, "leaf");
    root->addEventListener("ping", listener(r.get(), &Recorder::hear), true);
    root->addEventListener("ping", listener(r.get(), &Recorder::hearAgain));
    mid->addEventListener("ping", listener(m.get(), &Recorder::hear), true);
    mid->addEventListener("ping", listener(m.get(), &Recorder::hearAgain));
    leaf->addEventListener("ping", listener(l.get(), &Recorder::hear));
    leaf->addEventListener("ping", listener(l.get(), &Recorder::hear), true);  // capture on the target: never runs

    leaf->dispatchEvent(make<Event>("ping", true));
    EXPECT_EQ(log, (std::vector<std::string>{"root:1", "mid:1", "leaf:2", "mid:3", "root:3"}));

    log.clear();
    // Without bubbling the event still travels down through root and mid. What goes missing is the
    // way back up, the last two entries of the first log.
    leaf->dispatchEvent(make<Event>("ping", false));
    EXPECT_EQ(log, (std::vector<std::string>{"root:1", "mid:1", "leaf:2"})) << "a non-bubbling event skips the bubble phase";
}

TEST(EventDispatcher, PriorityThenRegistrationOrderAndNoDuplicates) {
    std::vector<std::string> log;
    auto node = make<Node>();
    auto a = make<Recorder>(log, "a"), b = make<Recorder>(log, "b"), c = make<Recorder>(log, "c");
    node->addEventListener("ping", listener(a.get(), &Recorder::hear), false, 0);
    node->addEventListener("ping", listener(b.get(), &Recorder::hear), false, 10);
    node->addEventListener("ping", listener(c.get(), &Recorder::hear), false, 0);
    node->addEventListener("ping", listener(a.get(), &Recorder::hear), false, 99);  // same listener again: ignored
    node->dispatchEvent(make<Event>("ping"));
    // b leads with priority 10; a and c share 0 and keep the order in which they were added. Had
    // the repeated registration counted, a would appear twice or move ahead of b with its 99.
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2", "c:2"}));
}

// Adds and removes listeners on its node while the node is dispatching.
struct Mutator : Object {
    // The mutator holds the node, but the node's listener does not hold the mutator back, so the
    // two do not keep each other alive.
    Ref<Node> node;
    Listener victim, newcomer;
    // Runs in both dispatches of the test. The second time the victim is already gone and the
    // newcomer already registered, so the removal finds nothing and the addition is ignored as a
    // repeat.
    void act(Event&) {
        node->removeEventListener("ping", victim);
        node->addEventListener("ping", newcomer);
    }
};

TEST(EventDispatcher, ChangesDuringDispatch) {
    std::vector<std::string> log;
    auto node = make<Node>();
    auto victim = make<Recorder>(log, "victim"), newcomer = make<Recorder>(log, "newcomer");
    auto mutator = make<Mutator>();
    mutator->node = node;
    mutator->victim = listener(victim.get(), &Recorder::hear);
    mutator->newcomer = listener(newcomer.get(), &Recorder::hear);
    // Must be registered before the victim: at equal priority listeners run in registration order,
    // so the removal happens before the victim's turn comes.
    node->addEventListener("ping", listener(mutator.get(), &Mutator::act));
    node->addEventListener("ping", mutator->victim);

    node->dispatchEvent(make<Event>("ping"));
    EXPECT_EQ(log, std::vector<std::string>{}) << "removed: not called after removal; added: not called in this dispatch";
    node->dispatchEvent(make<Event>("ping"));
    EXPECT_EQ(log, std::vector<std::string>{"newcomer:2"});
}

TEST(EventDispatcher, ListenerOfADeadOwnerIsSkippedAndDropped) {
    std::vector<std::string> log;
    auto node = make<Node>();
    {
        // The recorder dies at the end of this block while its listener stays registered, because
        // a listener does not keep its owner alive.
        auto gone = make<Recorder>(log, "gone");
        node->addEventListener("ping", listener(gone.get(), &Recorder::hear));
    }
    // The death of the owner goes unnoticed at first: the entry still counts as a listener until a
    // dispatch comes across it and drops it.
    EXPECT_TRUE(node->hasEventListener("ping"));
    node->dispatchEvent(make<Event>("ping"));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(node->hasEventListener("ping"));
}

TEST(EventDispatcher, AThrowingListenerEndsAloneAndIsTraced) {
    std::vector<std::string> log;
    test_support::TraceCapture trace;
    auto node = make<Node>();
    auto bad = make<Recorder>(log, "bad"), good = make<Recorder>(log, "good");
    // The failing listener goes first, so the entry from the good one proves that the dispatch
    // carried on after the exception.
    node->addEventListener("ping", listener(bad.get(), &Recorder::fail));
    node->addEventListener("ping", listener(good.get(), &Recorder::hear));
    EXPECT_NO_THROW(node->dispatchEvent(make<Event>("ping")));
    trace.restore();
    EXPECT_EQ(log, std::vector<std::string>{"good:2"});
    // Stops the test here if the count is wrong, since the next line reads the first element.
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_NE(trace.lines()[0].find("NullReferenceError"), std::string::npos);
}

TEST(EventDispatcher, StopPropagationFinishesTheNodeStopImmediateDoesNot) {
    struct Stopper : Object {
        bool immediate;
        explicit Stopper(bool immediate) : immediate(immediate) {}
        // The plain stop lets the remaining listeners of the same node run and keeps the event
        // from the parent; the immediate one cuts off the same node's remaining listeners too.
        void stop(Event& e) { immediate ? e.stopImmediatePropagation() : e.stopPropagation(); }
    };
    for (bool immediate : {false, true}) {
        std::vector<std::string> log;
        auto parent = make<Node>(), child = make<Node>();
        child->parent = parent;
        auto stopper = make<Stopper>(immediate);
        auto sameNode = make<Recorder>(log, "same"), up = make<Recorder>(log, "up");
        // Registered ahead of the recorder on the same node, so that the recorder's turn comes
        // after the stop.
        child->addEventListener("ping", listener(stopper.get(), &Stopper::stop));
        child->addEventListener("ping", listener(sameNode.get(), &Recorder::hear));
        parent->addEventListener("ping", listener(up.get(), &Recorder::hear));
        // The event has to bubble: otherwise the parent would stay silent anyway and the missing
        // "up:3" would prove nothing about the stop.
        child->dispatchEvent(make<Event>("ping", true));
        if (immediate) EXPECT_TRUE(log.empty());
        else EXPECT_EQ(log, std::vector<std::string>{"same:2"});
    }
}

TEST(EventDispatcher, TheTargetLivesUntilTheDispatchReturns) {
    // Static because the member functions of a local class cannot use the automatic variables of
    // the enclosing function.
    static Ref<Node> holder;
    struct Dropper : Object {
        // Gives up the test's one reference to the node while that node is still going through its
        // listeners.
        void drop(Event&) { holder = nullptr; }
        // Runs after drop, so it reaches the target when the test no longer holds it. This
        // listener is itself still registered, so the answer is true if the node is alive.
        void touch(Event& e) { touched = e.target()->hasEventListener("ping"); }
        bool touched = false;
    };
    holder = make<Node>();
    auto dropper = make<Dropper>();
    holder->addEventListener("ping", listener(dropper.get(), &Dropper::drop));
    holder->addEventListener("ping", listener(dropper.get(), &Dropper::touch));
    // A raw pointer, because a second Ref here would keep the node alive and hide what is being
    // tested. It must not be used once the dispatch has returned.
    Node* raw = holder.get();
    raw->dispatchEvent(make<Event>("ping"));
    EXPECT_TRUE(dropper->touched);
    EXPECT_FALSE(holder);
}

// An event points at its target and current target only while it is dispatched: one a handler
// keeps, or its sender holds, never points at an object that may be gone since.
TEST(EventDispatcher, AnEventPointsAtItsTargetsOnlyWhileDispatched) {
    struct Keeper : Object {
        std::vector<Ref<Event>> kept;
        // Target and current target, copied while the handler runs, since the event itself gives
        // null for both afterwards.
        std::vector<std::pair<EventDispatcher*, EventDispatcher*>> during;
        void keep(Event& e) {
            kept.emplace_back(&e);
            during.emplace_back(e.target(), e.currentTarget());
        }
        void keepAndFail(Event& e) {
            // Records first and throws second, so the failing case leaves the same evidence as the
            // others.
            keep(e);
            throw NullReferenceError("missing child");
        }
    };
    struct Case {
        const char* what;
        bool bubbles;
        bool fails;
        bool listenOnParent;
    };
    const Case cases[] = {
        {"at the target", false, false, false},
        {"bubbled to the parent", true, false, true},
        {"a handler that throws", false, true, false},
    };
    // The throwing case causes a trace that this test does not check. The capture lasts until the
    // end of the test.
    test_support::TraceCapture quiet{test_support::TraceCapture::discard};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = make<Node>(), child = make<Node>();
        child->parent = parent;
        auto keeper = make<Keeper>();
        // In the bubbling case the listener sits on the parent, so the pair seen is child as
        // target and parent as current target. In the other two cases both are the child.
        const Ref<Node>& heard = c.listenOnParent ? parent : child;
        heard->addEventListener("ping", c.fails ? listener(keeper.get(), &Keeper::keepAndFail)
                                                : listener(keeper.get(), &Keeper::keep));
        // The sender keeps its own reference, so the event can still be asked for its targets
        // after the dispatch.
        auto event = make<Event>("ping", c.bubbles);
        child->dispatchEvent(event);
        ASSERT_EQ(keeper->kept.size(), 1u);
        EXPECT_EQ(keeper->during[0].first, child.get());
        EXPECT_EQ(keeper->during[0].second, heard.get());
        EXPECT_EQ(event->target(), nullptr);
        EXPECT_EQ(event->currentTarget(), nullptr);
    }
    auto node = make<Node>();
    auto keeper = make<Keeper>();
    node->addEventListener(Event::RENDER, listener(keeper.get(), &Keeper::keep));
    // The caller gets no event back from a broadcast, so the reference the keeper took is what the
    // checks below look at.
    EventDispatcher::broadcast(Event::RENDER);
    ASSERT_EQ(keeper->kept.size(), 1u);
    EXPECT_EQ(keeper->during[0].first, node.get());
    EXPECT_EQ(keeper->kept[0]->target(), nullptr) << "a broadcast's event kept by its handler";
    EXPECT_EQ(keeper->kept[0]->currentTarget(), nullptr);
    node->removeEventListener(Event::RENDER, listener(keeper.get(), &Keeper::keep));
}

TEST(EventDispatcher, RedispatchedEventIsACloneAndCancelableOnlyWhenAsked) {
    struct Holder : Object {
        Ref<Event> seen;
        // Asks to prevent the default on each event it hears. Whether that has an effect depends
        // on the event being cancelable, which dispatchEvent reports by returning false.
        void keep(Event& e) { seen = Ref<Event>(&e); e.preventDefault(); }
    };
    auto node = make<Node>();
    auto holder = make<Holder>();
    node->addEventListener("ping", listener(holder.get(), &Holder::keep));
    // The two flags are bubbles and cancelable, in that order.
    auto event = make<Event>("ping", false, false);
    EXPECT_TRUE(node->dispatchEvent(event)) << "preventDefault on a non-cancelable event does nothing";
    EXPECT_EQ(holder->seen, event);
    EXPECT_FALSE(node->dispatchEvent(make<Event>("ping", false, true)));
    // The first dispatch handed the listener this very object. Sent a second time, it stays with
    // the sender and the node hears a copy that has the same type.
    node->dispatchEvent(event);
    EXPECT_NE(holder->seen, event) << "an event dispatched before is cloned";
    EXPECT_EQ(holder->seen->type(), "ping");
}

TEST(Broadcast, OneOrderAcrossObjectsAndEachObjectItsOwnEvent) {
    std::vector<std::string> log;
    struct Frame : Object {
        Frame(std::vector<std::string>& log, std::string name, bool stops) : log(log), name(std::move(name)), stops(stops) {}
        void first(Event& e) {
            // In a broadcast each object is the target of its own event, so target and current
            // target agree; a "?" in the log would show that they did not.
            log.push_back(name + (e.target() == e.currentTarget() ? "" : "?"));
            if (stops) e.stopImmediatePropagation();
        }
        void second(Event&) { log.push_back(name + "2"); }
        std::vector<std::string>& log;
        std::string name;
        bool stops;
    };
    // Objects off any display list: broadcasts still reach them.
    auto level = make<Node>(), stage = make<Node>(), camera = make<Node>(), tween = make<Node>();
    auto levelRules = make<Frame>(log, "level", true);
    auto stageStep = make<Frame>(log, "step", false), keys = make<Frame>(log, "keys", false);
    auto cam = make<Frame>(log, "camera", false), tw = make<Frame>(log, "tween", false);
    // Registration order is mixed up on purpose against the priorities: level 10, step 0, tween
    // with none given, keys -1000, camera -9999. Tween runs between the two listeners of stage, so
    // the order goes across objects and not object by object.
    stage->addEventListener(Event::ENTER_FRAME, listener(keys.get(), &Frame::first), false, -1000);
    camera->addEventListener(Event::ENTER_FRAME, listener(cam.get(), &Frame::first), false, -9999);
    stage->addEventListener(Event::ENTER_FRAME, listener(stageStep.get(), &Frame::first), false, 0);
    tween->addEventListener(Event::ENTER_FRAME, listener(tw.get(), &Frame::first));
    level->addEventListener(Event::ENTER_FRAME, listener(levelRules.get(), &Frame::first), false, 10);
    // Would log "level2" at priority 5, but the listener at 10 on the same object has stopped the
    // event by then.
    level->addEventListener(Event::ENTER_FRAME, listener(levelRules.get(), &Frame::second), false, 5);

    EventDispatcher::broadcast(Event::ENTER_FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"level", "step", "tween", "keys", "camera"}))
        << "priority first, then registration; a stop on one object keeps the others";
    log.clear();
    // If the stop from the first round were carried over, "level" would be missing from this log.
    EventDispatcher::broadcast(Event::ENTER_FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"level", "step", "tween", "keys", "camera"}))
        << "the next frame's events start unstopped";
}

TEST(EventDispatcher, APhaseNobodyListensToEndsOnItsLastObjectAndHearsListenersAddedOnTheWay) {
    // Types no other test listens to: no listener for them anywhere unless a case adds one.
    struct Joiner : Object {
        Ref<Node> root;
        std::vector<std::string> heard;
        // Runs at mid during capture and adds a plain listener to root. The event has already
        // passed root on the way down, so root can hear it only when it bubbles back up.
        void onTheWay(Event& e) {
            heard.push_back("mid");
            root->addEventListener(e.type(), listener(this, &Joiner::atRoot));
        }
        void atRoot(Event& e) { heard.push_back(e.currentTarget() == root.get() ? "root" : "root?"); }
    };
    struct Case {
        const char* type;
        bool bubbles;
        bool captureOnTheWay;
        // The phase the event is left in after the dispatch. A bubbling event ends in Bubbling
        // even when nobody listened, and one that does not bubble ends at the target.
        EventPhase endPhase;
        std::vector<std::string> heard;
    } cases[] = {
        {"unheardBubbling", true, false, EventPhase::Bubbling, {}},
        {"unheardNotBubbling", false, false, EventPhase::AtTarget, {}},
        {"joinedOnTheWay", true, true, EventPhase::Bubbling, {"mid", "root"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto root = make<Node>(), mid = make<Node>(), leaf = make<Node>();
        mid->parent = root;
        leaf->parent = mid;
        auto joiner = make<Joiner>();
        joiner->root = root;
        if (c.captureOnTheWay) mid->addEventListener(c.type, listener(joiner.get(), &Joiner::onTheWay), true);
        auto event = make<Event>(c.type, c.bubbles);
        leaf->dispatchEvent(event);
        EXPECT_EQ(joiner->heard, c.heard);
        // The phase stays readable after the dispatch, while the current target is cleared.
        EXPECT_EQ(event->eventPhase(), c.endPhase);
        EXPECT_EQ(event->currentTarget(), nullptr);
        root->removeAllEventListeners();
        mid->removeAllEventListeners();
    }
}

// Listeners on two objects interleaved in one broadcast order, one of them broadcasting another
// type (or the same one again) from inside its handler.
struct Interleaved : Object {
    std::vector<std::string>& log;
    bool stopFirst = false;
    const char* nestedType = nullptr;
    // Kept for comparing addresses and not for reading: these pointers hold no reference, so the
    // events may be gone by the time of the checks.
    std::vector<Event*> firstEvents, lastEvents;
    std::vector<EventDispatcher*> lastTargets;  // as the last listener saw them
    explicit Interleaved(std::vector<std::string>& log) : log(log) {}
    void first(Event& e) {
        log.push_back(std::string("first:") + e.type());
        firstEvents.push_back(&e);
        if (stopFirst) e.stopImmediatePropagation();
    }
    void between(Event& e) {
        log.push_back(std::string("between:") + e.type());
        // The type is cleared before the nested broadcast starts. With the same type nested, this
        // method runs again inside it, and it would otherwise broadcast without end.
        if (const char* type = std::exchange(nestedType, nullptr)) EventDispatcher::broadcast(type);
    }
    void last(Event& e) {
        log.push_back(std::string("last:") + e.type());
        lastEvents.push_back(&e);
        lastTargets.push_back(e.target());
    }
};

TEST(Broadcast, AnObjectKeepsOneEventAcrossOtherObjectsListenersAndNestedBroadcasts) {
    struct Case {
        const char* why;
        bool stopFirst;
        const char* nestedType;
        std::vector<std::string> log;
    } cases[] = {
        {"another object's listener between", false, nullptr,
         {"first:enterFrame", "between:enterFrame", "last:enterFrame"}},
        {"a stop holds past another object's listener", true, nullptr, {"first:enterFrame", "between:enterFrame"}},
        {"a nested broadcast of another type gives the object its own event there", false, Event::RENDER,
         {"first:enterFrame", "between:enterFrame", "first:render", "last:render", "last:enterFrame"}},
        {"a stop holds past a nested broadcast", true, Event::RENDER,
         {"first:enterFrame", "between:enterFrame", "first:render"}},
        {"a nested broadcast of the same type", true, Event::ENTER_FRAME,
         {"first:enterFrame", "between:enterFrame", "first:enterFrame", "between:enterFrame"}},
        {"a nested broadcast of the same type, no stop", false, Event::ENTER_FRAME,
         {"first:enterFrame", "between:enterFrame", "first:enterFrame", "between:enterFrame", "last:enterFrame",
          "last:enterFrame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> log;
        auto object = make<Node>(), other = make<Node>();
        auto heard = make<Interleaved>(log);
        heard->stopFirst = c.stopFirst;
        heard->nestedType = c.nestedType;
        // Priorities 10, 5 and 0 put the other object's listener between the two of the first
        // object. For render there is no listener in between, so a nested render goes straight
        // from first to last.
        object->addEventListener(Event::ENTER_FRAME, listener(heard.get(), &Interleaved::first), false, 10);
        other->addEventListener(Event::ENTER_FRAME, listener(heard.get(), &Interleaved::between), false, 5);
        object->addEventListener(Event::ENTER_FRAME, listener(heard.get(), &Interleaved::last), false, 0);
        object->addEventListener(Event::RENDER, listener(heard.get(), &Interleaved::first), false, 10);
        object->addEventListener(Event::RENDER, listener(heard.get(), &Interleaved::last), false, 0);
        EventDispatcher::broadcast(Event::ENTER_FRAME);
        // With the same type nested and no stop, the inner round runs whole inside between: first,
        // between, then first, between, last, and then the outer last. With a stop, neither round
        // reaches last.
        EXPECT_EQ(log, c.log);
        // Every event an object's listeners heard in one broadcast is the one its first heard.
        const std::size_t lasts = heard->lastEvents.size();
        // Nested rounds finish in reverse order. With one nested round the firsts are outer, inner
        // and the lasts inner, outer, so index 0 compares the outer last with the outer first.
        // Where the stop held there are no lasts and the loop does not run.
        for (std::size_t i = 0; i < lasts; ++i) {
            Event* last = heard->lastEvents[lasts - 1 - i];
            EXPECT_EQ(last, heard->firstEvents[i]) << "round " << i << " from the inside out";
            EXPECT_EQ(heard->lastTargets[lasts - 1 - i], object.get());
        }
        // The next case uses the same event types, so this case's listeners must be gone before it
        // broadcasts.
        object->removeAllEventListeners();
        other->removeAllEventListeners();
    }
}

TEST(Broadcast, AnEventKeptByAListenerIsNotReusedByLaterBroadcasts) {
    struct Keeper : Object {
        void keep(Event& e) {
            // The reference taken here is what must keep the event from being used again: the
            // second broadcast has to leave the first event's type and stop mark as they were.
            kept.emplace_back(&e);
            e.stopImmediatePropagation();
        }
        std::vector<Ref<Event>> kept;
    };
    auto node = make<Node>();
    auto keeper = make<Keeper>();
    node->addEventListener(Event::EXIT_FRAME, listener(keeper.get(), &Keeper::keep));
    node->addEventListener(Event::FRAME_CONSTRUCTED, listener(keeper.get(), &Keeper::keep));
    EventDispatcher::broadcast(Event::EXIT_FRAME);
    EventDispatcher::broadcast(Event::FRAME_CONSTRUCTED);
    ASSERT_EQ(keeper->kept.size(), 2u);
    EXPECT_NE(keeper->kept[0], keeper->kept[1]);
    EXPECT_EQ(keeper->kept[0]->type(), Event::EXIT_FRAME);
    EXPECT_TRUE(keeper->kept[0]->immediatePropagationStopped());
    EXPECT_EQ(keeper->kept[0]->target(), nullptr) << "its broadcast over, it no longer points at its object";
    node->removeEventListener(Event::EXIT_FRAME, listener(keeper.get(), &Keeper::keep));
    node->removeEventListener(Event::FRAME_CONSTRUCTED, listener(keeper.get(), &Keeper::keep));
}

TEST(Broadcast, RemovedAndDeadListenersLeaveTheBroadcast) {
    std::vector<std::string> log;
    auto node = make<Node>();
    auto r = make<Recorder>(log, "r");
    node->addEventListener(Event::EXIT_FRAME, listener(r.get(), &Recorder::hear));
    // An exact count, which holds as long as no other test leaves a listener for this type behind.
    EXPECT_EQ(EventDispatcher::broadcastListenerCount(Event::EXIT_FRAME), 1u);
    node->removeEventListener(Event::EXIT_FRAME, listener(r.get(), &Recorder::hear));
    EventDispatcher::broadcast(Event::EXIT_FRAME);
    EXPECT_TRUE(log.empty());
    node->addEventListener(Event::EXIT_FRAME, listener(r.get(), &Recorder::hear));
    // The recorder is still alive here, so the silence that follows comes from the dispatcher's
    // end and not from a dead listener owner.
    node = nullptr;  // the dispatcher is gone: its listeners go with it
    EventDispatcher::broadcast(Event::EXIT_FRAME);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(EventDispatcher::broadcastListenerCount(Event::EXIT_FRAME), 0u);
}

TEST(Broadcast, RegistrationsOfGoneDispatchersDoNotPileUpBetweenBroadcasts) {
    std::vector<std::string> log;
    auto r = make<Recorder>(log, "r");
    auto keeper = make<Node>();
    keeper->addEventListener(Event::DEACTIVATE, listener(r.get(), &Recorder::hear));
    // Taken with the keeper's registration in place, as the base for the limit below.
    const std::size_t before = EventDispatcher::broadcastRegistrationsKept(Event::DEACTIVATE);
    struct Case {
        const char* why;
        // Called while the node is still alive. The node itself goes at the end of each round in
        // all three cases, so an empty function tests its death alone.
        std::function<void(const Ref<Node>&)> end;
    } cases[] = {
        {"the dispatcher goes (a stage of an earlier scene)", [](const Ref<Node>&) {}},
        {"its listener is removed",
         [&](const Ref<Node>& n) { n->removeEventListener(Event::DEACTIVATE, listener(r.get(), &Recorder::hear)); }},
        {"all its listeners are removed", [](const Ref<Node>& n) { n->removeAllEventListeners(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (int i = 0; i < 1000; ++i) {
            auto node = make<Node>();
            node->addEventListener(Event::DEACTIVATE, listener(r.get(), &Recorder::hear));
            c.end(node);
        }
        // No broadcast has run since the registrations were made, so the clearing cannot depend on
        // one. With one registration kept before, the limit is 18 after a thousand nodes.
        EXPECT_LE(EventDispatcher::broadcastRegistrationsKept(Event::DEACTIVATE), 2 * before + 16);
    }
    // The recorder served all the nodes that are gone as well, so a single entry means that just
    // the keeper's registration was left to be heard.
    EventDispatcher::broadcast(Event::DEACTIVATE);
    EXPECT_EQ(log.size(), 1u) << "the live one still hears it";
}

}  // namespace
