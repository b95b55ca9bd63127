/*
 * Runs a sniping mission from its SniperRecord: a dragged scope, a cycle of one shot and one
 * reload, and a read-out that opens over aim areas. create builds the world, finds the clips and
 * attaches the listeners; from then on parseInput drives each frame. The handlers share state
 * through the clips: the ammo icon's frame 2 means the round is spent, and the scope's END_SHOOT
 * and END_RELOAD hold back the next step. The read-out is steered by three flags and a delayed
 * call to hideSpeech.
 */
#include "levels/sniper_level.h"

#include <algorithm>

#include "game/physics_game.h"
#include "main/ach.h"
#include "main/cookie.h"
#include "main/sounds.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"
#include "platform/input/multitouch.h"
#include "platform/input/touch_event.h"
#include "platform/services/capabilities.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

using platform::Event;
using platform::MouseEvent;
using platform::Point;
using platform::Rectangle;
using platform::Ref;

SniperLevel::SniperLevel(SniperRecord record) : record_(std::move(record)) {
    // Reads record_ because the parameter has been moved from. The level owns mission_, which
    // holds the hooks below, so a strong reference in them would form a cycle and keep both alive.
    mission_ = platform::make<MissionLifeCycle>(*this, record_.passedCommand);
    // A result may come due after the level was unloaded: the hooks then find nobody.
    mission_->beforeEnd = [self = platform::WeakRef<SniperLevel>(this)] {
        auto level = self.lock();
        if (!level) return;
        // The drag ends before onEnd, so a level's own ending runs with the scope already
        // released.
        if (level->record_.stopDragAtEnd) level->endDrag();
        level->onEnd();
    };
    mission_->beforeFailure = [self = platform::WeakRef<SniperLevel>(this)] {
        auto level = self.lock();
        if (!level || level->record_.failureText.empty()) return;
        if (auto text = level->find<platform::DisplayObject>(level->record_.failureText)) text->setVisible(true);
    };
}

void SniperLevel::create() {
    IPHONE5_MODE = platform::Capabilities::screenResolutionY() == 1136;
    // The kill and reload buttons listen for TOUCH_TAP, so the input mode is set before they are
    // wired.
    platform::Multitouch::setInputMode(platform::MultitouchInputMode::TOUCH_POINT);
    // The flags start afresh on each create, so nothing carries over from an earlier run of the
    // same object.
    IS_RELOADING = false;
    RUN = false;
    SHOW_AIM_INFO = false;
    ON_AIM = false;
    HIDE_AIM_INFO = true;
    aimedArea_ = -1;
    hideScheduled_ = false;
    kit::World::create();
    if (record_.hud.worldCreated) mission_->showHudAgain();
    addView();
    addButtonActions();
    // Has to follow addView, which finds the aimAnimMC that checkRifle sets.
    if (scopeFrame() == 0) checkRifle();
    if (record_.tickOnStep) {
        listenWhileVisible(this, kit::StepEvent::STEP, platform::listener(this, &SniperLevel::parseInput), false,
                           record_.tickPriority);
    } else {
        listenWhileVisible(this, Event::ENTER_FRAME, platform::listener(this, &SniperLevel::parseInput), false,
                           record_.tickPriority);
    }
}

void SniperLevel::destroy() { kit::World::destroy(); }

int SniperLevel::scopeFrame() const {
    // The title's frame may itself be 0, which again means the equipped scope part.
    return SHOW_TITLE && record_.titleScopeFrame ? *record_.titleScopeFrame : record_.scopeFrame;
}

void SniperLevel::startLevel() {
    if (!record_.hasStartLevel) return;
    if (record_.hud.startLevel) mission_->showHudAgain();
    onStart();
}

void SniperLevel::addView() {
    if (!record_.censorSprite.empty()) {
        cens = find<platform::Sprite>(record_.censorSprite);
        cens->setVisible(false);
    }
    buttonForKill = find<platform::Sprite>(record_.killButton);
    buttonForReload = find<platform::Sprite>("reloadBut");
    buttonForReload->setVisible(false);
    for (const auto& name : record_.hiddenButtons) {
        if (auto button = find<platform::DisplayObject>(name)) button->setVisible(false);
    }
    ammIcMC = find<platform::MovieClip>(record_.ammoIcon);
    ammIcMC->stop();
    if (!record_.windIcon.empty()) windIcMC = find<platform::MovieClip>(record_.windIcon);
    if (IPHONE5_MODE) {
        // The wide stage runs from x -44 to 524, 44 px more on each side than the 480 one. A
        // control at x 20 goes to -24 and so keeps its distance from the left edge. The wind icon
        // is null in levels without one, hence the test.
        for (platform::DisplayObject* moved : {static_cast<platform::DisplayObject*>(buttonForKill.get()),
                                               static_cast<platform::DisplayObject*>(buttonForReload.get()),
                                               static_cast<platform::DisplayObject*>(ammIcMC.get()),
                                               static_cast<platform::DisplayObject*>(windIcMC.get())}) {
            if (moved) moved->setX(moved->x() - 44);
        }
        for (const auto& name : record_.movedLeftOn1136) {
            if (auto moved = findPath(name)) moved->setX(moved->x() - 44);
        }
        for (const auto& name : record_.movedRightOn1136) {
            if (auto moved = findPath(name)) moved->setX(moved->x() + 44);
        }
        boundArea = Rectangle(-44, 0, 568, 320);
    } else {
        boundArea = Rectangle(0, 0, 480, 320);
    }
    scope = find<panels::aimMCAnim>(record_.scope);
    scope->gotoAndStop("stand1");
    scope->standType = 1;
    scope->addEventListener(MouseEvent::MOUSE_DOWN, platform::listener(this, &SniperLevel::startMove));
    scope->addEventListener(MouseEvent::MOUSE_UP, platform::listener(this, &SniperLevel::stopMove));
    aimAnimMC = scope->child<platform::MovieClip>("aimAnim");
    // Frame 0 is left alone here, since create then lets checkRifle choose.
    if (scopeFrame() > 0) aimAnimMC->gotoAndStop(scopeFrame());
    if (!record_.readOutHolder.empty()) {
        readOut = find<panels::aimInfoAnimMC>(record_.readOutHolder);
        readOut->stop();
        readOut->setVisible(false);
        readOut->aimInfo()->dataEdit(static_cast<int>(record_.distanceOff), record_.readOutDurability);
    }
    // The level's own children come before the next steps, because the layering and the aim area
    // paths may depend on them.
    addLevelView();
    putScopeUnderControls();
    findAimAreas();
    if (readOut) placeHolderAtBuild();
    if (record_.hud.endOfView) mission_->showHudAgain();
}

// Searches upwards from the bottom for the first control lying below the scope and moves the scope
// to that index, which pushes the control and everything between up by one. With the scope at 3
// and a control at 1, the scope goes to 1 and the control to 2. If no control lies below the
// scope, the order stays as it is.
void SniperLevel::putScopeUnderControls() {
    const int at = getChildIndex(scope.get());
    int lowest = at;
    for (int i = 0; i < at; ++i) {
        auto child = getChildAt(i);
        const bool control = platform::is<panels::shootButton>(child) || child == ammIcMC ||
                             (windIcMC && child == windIcMC) ||
                             (!record_.scopeUnder.empty() && child->name() == record_.scopeUnder);
        if (control) {
            lowest = i;
            break;
        }
    }
    if (lowest < at) setChildIndex(scope, lowest);
}

// Walks a dotted path one name at a time, starting at the level itself. For "animMan1.headArea"
// the first pass takes characters 0 to 7 and the second starts at 9. A missing child, or a step
// into something that is not a container, ends the walk with null.
platform::Ref<platform::DisplayObject> SniperLevel::findPath(const std::string& path) const {
    platform::Ref<platform::DisplayObject> clip(const_cast<SniperLevel*>(this));
    std::size_t from = 0;
    while (clip && from <= path.size()) {
        // Past the last dot, find returns npos; the minimum turns that into the path's end.
        const std::size_t dot = std::min(path.find('.', from), path.size());
        auto container = platform::as<platform::DisplayObjectContainer>(clip);
        clip = container ? container->getChildByName(path.substr(from, dot - from)) : nullptr;
        from = dot + 1;
    }
    return clip;
}

void SniperLevel::findAimAreas() {
    aimAreas_.clear();
    anchors_.clear();
    aimedSinceHide_.assign(record_.aimAreas.size(), false);
    for (const auto& area : record_.aimAreas) {
        // An area that is not found is stored as null rather than skipped, so that indexes keep
        // matching record_.aimAreas.
        aimAreas_.push_back(findPath(area.path));
        anchors_.push_back(area.anchor.empty() ? nullptr : findPath(area.anchor));
    }
}

// The point the holder is placed at for an area, in the level's coordinates: the fixed point, or
// the anchor's position plus its containers' (rigs stand unscaled), shifted by the x offset.
Point SniperLevel::holderAnchor(std::size_t area) const {
    const AimArea& record = record_.aimAreas[area];
    Point p;
    if (record.at) {
        p = *record.at;
    } else {
        // An anchor that is unnamed or not found falls back to the area's own clip.
        const auto& anchor = anchors_[area] ? anchors_[area] : aimAreas_[area];
        for (const platform::DisplayObject* o = anchor.get(); o && o != this; o = o->parentPointer()) {
            // For an area at (5, -40) in a rig at (200, 150) with an xOffset of 10, the result is
            // (215, 110).
            p.x += o->x();
            p.y += o->y();
        }
    }
    p.x += record.xOffset;
    return p;
}

void SniperLevel::placeHolderAtBuild() {
    for (std::size_t i = 0; i < record_.aimAreas.size(); ++i) {
        // With several AtBuild areas, the last one's height stays.
        if (record_.aimAreas[i].y == HolderAxis::AtBuild) readOut->setY(holderAnchor(i).y);
    }
}

platform::Ref<platform::DisplayObject> SniperLevel::aimAreaClip(std::size_t area) const {
    return area < aimAreas_.size() ? aimAreas_[area] : nullptr;
}

void SniperLevel::addButtonActions() {
    buttonForKill->addEventListener(platform::TouchEvent::TOUCH_TAP, platform::listener(this, &SniperLevel::handleKill));
    buttonForReload->addEventListener(platform::TouchEvent::TOUCH_TAP,
                                      platform::listener(this, &SniperLevel::handleReload));
}

void SniperLevel::startMove(Event&) { scope->startDrag(false, boundArea); }

void SniperLevel::stopMove(Event&) { scope->stopDrag(); }

void SniperLevel::endDrag() {
    if (scope) scope->stopDrag();
}

// Converts the cross-hair's position inside the scope, so the point follows the drag.
Point SniperLevel::aimPoint() const { return scope->localToGlobal(Point(aimAnimMC->x(), aimAnimMC->y())); }

// With the default scales, a windOff of 10 moves the shot 15 px to the right and a distanceOff of
// 400 moves it 12 px down, or 12 px up with dropUp.
Point SniperLevel::shotPoint() const {
    Point p = aimPoint();
    if (record_.windDrifts) p.x += record_.windOff * record_.windScale;
    p.y += (record_.dropUp ? -1 : 1) * record_.distanceOff * record_.distanceScale;
    return p;
}

void SniperLevel::handleKill(Event&) {
    // The icon's frame is the only record of the spent round; parseInput puts it back to 1 when
    // the reload ends.
    if (ammIcMC->currentFrame() == 2) return;
    main::sounds::PlaySnd(record_.shotSound, 1);
    buttonForReload->setVisible(true);
    ammIcMC->gotoAndStop(2);
    // handleReload refuses to start until this flag is true again, so a reload cannot cut off the
    // recoil.
    scope->END_SHOOT = false;
    auto marker = platform::createSymbol("Aim");
    addChildAt(marker, getChildIndex(scope.get()) + 1);  // over the scope, under the controls
    // Taken before the scope plays "shoot", so the recoil cannot shift the point being judged.
    // onShot receives it even when the marker is drawn at the cross-hair.
    const Point p = shotPoint();
    const Point markedAt = record_.markerAtAim ? aimPoint() : p;
    marker->setX(markedAt.x);
    marker->setY(markedAt.y);
    if (record_.recoilBeforeDecision) scope->gotoAndPlay("shoot");
    onShot(p);
    if (!record_.recoilBeforeDecision) scope->gotoAndPlay("shoot");
}

void SniperLevel::handleReload(Event&) {
    if (ammIcMC->currentFrame() != 2 || !scope->END_SHOOT) return;
    main::sounds::PlaySnd(record_.reloadSound, 1);
    // The icon stays on frame 2 during the reload, so hiding the button is what keeps a second tap
    // from starting it over.
    buttonForReload->setVisible(false);
    onReload();
    // Cleared before IS_RELOADING is set; a true value left from the last reload would let
    // parseInput finish this one at once.
    scope->END_RELOAD = false;
    scope->gotoAndPlay("reload");
    IS_RELOADING = true;
}

// The order matters: beforeFrame may move clips before the aim is tested, and onFrame sees this
// frame's reload state and aimed area.
void SniperLevel::parseInput(Event&) {
    beforeFrame();
    if (readOut) aimCoordPoint = aimPoint();
    if (IS_RELOADING && scope->END_RELOAD) {
        ammIcMC->gotoAndStop(1);
        IS_RELOADING = false;
    }
    if (readOut) updateReadOut();
    onFrame();
}

// The read-out shows while the cross-hair (without the ballistic offset) rests on an enabled
// aim area, and hides `readOutHideDelay` seconds after it left unless it came back meanwhile.
void SniperLevel::updateReadOut() {
    aimedArea_ = -1;
    for (std::size_t i = 0; i < aimAreas_.size(); ++i) {
        const AimArea& area = record_.aimAreas[i];
        const auto& clip = aimAreas_[i];
        if (!clip) continue;
        // Both orders of testing accept the same areas; asking first only spares the hit test.
        if (area.enabledFirst && area.enabled && !area.enabled(*this)) continue;
        if (!clip->hitTestPoint(aimCoordPoint.x, aimCoordPoint.y, true)) continue;
        if (!area.enabledFirst && area.enabled && !area.enabled(*this)) continue;
        showReadOut(i);
        // An ordinary area ends the search. After a shared one the loop goes on and may fall
        // through to the code below, so each such frame cancels the pending hide and schedules a
        // new one: the read-out closes readOutHideDelay seconds after the last of them.
        if (std::find(record_.sharedAreas.begin(), record_.sharedAreas.end(), i) == record_.sharedAreas.end()) return;
    }
    ON_AIM = false;
    // Works as a latch: cleared here so that later frames off the areas don't add more hides, and
    // set again by showReadOut or hideSpeech.
    if (HIDE_AIM_INFO) {
        // Off every area the hide is scheduled again each time the last one ran. Once this level
        // has scheduled one (the tween engine is then set up as that first call sets it up), a
        // hide of a read-out already hidden and rewound would change nothing when it ran: only
        // showReadOut changes that state, and it cancels a pending hide. So none is scheduled.
        if (!hideScheduled_ || !readOutAtRest()) {
            tween::TweenPlus::delayedCall(record_.readOutHideDelay, tween::callback(this, &SniperLevel::hideSpeech));
            hideScheduled_ = true;
        }
        HIDE_AIM_INFO = false;
    }
}

// Mirrors what hideSpeech leaves behind. Any state added there has to be tested here too, or a
// hide that is needed would be skipped.
bool SniperLevel::readOutAtRest() const {
    return !SHOW_AIM_INFO && !readOut->visible() && readOut->currentFrame() == 1 && !readOut->isPlaying() &&
           std::none_of(aimedSinceHide_.begin(), aimedSinceHide_.end(), [](bool aimed) { return aimed; });
}

void SniperLevel::showReadOut(std::size_t index) {
    const AimArea& area = record_.aimAreas[index];
    aimedArea_ = static_cast<int>(index);
    const bool place = area.placement == ReadOutPlacement::EveryUpdate ||
                       (area.placement == ReadOutPlacement::AtAreaWhileRewound && readOut->currentFrame() == 1);
    if (place) {
        const Point p = holderAnchor(index);
        readOut->setX(p.x);
        if (area.y == HolderAxis::WithX) readOut->setY(p.y);
    }
    // Cancels the hide left from the previous visit, which would otherwise close the read-out
    // under the player's aim.
    if (!ON_AIM) tween::TweenPlus::killDelayedCallsTo(tween::callback(this, &SniperLevel::hideSpeech));
    if (record_.readOutSetsOnAim) ON_AIM = true;
    bool otherAimed = false;
    // Leaves out the current area, so the first area aimed can repeat its own MIRROR each frame,
    // while a second one finds the first marked and keeps its value.
    for (std::size_t i = 0; i < aimedSinceHide_.size(); ++i) otherAimed = otherAimed || (i != index && aimedSinceHide_[i]);
    if (!record_.readOutMirrorByFirstArea || !otherAimed) readOut->MIRROR = area.mirror;
    aimedSinceHide_[index] = true;
    if (area.durability && (place || !record_.readOutFiguresWithPlacement)) {
        // An area without a distance of its own shows the level's, cut to a whole number: 412.7
        // becomes 412.
        const bool own = index < record_.areaDistances.size() && record_.areaDistances[index];
        readOut->aimInfo()->dataEdit(own ? *record_.areaDistances[index] : static_cast<int>(record_.distanceOff),
                                     *area.durability);
    }
    readOut->setVisible(true);
    // Plays only on the first frame after a hide; calling it on each frame would restart a holder
    // that has stopped.
    if (!SHOW_AIM_INFO) readOut->play();
    SHOW_AIM_INFO = true;
    HIDE_AIM_INFO = true;
}

void SniperLevel::hideSpeech() {
    // ON_AIM means the cross-hair is on an area again, so a late call must leave the read-out
    // open.
    if (ON_AIM || !readOut) return;
    readOut->setVisible(false);
    readOut->gotoAndStop(1);
    SHOW_AIM_INFO = false;
    HIDE_AIM_INFO = true;
    // Forgets the visited areas, so the next one aimed can decide MIRROR again.
    aimedSinceHide_.assign(aimedSinceHide_.size(), false);
}

void SniperLevel::countSniperKill() {
    auto loader = game::PhysicsGame::of(*this);
    if (record_.sniperKey.empty() || !loader || !loader->RECOIL_ONE_EQUIP) return;
    main::Cookie store("countForAch");
    // The stored key makes the count happen once: a later call finds it and returns before
    // incAchCnt.
    if (store.isKeyExist(record_.sniperKey)) return;
    store.put(record_.sniperKey, 1);
    main::ach::incAchCnt("sniper");
}

void SniperLevel::checkRifle() {
    auto loader = game::PhysicsGame::of(*this);
    if (!loader) return;
    // The tests are separate on purpose of order: with parts one and three both equipped, frame 1
    // is set and then replaced by 3. With none equipped, the frame is unchanged.
    if (loader->SCOPE_ONE_EQUIP) aimAnimMC->gotoAndStop(1);
    if (loader->SCOPE_TWO_EQUIP) aimAnimMC->gotoAndStop(2);
    if (loader->SCOPE_THREE_EQUIP) aimAnimMC->gotoAndStop(3);
    if (loader->SCOPE_FOUR_EQUIP) aimAnimMC->gotoAndStop(4);
}

}  // namespace levels
