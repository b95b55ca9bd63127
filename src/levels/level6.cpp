/*
 * Binds two rigged figures and lets the first shot turn each of them into either a ragdoll or a
 * running clip. The constructor gives the static boxes their collision bits, addLevelView() fills
 * one Worker record per figure, and onShot() tests the two head areas and picks an outcome for
 * each worker plus one scheduled end. kill() and runAway() act on whichever Worker they are
 * handed, and both set RUN, which makes onShot() ignore later shots. beforeFrame() keeps the
 * censor clip on the killed worker's head.
 */
#include "levels/level6.h"

#include "content/requirement.h"
#include "game/utilities.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/input/mouse_event.h"
#include "shapes/primitives.h"

namespace levels {

namespace {

const platform::RegisterClass<Level6> registerLevel6("Level6");

// Names looked up by find() and the instances in kBoxes must stay in step with this list; what
// findWorker() takes from inside a rig is not part of it.
const content::RegisterRequirement level6Needs(
    {.symbol = "Level6",
     .instances = {"censMC", "aimL6", "ammIc", "bloodL6MC", "shootBut1", "runBut1", "shootBut2", "runBut2", "killBut",
                   "reloadBut", "animMan1", "animMan2", "__id119_", "__id120_", "__id121_", "__id122_", "__id123_",
                   "__id124_", "__id125_", "__id126_", "__id127_", "__id128_", "__id129_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level6"});

SniperRecord level6Record() {
    SniperRecord r;
    r.passedCommand = "level3Passed";
    r.scope = "aimL6";
    r.hud = {.worldCreated = true, .endOfView = false, .startLevel = false};
    r.hasStartLevel = false;
    return r;
}

// The figure's bodies in the order every pass over them takes.
const char* const kFigure[] = {"armT2", "armB2", "armT1", "armB1", "footB2", "footT2",
                               "footB1", "footT1", "foot1", "foot2", "body",  "head"};

// The eleven static boxes: which groups of the rigs each one stops.
struct PlacedBox {
    const char* instance;
    // Box2D lets two fixtures meet when each one's category shares a bit with the other's mask,
    // unless a common group index decides. A box with 0x0011 thus stops a part that has 0x0001 for
    // both, but not one with 0x0100; 0x1111 stops both.
    const char* bits;  // category and mask alike
};
const PlacedBox kBoxes[] = {{"__id119_", "0x0011"}, {"__id120_", "0x0011"}, {"__id121_", "0x0011"},
                            {"__id122_", "0x0011"}, {"__id123_", "0x0110"}, {"__id124_", "0x0001"},
                            {"__id125_", "0x1111"}, {"__id126_", "0x1111"}, {"__id127_", "0x1111"},
                            {"__id128_", "0x1111"}, {"__id129_", "0x1111"}};

}  // namespace

Level6::Level6() : SniperLevel(level6Record()) {
    for (const PlacedBox& box : kBoxes) {
        objects::configureBodyChild(*this, box.instance,
                                    {{"type", "Static"}, {"categoryBits", box.bits}, {"maskBits", box.bits}});
    }
}

void Level6::create() {
    // Cleared before the base builds the level, so that beforeFrame() has no dead worker to follow
    // at the start.
    KILL_1 = false;
    KILL_2 = false;
    SniperLevel::create();
}

void Level6::Worker::releaseTool() {
    for (auto& joint : toolJoints) {
        if (joint) joint->remove();
    }
}

// Leaves the worker with nothing moving on screen and no head area; the caller then shows either
// the figure or runAnim.
void Level6::Worker::stopWorking() {
    mainAnim->stop();
    mainAnim->setVisible(false);
    headArea->setVisible(false);
}

// Binds one rig and puts it in its resting state: of the parts bound here only mainAnim stays
// visible, and the figure, tool, hole and running clip wait for an outcome.
Level6::Worker Level6::findWorker(const char* rigName, const char* toolName, std::vector<const char*> toolJoints) {
    Worker w;
    w.rig = find<platform::MovieClip>(rigName);
    w.runAnim = w.rig->child<platform::MovieClip>("runAnim");
    w.runAnim->stop();
    w.runAnim->setVisible(false);
    w.headArea = w.rig->child<platform::Sprite>("headArea");
    w.headArea->setVisible(false);
    w.mainAnim = w.rig->child<platform::MovieClip>("mainAnim");
    // Fills the figure in the order of kFigure, whose last name must remain "head": head() returns
    // the last element, and the hole below is looked up through it.
    for (const char* name : kFigure) {
        auto body = w.rig->child<kit::BodyShape>(name);
        body->setVisible(false);
        w.figure.push_back(body);
    }
    w.tool = w.rig->child<kit::BodyShape>(toolName);
    w.tool->setVisible(false);
    shapes::cacheAsBitmapAtOwnScale(*w.tool);
    w.hole = w.head().child<platform::DisplayObject>("holeHB");
    w.hole->setVisible(false);
    for (const char* name : toolJoints) w.toolJoints.push_back(w.rig->child<kit::Joint>(name));
    return w;
}

void Level6::addLevelView() {
    bloodLev6MC = find<platform::MovieClip>("bloodL6MC");
    bloodLev6MC->stop();
    bloodLev6MC->setVisible(false);
    // Story buttons: each plays one worker's outcome, without a shot or an end.
    const std::pair<const char*, void (Level6::*)()> story[] = {
        {"shootBut1", &Level6::afterShoot}, {"runBut1", &Level6::afterRun},
        {"shootBut2", &Level6::afterShoot2}, {"runBut2", &Level6::afterRun2}};
    // The outcomes are called without the RUN test of onShot(), but they set RUN themselves, so a
    // shot after a button press does nothing.
    for (const auto& [name, outcome] : story) {
        auto button = find<platform::Sprite>(name);
        button->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, outcome));
    }
    worker1 = findWorker("animMan1", "brushB", {"jBrush"});
    worker2 = findWorker("animMan2", "rollerBrBody", {"jRoll1", "jRoll2"});
}

void Level6::beforeFrame() {
    if (!cens || !cens->visible()) return;
    // If both kill flags are set, worker 1 is followed.
    const Worker* dead = KILL_1 ? &worker1 : KILL_2 ? &worker2 : nullptr;
    if (!dead) return;
    // The head's position is relative to its rig, so the two are added: a head at x 10 in a rig at
    // x 200 puts the clip at 210.
    cens->setX(dead->head().x() + dead->rig->x());
    cens->setY(dead->head().y() + dead->rig->y());
}

void Level6::onShot(const platform::Point& p) {
    if (RUN) return;
    // Worker 1 is tested first: a point inside both head areas is his.
    if (worker1.headArea->hitTestPoint(p.x, p.y, true)) {
        afterShoot();
        afterRun2();
        mission().scheduleComplete(kEndDelay);
    } else if (worker2.headArea->hitTestPoint(p.x, p.y, true)) {
        // Counted here and not in afterShoot2(), so the story button does not add to the count.
        main::ach::incAchCnt("killCitiz");
        afterShoot2();
        afterRun();
        mission().scheduleFailure(kEndDelay);
    } else {
        afterRun();
        afterRun2();
        mission().scheduleFailure(kEndDelay);
    }
}

void Level6::afterShoot() {
    // The flag tells beforeFrame() whose head to follow once kill() shows the censor clip.
    KILL_1 = true;
    kill(worker1);
}

void Level6::afterShoot2() {
    KILL_2 = true;
    kill(worker2);
}

void Level6::afterRun() { runAway(worker1); }

void Level6::afterRun2() { runAway(worker2); }

void Level6::kill(Worker& worker) {
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::sounds::PlaySnd("headExplos", 1);
    RUN = true;
    worker.hole->setVisible(true);
    bloodLev6MC->setVisible(true);
    bloodLev6MC->play();
    // The blood appears where the scope points, not at the centre of the head.
    bloodLev6MC->setX(scope->x());
    bloodLev6MC->setY(scope->y());
    worker.releaseTool();
    // The head is still inactive: Box2D keeps the push when it is switched on below.
    const float push = static_cast<float>(platform::math::random() * 8 - 4);
    // With random() between 0 and 1 the push lies between -4 and 4; 0.25 gives -2. It is applied
    // at the centre of mass, so it moves the head sideways without spinning it.
    if (b2Body* head = worker.head().b2body().get()) head->ApplyLinearImpulse(b2Vec2(push, 0), head->GetWorldCenter(), true);
    worker.stopWorking();
    for (auto& body : worker.figure) body->setVisible(true);
    worker.tool->setVisible(true);
    // Each pass covers the whole figure before the next begins, so no part is woken while another
    // is still inactive.
    for (auto& body : worker.figure) body->setActive(true);
    worker.tool->setActive(true);
    for (auto& body : worker.figure) body->setAwake(true);
    worker.tool->setAwake(true);
}

// The opposite of kill(): only the tool is handed to the physics, its joints removed first so that
// it can drop, while the figure is taken out of the simulation and a clip does the running.
void Level6::runAway(Worker& worker) {
    RUN = true;
    worker.releaseTool();
    worker.tool->setVisible(true);
    worker.tool->setActive(true);
    worker.tool->setAwake(true);
    worker.stopWorking();
    for (auto& body : worker.figure) body->setVisible(false);
    for (auto& body : worker.figure) body->setActive(false);
    // Stops the rig's own timeline; runAnim is a child clip with a timeline of its own and plays
    // on.
    worker.rig->stop();
    worker.runAnim->setVisible(true);
    worker.runAnim->play();
}

}  // namespace levels
