/*
 * Supplies the data that turns generic car, hull and wheel classes into three street cars. Each
 * car passes its row of part names and drive values to SideViewCar, then applies the shared
 * street-car parameters. A hull hands its static outline to OutlinedBody, which turns it into
 * polygons when the script of its first frame runs. A wheel only adjusts the circle clip already
 * nested in its symbol. Static registrars tie the classes to their symbol names and declare the
 * instances those symbols must contain.
 */
#include "objects/street_cars.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {

const platform::RegisterClass<carAudiScrollChild> registerAudi("carAudiScrollChild");
const platform::RegisterClass<carBuickScrollChild> registerBuick("carBuickScrollChild");
const platform::RegisterClass<carDodgeScrollChild> registerDodge("carDodgeScrollChild");
const platform::RegisterClass<carAudiTTRS> registerAudiHull("carAudiTTRS");
const platform::RegisterClass<carBuickEx> registerBuickHull("carBuickEx");
const platform::RegisterClass<carDodgeChall8> registerDodgeHull("carDodgeChall8");
const platform::RegisterClass<carAudiWheel> registerAudiWheel("carAudiWheel");
const platform::RegisterClass<carBuickExWheel> registerBuickWheel("carBuickExWheel");
const platform::RegisterClass<carDodgeChallWheel> registerDodgeWheel("carDodgeChallWheel");

// What the cars look up in their symbols.
content::Requirement carNeeds(const char* symbol, std::vector<std::string> instances, const char* declaredBy) {
    // Labels stay empty and the frame minimum is 0, so an entry built here asks only for the named
    // instances.
    return {.symbol = symbol, .instances = std::move(instances), .labels = {}, .minimumFrames = 0, .declaredBy = declaredBy};
}
// The joints `jCarWheel1` and `jCarWheel2` are named alike in all three cars; the rows below name
// only the body and the wheels, which differ from car to car.
const content::RegisterRequirement requirements[] = {
    content::RegisterRequirement(carNeeds("carAudiScrollChild",
        {"carAudi", "carAudiTTWheel1", "carAudiTTWheel2", "jCarWheel1", "jCarWheel2"}, "carAudiScrollChild")),
    content::RegisterRequirement(carNeeds("carBuickScrollChild",
        {"carBuick", "carBuickWheel1", "carBuickWheel2", "jCarWheel1", "jCarWheel2"}, "carBuickScrollChild")),
    content::RegisterRequirement(carNeeds("carDodgeScrollChild",
        {"carDodge", "carDodgeWheel1", "carDodgeWheel2", "jCarWheel1", "jCarWheel2"}, "carDodgeScrollChild")),
    content::RegisterRequirement(carNeeds("carAudiTTRS", {"explosImg"}, "Level4")),
    content::RegisterRequirement(carNeeds("carBuickEx", {"explosImg"}, "Level4")),
    content::RegisterRequirement(carNeeds("carDodgeChall8", {"explosImg"}, "Level4")),
    content::RegisterRequirement(carNeeds("carAudiWheel", {"__id0_"}, "carAudiWheel")),
    content::RegisterRequirement(carNeeds("carBuickExWheel", {"__id3_"}, "carBuickExWheel")),
    content::RegisterRequirement(carNeeds("carDodgeChallWheel", {"__id4_"}, "carDodgeChallWheel")),
};

}  // namespace

const SideViewCarRow& carAudiScrollChild::audiRow() {
    // The negative cruise value points towards smaller x, the way the cars face; the brake step is
    // positive and so works against it.
    static const SideViewCarRow row{.body = "carAudi", .wheel1 = "carAudiTTWheel1", .wheel2 = "carAudiTTWheel2",
                                    .cruise = -9.5, .startStep = -3.5, .startThreshold = -3.5, .brakeStep = 25.5,
                                    .hasStopDisast = true, .reportsBlastZone = true, .reportsEscape = true,
                                    .brokenJoints = {2}};
    return row;
}

const SideViewCarRow& carBuickScrollChild::buickRow() {
    static const SideViewCarRow row{.body = "carBuick", .wheel1 = "carBuickWheel1", .wheel2 = "carBuickWheel2",
                                    .cruise = -10.5, .startStep = -3.5, .startThreshold = -3.5, .brakeStep = 13.5,
                                    .hasStopDisast = true, .reportsBlastZone = true, .brokenJoints = {1}};
    return row;
}

const SideViewCarRow& carDodgeScrollChild::dodgeRow() {
    // `hasStopDisast` and `reportsEscape` are left out and keep the struct's defaults; the Buick
    // row leaves out only `reportsEscape`.
    static const SideViewCarRow row{.body = "carDodge", .wheel1 = "carDodgeWheel1", .wheel2 = "carDodgeWheel2",
                                    .cruise = -7.5, .startStep = -1.5, .startThreshold = -3.5, .brakeStep = 1.5,
                                    .reportsBlastZone = true, .brokenJoints = {2}};
    return row;
}

carAudiScrollChild::carAudiScrollChild() : SideViewCar(audiRow()) { applyStreetCarParameters(); }
carBuickScrollChild::carBuickScrollChild() : SideViewCar(buickRow()) { applyStreetCarParameters(); }
carDodgeScrollChild::carDodgeScrollChild() : SideViewCar(dodgeRow()) { applyStreetCarParameters(); }

// Only a reference is kept, so the outline must outlive the clip. The `outline()` functions meet
// this by returning function-local statics.
OutlinedBody::OutlinedBody(const Outline& outline) : outline_(outline) {
    addFrameScript(0, [this] { frame1(); });
}

void OutlinedBody::frame1() {
    // The capture copies the outline, so the callback owns its points and does not depend on this
    // clip's reference when it runs.
    shape([outline = outline_](kit::BodyShape& clip) { clip.polys(outline); });
}

// Hull outlines in clip pixels, convex pieces meeting at equal vertices; the cars face left.
const OutlinedBody::Outline& carAudiTTRS::outline() {
    // The first and third pieces share the edge from (-28.4, -8.15) to (37.1, -20.95), the second
    // and third the edge from (-28.4, -8.15) to (-90.65, 8.05). A shared point has to be moved in
    // each piece that lists it, or a gap or an overlap opens.
    static const Outline outline{
        {{16, -22.6}, {37.1, -20.95}, {-28.4, -8.15}, {-4.4, -20.95}},
        {{-56.9, -5.2}, {-28.4, -8.15}, {-90.65, 8.05}, {-84.65, 2.05}},
        {{-28.4, -8.15}, {37.1, -20.95}, {79.6, -10.7}, {81.6, 11.3}, {74.1, 21.05}, {-87.65, 21.05}, {-90.65, 8.05}},
    };
    return outline;
}

const OutlinedBody::Outline& carBuickEx::outline() {
    // The two triangles fill out the tail, where one convex piece cannot follow the outline; both
    // touch the main piece at (93.5, 8).
    static const Outline outline{
        {{44.35, -21.6}, {55.1, -6.6}, {-32.6, -9.35}, {-9.15, -23.1}},
        {{-32.6, -9.35}, {55.1, -6.6}, {93.5, 8}, {96.35, 20.4}, {-90.3, 20.05}, {-91.8, 7.1}, {-84.1, -2.75}},
        {{98.25, 9.75}, {96.35, 20.4}, {93.5, 8}},
        {{91.85, -4.6}, {93.5, 8}, {55.1, -6.6}},
    };
    return outline;
}

const OutlinedBody::Outline& carDodgeChall8::outline() {
    static const Outline outline{
        {{31.15, -21.85}, {91.15, -6.35}, {-32.65, -9.5}, {-8.6, -23.35}},
        {{-32.65, -9.5}, {91.15, -6.35}, {93.65, 7.9}, {80, 18.25}, {-80, 18}, {-89.75, 9}, {-90, -3.5}},
    };
    return outline;
}

NestedCircleWheel::NestedCircleWheel(const char* innerName) {
    // Friction goes on the nested clip because that clip brings the fixture. If the symbol has no
    // clip of this name, the wheel is left as it is.
    if (auto inner = child<kit::BodyShape>(innerName)) inner->setFriction(30);
}

}  // namespace objects
