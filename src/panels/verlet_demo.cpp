/*
 * Builds a self-running scene of cloth, ropes, colliding balls and falling particles, and advances
 * it once per frame. The constructor sets everything up before it starts listening for frames,
 * because the frame handler uses both Flave worlds without checking them. Each frame steps and
 * draws the ropes, then the pile, then the particle stream, while the curtain runs on its own
 * frame listener. Particle records circulate between the live stream and a spare list, so one that
 * leaves the scene is used again.
 */
#include "panels/verlet_demo.h"

#include <cmath>

#include "Flave/Util/util.h"
#include "content/requirement.h"
#include "main/sounds.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "platform/events/event.h"

namespace panels {

namespace {

const platform::RegisterClass<VerletDemo> registerDemo("VerletDemo");
const content::RegisterRequirement demoScene({.symbol = "VerletDemo", .instances = {"hook", "obstacle"}, .labels = {},
                                              .minimumFrames = 96, .declaredBy = "VerletDemo"});

constexpr int kRopePoints = 12;
constexpr double kRopeSpacing = 12;
constexpr int kChainLinks = 10;
constexpr double kChainSpacing = 14;
constexpr int kStreamPerFrame = 3;

platform::Ref<platform::Sprite> ropeSegment() {
    auto s = platform::make<platform::Sprite>();
    s->graphics().beginFill(0x8a5a2b);
    // The bar starts at x 0 and is centred on y 0, so its origin is the middle of one end.
    s->graphics().drawRect(0, -1.5, 10, 3);
    s->graphics().endFill();
    return s;
}

platform::Ref<platform::Sprite> chainLink() {
    auto s = platform::make<platform::Sprite>();
    s->graphics().lineStyle(2, 0x4a4f55);
    // The ellipse runs from x -1 to 15 for a spacing of 14, so it sticks out by 1 at both ends and
    // neighbouring links overlap.
    s->graphics().drawEllipse(-1, -3.5, kChainSpacing + 2, 7);
    return s;
}

platform::Ref<platform::Sprite> ball(double radius, std::uint32_t color) {
    auto s = platform::make<platform::Sprite>();
    s->graphics().lineStyle(1, 0x1d2b36);
    s->graphics().beginFill(color);
    s->graphics().drawCircle(0, 0, radius);
    s->graphics().endFill();
    return s;
}

}  // namespace

VerletDemo::VerletDemo() {
    main::sounds::init(480, 320);
    hook_ = getChildByName("hook");
    obstacle = as<ObstacleLev1>(getChildByName("obstacle"));
    streamShape_ = platform::make<platform::Shape>();
    addChild(streamShape_);
    buildPile();
    // Size (0, 0) gives the curtain its own copy of the texture, which matters because Curtains
    // recolors its bitmap in place. The last two numbers limit the cloth's x in the curtain's own
    // coordinates.
    curtain = platform::make<physics::Curtains>(platform::make<curtainText>(0, 0), 286, 200, 10, 10, -150, 456);
    curtain->setX(120);
    curtain->setY(20);
    addChild(curtain);
    buildRopes();
    addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &VerletDemo::frame));
}

// Without a hook clip the rope starts at (60, 30) and frame() leaves its anchor alone.
void VerletDemo::buildRopes() {
    ropes = platform::make<Flave::FlaveWorld>();
    ropes->clipBounds = platform::Rectangle(0, 0, 480, 320);
    ropes->consIterations = 4;
    ropes->grav = Flave::Vector2(0, 0.45);
    addChild(ropes);
    const double hookX = hook_ ? hook_->x() : 60, hookY = hook_ ? hook_->y() : 30;
    ropeAnchor = ropes->addParticle(hookX, hookY, true, 3);
    platform::Ref<Flave::Particle> previous = ropeAnchor;
    for (int k = 1; k <= kRopePoints; ++k) {
        // The factors 0.6 and 0.8 form a direction of length 1, so the points lie 12 apart on a
        // slant: from (60, 30) the first is at (67.2, 39.6).
        auto p = ropes->addParticle(hookX + k * kRopeSpacing * 0.6, hookY + k * kRopeSpacing * 0.8, false, 3);
        ropes->addConstraint(previous, p, -1, 0.5, false)->setSprite(ropeSegment(), true, true);
        previous = p;
    }
    previous = ropes->addParticle(450, 12, true, 3);
    for (int k = 1; k <= kChainLinks; ++k) {
        auto p = ropes->addParticle(450 - k * kChainSpacing, 12, false, 3);
        ropes->addConstraint(previous, p, -1, 0.5, false)->setSprite(chainLink(), false, false);
        previous = p;
    }
}

// Records are separated by a bar, and one without a leading letter continues the kind before it:
// the floor reads f,g0,210,305|g1,230,305 and so on up to g9 at x 390, its planks c,g0,g1|g1,g2.
// Links refer to points by name, so both must be spelled alike.
std::string VerletDemo::pileSceneText() {
    std::string text;
    // A fixed, colliding floor plank by plank.
    for (int k = 0; k <= 9; ++k) text += (k == 0 ? "f,g0," : "|g" + std::to_string(k) + ",") + std::to_string(210 + k * 20) + ",305";
    text += "|c";
    for (int k = 0; k < 9; ++k) text += (k == 0 ? ",g0,g1" : "|g" + std::to_string(k) + ",g" + std::to_string(k + 1));
    // Free colliding balls above it.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            const std::string name = "b" + std::to_string(row) + std::to_string(column);
            // Each row is shifted by 6, so the balls do not stand straight above each other: b00
            // is at (240, 170), b24 at (364, 218).
            text += "|p," + name + "," + std::to_string(240 + column * 28 + row * 6) + "," + std::to_string(170 + row * 24);
        }
    // A soft triangle: free particles tied by non-colliding links, filled.
    text += "|p,t1,340,120,10|p,t2,370,120,10|p,t3,355,95,10|x,t1,t2|t2,t3|t3,t1|n,0x3fa7d6,t1,t2,t3";
    return text;
}

void VerletDemo::buildPile() {
    pile = platform::make<Flave::FlaveWorld>();
    pile->clipBounds = platform::Rectangle(200, 60, 410, 316);
    pile->grav = Flave::Vector2(0, 0.3);
    addChild(pile);
    // Either step can fail; the world then stays on display without the grid, sprites and ray set
    // below, and frame() still steps it.
    const std::optional<std::string> code = Flave::Util::Util::compress(pileSceneText());
    if (!code || !pile->loadFromCode(*code)) {
        platform::trace("VerletDemo", "the pile's scene text did not load");
        return;
    }
    pile->grid.drawGrid = true;
    for (const auto& p : pile->parts) {
        p->rad = p->fixed ? 6 : 10;
        p->setSprite(ball(p->rad, p->fixed ? 0x556270 : 0xf4a259));
    }
    for (const auto& c : pile->cons)
        if (c->collidable) c->setSprite(ropeSegment(), true, true);
    auto ray = pile->addRay(205, 250, 0, 200);
    ray->Color = 0xe63946;
}

void VerletDemo::frame() {
    ropes->Step();
    ropes->Draw();
    // The anchor follows the moving clip after drawing: the rope shows last frame's anchor.
    if (hook_) {
        ropeAnchor->X = hook_->x();
        ropeAnchor->Y = hook_->y();
    }
    pile->Step();
    pile->Draw();
    updateStream();
}

void VerletDemo::updateStream() {
    for (int k = 0; k < kStreamPerFrame; ++k) {
        platform::Ref<dust::twoD::Particle2D> record;
        if (!spareRecords.empty()) {
            record = spareRecords.back();
            spareRecords.pop_back();
        } else {
            record = platform::make<dust::twoD::Particle2D>();
        }
        record->init();
        // Radius, position and velocity are written for new and reused records alike. A random
        // value of 0.5 gives x 95 and vx 0.
        record->collisionRadius = 2;
        record->x = 20 + platform::math::random() * 150;
        record->y = 190;
        record->vx = (platform::math::random() - 0.5) * 0.6;
        record->vy = 1.5;
        stream.push_back(record);
    }
    const double obstacleX = obstacle ? obstacle->x() : 0, obstacleY = obstacle ? obstacle->y() : 0;
    std::vector<platform::Ref<dust::twoD::Particle2D>> alive;
    for (const auto& record : stream) {
        // Velocity changes before position: a new record gets vy 1.75 and reaches y 191.75 in its
        // first frame.
        record->vy += 0.25;
        record->x += record->vx;
        record->y += record->vy;
        if (obstacle) {
            // Deflectors work in the obstacle's own coordinates.
            record->x -= obstacleX;
            record->y -= obstacleY;
            // The deflectors act in turn, each on the result of the one before. Only an offset was
            // taken off, so the obstacle must stand unscaled and unrotated for the circles to
            // match its drawing.
            for (auto* deflector : {&obstacle->circleDeflector, &obstacle->circleDeflector2, &obstacle->circleDeflector3,
                                    &obstacle->circleDeflector4}) {
                if (!*deflector) continue;
                // No result leaves the record as it is. The values are copied out before the
                // motion object goes back to its pool.
                if (auto motion = (*deflector)->getMotionData4D(*record)) {
                    record->x = motion->x, record->y = motion->y, record->vx = motion->vx, record->vy = motion->vy;
                    dust::twoD::MotionData4DPool::recycle(motion);
                }
            }
            record->x += obstacleX;
            record->y += obstacleY;
        }
        // There is no upper limit, since the steady pull on vy brings rising records down again.
        if (record->y > 330 || record->x < -10 || record->x > 490) spareRecords.push_back(record);
        else alive.push_back(record);
    }
    stream = std::move(alive);
    platform::Graphics& g = streamShape_->graphics();
    g.clear();
    g.beginFill(0x9bd4ff);
    for (const auto& record : stream) g.drawCircle(record->x, record->y, 2);
    g.endFill();
}

}  // namespace panels
