#pragma once
// Curtains: a window curtain of verlet cloth hanging from a rail by two pegs. The player drags
// a peg along the rail and the cloth follows; once the right peg has been pulled to x 60 or
// less the curtain counts as open (a sound, and CURTAINS_OPEN for the level to poll). The cloth
// is drawn as one textured triangle mesh, which is also its hit shape with the pegs.

#include <unordered_map>
#include <vector>

#include "physics/verlet/verlet_connection.h"
#include "physics/verlet/verlet_point.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/sprite.h"
#include "platform/input/mouse_event.h"

namespace physics {

class Curtains : public platform::Sprite {
public:
    // Grids below 2 x 2 are refused (ArgumentError): the mesh spacing divides by gridX - 1 and
    // gridY - 1.
    Curtains(platform::Ref<platform::BitmapData> bitmapData, double width, double height, int gridX, int gridY,
             double minX, double maxX);

    static constexpr double kRailEnd = 306;
    static constexpr double kOpenAt = 60;

    platform::Ref<platform::Sprite> prishepkaMC, prishepka2MC;
    bool BOOL_LEFT = false, BOOL_RIGHT = false;
    bool CURTAINS_OPEN = false;
    bool STOP_UPDATE = false;

    double gravity() const { return gravity_; }
    void setGravity(double v) { gravity_ = v; }
    double friction() const { return friction_; }
    void setFriction(double v) { friction_ = v; }
    double frictionTop() const { return frictionTop_; }
    void setFrictionTop(double v) { frictionTop_ = v; }
    bool lockLeft() const { return !point(0, 0).mobileX; }
    void setLockLeft(bool v) { lockColumn(0, v); }
    bool lockRight() const { return !point(gridX_ - 1, 0).mobileX; }
    void setLockRight(bool v) { lockColumn(gridX_ - 1, v); }

    void stopUpdate() { STOP_UPDATE = true; }
    // Moves the right peg to the opening point: the curtain opens on the next frame.
    void isOpen();
    void changeColor() { recolor(-20); }
    void resetColor() { recolor(20); }
    platform::Ref<verlet::VerletPoint> findClosestPoint(double x, double y) const;

    void onAddedToStage();
    void onRemovedFromStage();
    void handleEnterFrame();
    void handleMouseDownCurtains(platform::MouseEvent& event);
    void handleMouseUp(platform::MouseEvent& event);

    verlet::VerletPoint& point(int i, int j) const { return *grid_[i][j]; }
    const verlet::VerletSystem& system() const { return *verlet_; }
    const std::vector<double>& vertices() const { return vertices_; }
    const std::vector<int>& vertexIndices() const { return vertexIndices_; }
    const std::vector<double>& uv() const { return uv_; }

    std::string className() const override { return "Curtains"; }

private:
    void initVerlet(double width, double height);
    void initVertices();
    void applyPhysics();
    void draw();
    void lockColumn(int column, bool locked);
    void recolor(double offset);

    platform::Ref<platform::BitmapData> bitmapData_;
    int gridX_, gridY_;
    std::vector<std::vector<platform::Ref<verlet::VerletPoint>>> grid_;
    platform::Ref<verlet::VerletSystem> verlet_;
    std::vector<double> vertices_;
    std::vector<double> uv_;
    std::vector<int> vertexIndices_;
    std::unordered_map<const verlet::VerletPoint*, int> indexLookup_;
    double gravity_ = 0.3;
    double friction_ = 0.03;
    double frictionTop_ = 0.001;
    double minX_, maxX_;
    platform::Ref<verlet::VerletPoint> dragTarget_;
};

}  // namespace physics
