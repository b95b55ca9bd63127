#pragma once
// The saw table's props: the saw carriage with its blade (`sawBody`), the log that the running
// blade cuts (`brevno`) and the two halves that replace it (`brevnoBroken`). The blade and the
// log collide through their nested clips' filters (blade 0x1000; log 0x1001 / 0x1011); the
// halves fall through everything but the catcher under the table.

#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "kit/v2.h"
#include "misc/scroller.h"
#include "objects/saw_table_host.h"
#include "shapes/primitives.h"

namespace objects {

// The carriage: its only fixture is the nested blade circle; "sawImg" and "sawAnim" are art.
class sawBody : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "sawBody";
    sawBody();
    platform::Ref<shapes::circleDyn> __id218_;
    std::string className() const override { return kSymbol; }
};

// A whole log. It watches its contacts with circles (the blade) and breaks once, on the first
// frame check that finds a blade contact while its level's saw runs.
class brevno : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "brevno";
    brevno();

    bool BREVNO_CONTACT = false;
    bool BREVNO_BROKE = false;
    platform::Ref<shapes::boxDyn> __id219_;
    kit::V2 m_velocity;
    double m_angularVelocity = 0;
    double xPos = 0, yPos = 0, rotPos = 0;

    void create() override;
    void handleContact(kit::ContactEvent& event);
    void handleEndContact(kit::ContactEvent& event);
    void parseInput(platform::Event& event);
    void brokeFunc();

    std::string className() const override { return kSymbol; }

private:
    SawTableHost* host() const;
};

class brevnoCutP1 : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "brevnoCutP1";
    brevnoCutP1();
    platform::Ref<shapes::boxDyn> __id789_;
    std::string className() const override { return kSymbol; }
};

class brevnoCutP2 : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "brevnoCutP2";
    brevnoCutP2();
    platform::Ref<shapes::boxDyn> __id790_;
    std::string className() const override { return kSymbol; }
};

// The cut log: two halves that carry on with the whole log's motion and twist apart.
class brevnoBroken : public misc::ScrollerChild {
public:
    static constexpr const char* kSymbol = "brevnoBroken";
    static constexpr double kTwist = 7;  // newton-metres, opposite on the two halves

    platform::Ref<brevnoCutP1> brevnoPart1;
    platform::Ref<brevnoCutP2> brevnoPart2;
    platform::Ref<kit::BodyShape> brevnoPart1Body, brevnoPart2Body;

    brevnoBroken();
    void create() override;
    // Needs both halves created (the object on the stage); a half without a body is passed over.
    void explode(const kit::V2& velocity, double angularVelocity);

    std::string className() const override { return kSymbol; }
};

}  // namespace objects
