/*
 * Simulates a hanging cloth, lets the mouse pull its two top corners along a rail and draws the
 * result as a textured mesh. The constructor builds the points and links first and the mesh from
 * them, and being added to the stage starts the mouse and frame listeners. Each frame damps the
 * points and applies gravity, settles pegs and corners, runs the verlet pass and then draws.
 * Points are stored column by column, and the mesh arrays depend on that order.
 */
#include "physics/curtains.h"

#include <cmath>
#include <limits>

#include "main/sounds.h"
#include "platform/core/assert.h"
#include "platform/core/errors.h"
#include "platform/core/trace.h"
#include "platform/display/filters.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/events/event.h"

namespace physics {

using verlet::VerletConnection;
using verlet::VerletPoint;

Curtains::Curtains(platform::Ref<platform::BitmapData> bitmapData, double width, double height, int gridX, int gridY,
                   double minX, double maxX)
    : bitmapData_(std::move(bitmapData)), gridX_(gridX), gridY_(gridY), minX_(minX), maxX_(maxX) {
    if (gridX < 2 || gridY < 2)
        throw platform::ArgumentError("Curtains: the cloth needs at least 2 x 2 points, not " + std::to_string(gridX) +
                                      " x " + std::to_string(gridY));
    initVerlet(width, height);
    initVertices();
    addEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &Curtains::onAddedToStage));
    prishepkaMC = platform::createSymbolAs<platform::Sprite>("prishepka", this);
    prishepka2MC = platform::createSymbolAs<platform::Sprite>("prishepka", this);
    addChild(prishepkaMC);
    addChild(prishepka2MC);
    // The pegs start where the top corner points are, at x 0 and x width. The corners take their x
    // from the pegs every frame, so a different start would tug the cloth at once.
    prishepka2MC->setX(width);
}

// Links are slack between a third and 1.3 times their natural length, which lets the cloth bunch
// up and stretch a little. With width 286 and 10 columns the gap is about 31.8, so a horizontal
// link acts only at 10.6 or less and at 41.3 or more.
void Curtains::initVerlet(double width, double height) {
    grid_.clear();
    verlet_ = platform::make<verlet::VerletSystem>();
    const double dx = width / (gridX_ - 1), dy = height / (gridY_ - 1);
    for (int i = 0; i < gridX_; ++i) {
        grid_.emplace_back();
        for (int j = 0; j < gridY_; ++j) {
            auto p = platform::make<VerletPoint>(dx * i, dy * j);
            grid_[i].push_back(p);
            verlet_->addPoint(p);
            if (j == 0) p->mobileY = false;  // the top row rides on the rail
        }
    }
    const double diagonalMin = std::sqrt((dx / 3) * (dx / 3) + (dy / 3) * (dy / 3));
    const double diagonalMax = std::sqrt((dx * 1.3) * (dx * 1.3) + (dy * 1.3) * (dy * 1.3));
    const auto link = [this](int i1, int j1, int i2, int j2, double minimum, double maximum) {
        verlet_->addConnection(platform::make<VerletConnection>(grid_[i1][j1], grid_[i2][j2], minimum, maximum));
    };
    for (int i = 0; i < gridX_; ++i) {
        for (int j = 0; j < gridY_; ++j) {
            // Links run only to the right, downwards and along both downward diagonals, so no pair
            // is linked twice. A 10 x 10 grid gets 90 + 90 + 162 = 342 links.
            if (i < gridX_ - 1) link(i, j, i + 1, j, dx / 3, dx * 1.3);
            if (j < gridY_ - 1) link(i, j, i, j + 1, dy / 3, dy * 1.3);
            if (i < gridX_ - 1 && j < gridY_ - 1) link(i, j, i + 1, j + 1, diagonalMin, diagonalMax);
            if (i > 0 && j < gridY_ - 1) link(i, j, i - 1, j + 1, diagonalMin, diagonalMax);
        }
    }
}

void Curtains::initVertices() {
    vertices_.clear();
    uv_.clear();
    vertexIndices_.clear();
    indexLookup_.clear();
    int n = 0;
    for (int i = 0; i < gridX_; ++i) {
        for (int j = 0; j < gridY_; ++j) {
            vertices_.push_back(grid_[i][j]->x());
            vertices_.push_back(grid_[i][j]->y());
            uv_.push_back(static_cast<double>(i) / (gridX_ - 1));
            uv_.push_back(static_cast<double>(j) / (gridY_ - 1));
            // Numbers follow i * gridY_ + j: with 10 rows, point (2, 3) is vertex 23 and its
            // coordinates sit at 46 and 47. draw() must write in this same order.
            indexLookup_[grid_[i][j].get()] = n++;
        }
    }
    const auto at = [this](int i, int j) { return indexLookup_.at(grid_[i][j].get()); };
    for (int i = 0; i < gridX_ - 1; ++i) {
        for (int j = 0; j < gridY_ - 1; ++j) {
            // Two triangles cover each cell and share the diagonal from top right to bottom left.
            // With 10 rows the first cell gives 0, 10, 1 and 1, 10, 11.
            for (int v : {at(i, j), at(i + 1, j), at(i, j + 1), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1)})
                vertexIndices_.push_back(v);
        }
    }
}

void Curtains::onAddedToStage() {
    stage()->addEventListener(platform::MouseEvent::MOUSE_DOWN, platform::listener(this, &Curtains::handleMouseDownCurtains));
    addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &Curtains::handleEnterFrame));
    addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::listener(this, &Curtains::onRemovedFromStage));
}

void Curtains::onRemovedFromStage() {
    removeEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &Curtains::handleEnterFrame));
    // The curtain also stops listening for being added, so putting it back on a stage does not
    // restart it by itself.
    removeEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &Curtains::onAddedToStage));
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, platform::listener(this, &Curtains::onRemovedFromStage));
    if (platform::Stage* s = stagePointer()) {
        s->removeEventListener(platform::MouseEvent::MOUSE_DOWN,
                               platform::listener(this, &Curtains::handleMouseDownCurtains));
        // A drag in progress ends with the curtain: a later release has nothing to let go of.
        s->removeEventListener(platform::MouseEvent::MOUSE_UP, platform::listener(this, &Curtains::handleMouseUp));
    }
}

void Curtains::handleEnterFrame() {
    // Returning before the clear keeps the last drawn cloth visible while updates are stopped.
    if (STOP_UPDATE) return;
    graphics().clear();
    applyPhysics();
    VerletPoint& left = point(0, 0);
    VerletPoint& right = point(gridX_ - 1, 0);
    // During a drag the corners lead and the pegs follow. Both pegs are copied, so the cloth can
    // pull the other one along. Without a drag the pegs lead and hold the corners in place.
    if (dragTarget_) {
        if (dragTarget_->mobileX) dragTarget_->setX(mouseX());
        if (dragTarget_->mobileY) dragTarget_->setY(mouseY());
        prishepkaMC->setX(left.x());
        prishepka2MC->setX(right.x());
    }
    const auto keepOnRail = [this](platform::Sprite& peg, VerletPoint& corner) {
        if (peg.x() < 0) peg.setX(0);
        if (peg.x() > kRailEnd) peg.setX(kRailEnd);
        if (corner.x() < minX_) corner.setX(minX_);
        if (corner.x() > maxX_) corner.setX(maxX_);
    };
    keepOnRail(*prishepkaMC, left);
    keepOnRail(*prishepka2MC, right);
    // The limited peg has the last word: a right corner dragged to 400 puts the peg at 400, the
    // rail end cuts it to 306, and the corner goes back to 306.
    left.setX(prishepkaMC->x());
    right.setX(prishepka2MC->x());
    // CURTAINS_OPEN is not reset here, so the sound plays once even if the curtain is closed and
    // opened again.
    if (prishepka2MC->x() <= kOpenAt && !CURTAINS_OPEN) {
        platform::trace("Curtains opens");
        main::sounds::PlaySnd("curtainsOpening");
        CURTAINS_OPEN = true;
    }
    verlet_->update();
    draw();
}

void Curtains::applyPhysics() {
    for (int i = 0; i < gridX_; ++i) {
        for (int j = 0; j < gridY_; ++j) {
            VerletPoint& p = *grid_[i][j];
            p.setVelocityY(p.velocityY() * (1 - friction_));
            if (j > 0) {
                p.setVelocityX(p.velocityX() * (1 - friction_));
                // Moving y without touching the old position adds gravity to the velocity as well.
                // A free fall settles at velocity 10, where 10 * 0.97 + 0.3 is 10 again.
                p.setY(p.y() + gravity_);
            } else {
                p.setVelocityX(p.velocityX() * (1 - frictionTop_));
            }
            if (p.x() < minX_) p.setX(minX_);
            else if (p.x() > maxX_) p.setX(maxX_);
        }
    }
}

void Curtains::draw() {
    MARKSMAN_ASSERT(vertices_.size() == 2 * grid_.size() * grid_.front().size() && "two coordinates for every point of the cloth");
    std::size_t k = 0;
    for (int i = 0; i < gridX_; ++i) {
        for (int j = 0; j < gridY_; ++j) {
            // Only positions change from frame to frame; the triangle indices and texture
            // coordinates from initVertices() stay valid, so the picture sticks to the cloth.
            vertices_[k++] = grid_[i][j]->x();
            vertices_[k++] = grid_[i][j]->y();
        }
    }
    platform::Graphics& g = graphics();
    g.clear();
    g.beginBitmapFill(bitmapData_, platform::Matrix(), false, true);
    g.drawTriangles(vertices_, vertexIndices_, uv_);
    g.endFill();
}

void Curtains::handleMouseDownCurtains(platform::MouseEvent&) {
    // The release is awaited on the stage because the mouse may leave the curtain during a drag.
    stage()->addEventListener(platform::MouseEvent::MOUSE_UP, platform::listener(this, &Curtains::handleMouseUp));
    const platform::Point at = localToGlobal(platform::Point(mouseX(), mouseY()));
    if (prishepkaMC->hitTestPoint(at.x, at.y, true)) {
        platform::trace("drag1");
        dragTarget_ = grid_[0][0];
        BOOL_LEFT = true;
    }
    // Where the pegs overlap both tests can succeed; the right corner is then dragged and both
    // flags are set.
    if (prishepka2MC->hitTestPoint(at.x, at.y, true)) {
        platform::trace("drag2");
        dragTarget_ = grid_[gridX_ - 1][0];
        BOOL_RIGHT = true;
    }
}

void Curtains::handleMouseUp(platform::MouseEvent&) {
    if (platform::Stage* s = stagePointer())
        s->removeEventListener(platform::MouseEvent::MOUSE_UP, platform::listener(this, &Curtains::handleMouseUp));
    dragTarget_ = nullptr;
    BOOL_LEFT = BOOL_RIGHT = false;
}

// Despite its name this is a command. It has no effect during a drag, because the next frame
// overwrites the peg with its corner's x.
void Curtains::isOpen() { prishepka2MC->setX(kOpenAt); }

platform::Ref<VerletPoint> Curtains::findClosestPoint(double x, double y) const {
    platform::Ref<VerletPoint> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& column : grid_) {
        for (const auto& p : column) {
            const double d = (p->x() - x) * (p->x() - x) + (p->y() - y) * (p->y() - y);
            // The strict comparison keeps the first of equally near points, in column order from
            // the top.
            if (d < bestDistance) bestDistance = d, best = p;
        }
    }
    return best;
}

void Curtains::lockColumn(int column, bool locked) {
    MARKSMAN_ASSERT(column >= 0 && column < gridX_);
    // Locking stops links and dragging from moving the column sideways. The corner still takes its
    // peg's x, since setX() moves an immobile point too.
    for (const auto& p : grid_[column]) p->mobileX = !locked;
}

void Curtains::recolor(double offset) {
    platform::ColorMatrixFilter filter({1, 0, 0, 0, offset, 0, 1, 0, 0, offset, 0, 0, 1, 0, offset, 0, 0, 0, 1, 0});
    // The bitmap is changed in place, so calls add up: two changeColor() calls darken each colour
    // channel by 40. The rectangle is the size of the curtain texture.
    bitmapData_->applyFilter(*bitmapData_, platform::Rectangle(0, 0, 571, 552), platform::Point(0, 0), filter);
}

}  // namespace physics
