#pragma once
// Vec2D: a 2-D vector of the particle library that announces every change made through its
// operations with a Vec2DEvent; the pools hand out reusable vectors and motion records.

#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/events/event_dispatcher.h"

namespace dust::twoD {

class Vec2D;

class Vec2DEvent : public platform::Event {
public:
    static constexpr const char* CHANGE = "dustVec2DChange";
    Vec2DEvent(std::string type, platform::Ref<Vec2D> vec) : platform::Event(std::move(type)), vec_(std::move(vec)) {}
    const platform::Ref<Vec2D>& vec() const { return vec_; }
    std::string className() const override { return "Vec2DEvent"; }

private:
    platform::Ref<Vec2D> vec_;
};

class Vec2D : public platform::EventDispatcher {
public:
    explicit Vec2D(double x = 0, double y = 0) : x_(x), y_(y) {}

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) { x_ = v; changed(); }
    void setY(double v) { y_ = v; changed(); }
    void set(double x, double y) { x_ = x, y_ = y; changed(); }
    double length() const;
    // Scales to length L; a zero vector stays as it is (no event).
    void setLength(double length);
    // Degrees.
    double angle() const;
    void setAngle(double degrees);
    double dot(const Vec2D& v) const { return x_ * v.x_ + y_ * v.y_; }
    platform::Ref<Vec2D> clone() const { return platform::make<Vec2D>(x_, y_); }
    platform::Ref<Vec2D> unitVec() const;
    void rotateThis(double angle, bool useRadian = false);
    platform::Ref<Vec2D> rotate(double angle, bool useRadian = false) const;
    // This vector becomes its component along `target` (no event).
    void projectThis(const Vec2D& target);
    platform::Ref<Vec2D> project(const Vec2D& target) const;
    std::string toString() const override;
    std::string className() const override { return "Vec2D"; }

    // Fields written without an event (pools).
    void assign(double x, double y) { x_ = x, y_ = y; }

private:
    void changed();
    double x_, y_;
};

struct MotionData4D : public platform::Object {
    MotionData4D(double x = 0, double y = 0, double vx = 0, double vy = 0) : x(x), y(y), vx(vx), vy(vy) {}
    double x, y, vx, vy;
    std::string className() const override { return "MotionData4D"; }
};

// A stack of reusable objects: `get` hands out the next one (the array doubles when full),
// `recycle` takes the last one back. Objects are never freed.
template <class T>
class ObjectPool {
public:
    static std::vector<platform::Ref<T>>& vec() { return state().vec; }
    static int position() { return state().position; }
    // Test fixtures only: a fresh pool of one object.
    static void reset() { state() = State(); }

protected:
    struct State {
        std::vector<platform::Ref<T>> vec{platform::make<T>()};
        int position = 0;
    };
    static State& state() {
        static State s;
        return s;
    }
    static platform::Ref<T> take() {
        State& s = state();
        if (s.position == static_cast<int>(s.vec.size())) {
            const std::size_t grown = s.vec.size() * 2;
            while (s.vec.size() < grown) s.vec.push_back(platform::make<T>());
        }
        return s.vec[s.position++];
    }
    static void giveBack(const platform::Ref<T>& o) {
        State& s = state();
        if (s.position == 0 || !o) return;
        s.vec[s.position - 1] = o;
        --s.position;
    }
};

class Vec2DPool : public ObjectPool<Vec2D> {
public:
    static platform::Ref<Vec2D> get(double x = 0, double y = 0) {
        auto v = take();
        v->assign(x, y);
        return v;
    }
    static void recycle(const platform::Ref<Vec2D>& v) { giveBack(v); }
};

class MotionData4DPool : public ObjectPool<MotionData4D> {
public:
    static platform::Ref<MotionData4D> get(double x = 0, double y = 0, double vx = 0, double vy = 0) {
        auto md = take();
        md->x = x, md->y = y, md->vx = vx, md->vy = vy;
        return md;
    }
    static void recycle(const platform::Ref<MotionData4D>& md) { giveBack(md); }
};

}  // namespace dust::twoD
