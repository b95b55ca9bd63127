#pragma once
// The root of every runtime object: an intrusive strong count, a weak-reference control block,
// named properties, and the strong and weak pointers Ref<T> and WeakRef<T>.
//
// Objects are made with make<T>(...), which adopts the object's initial count of one. Because
// the count lives in the object, a Ref may be made from `this` anywhere, constructors included:
// the creator's count keeps the object alive until make<T> hands it over.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/errors.h"

namespace platform {

class Value;
class PropertyTable;
struct DynamicProperties;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() const noexcept { ++strong_; }
    void release() const noexcept {
        if (--strong_ == 0) destroyUnreferenced();
    }
    std::uint32_t referenceCount() const noexcept { return strong_; }
    // Whether a weak reference to the object was ever made.
    bool everWeaklyReferenced() const noexcept { return weak_ != nullptr; }

    // The class's name as the runtime reports it ("MovieClip", "Level7", ...).
    virtual std::string className() const;
    virtual std::string toString() const;

    // Named properties: the class table first, then the dynamic map of dynamic classes.
    // Reading a missing property gives undefined; writing an unknown one on a sealed class
    // throws ReferenceError.
    Value getProperty(std::string_view name) const;
    void setProperty(std::string_view name, const Value& value);
    bool hasOwnProperty(std::string_view name) const;
    bool deleteProperty(std::string_view name);
    virtual const PropertyTable& propertyTable() const;
    static const PropertyTable& classProperties();
    // Dynamic classes (MovieClip, plain objects) accept properties that no table declares.
    virtual bool isDynamic() const { return false; }
    DynamicProperties* dynamicProperties() const { return dynamic_.get(); }
    DynamicProperties& ensureDynamicProperties();

private:
    template <class T> friend class WeakRef;
    struct WeakControl {
        Object* object;
        std::uint32_t weakCount;
    };
    WeakControl* weakControl() const;
    void destroyUnreferenced() const noexcept;

    mutable std::uint32_t strong_ = 1;
    mutable WeakControl* weak_ = nullptr;
    std::unique_ptr<DynamicProperties> dynamic_;
};

// Strong pointer. operator-> and operator* on null throw NullReferenceError, which ends the
// current handler (the dispatcher, the frame loop and timers catch it).
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : p_(p) { if (p_) p_->retain(); }
    Ref(const Ref& o) noexcept : p_(o.p_) { if (p_) p_->retain(); }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) noexcept : p_(o.get()) { if (p_) p_->retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
    ~Ref() { if (p_) p_->release(); }

    Ref& operator=(const Ref& o) noexcept { Ref(o).swap(*this); return *this; }
    Ref& operator=(Ref&& o) noexcept { Ref(std::move(o)).swap(*this); return *this; }
    Ref& operator=(std::nullptr_t) noexcept { Ref().swap(*this); return *this; }

    static Ref adopt(T* p) noexcept { Ref r; r.p_ = p; return r; }
    T* detach() noexcept { return std::exchange(p_, nullptr); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

    T* get() const noexcept { return p_; }
    T* operator->() const { if (!p_) throwNullReference(); return p_; }
    T& operator*() const { if (!p_) throwNullReference(); return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    template <class U> bool operator==(const Ref<U>& o) const noexcept { return p_ == o.get(); }
    bool operator==(std::nullptr_t) const noexcept { return p_ == nullptr; }
    bool operator==(const T* o) const noexcept { return p_ == o; }

private:
    T* p_ = nullptr;
};

// Weak pointer: does not keep the object alive; lock() gives a Ref or null once it is gone.
template <class T>
class WeakRef {
public:
    WeakRef() noexcept = default;
    WeakRef(std::nullptr_t) noexcept {}
    WeakRef(T* p) { reset(p); }
    WeakRef(const Ref<T>& r) { reset(r.get()); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const Ref<U>& r) { reset(r.get()); }
    WeakRef(const WeakRef& o) noexcept : control_(o.control_), pointer_(o.pointer_) { if (control_) ++control_->weakCount; }
    WeakRef(WeakRef&& o) noexcept
        : control_(std::exchange(o.control_, nullptr)), pointer_(std::exchange(o.pointer_, nullptr)) {}
    ~WeakRef() { drop(); }
    WeakRef& operator=(WeakRef o) noexcept {
        std::swap(control_, o.control_);
        std::swap(pointer_, o.pointer_);
        return *this;
    }

    Ref<T> lock() const { return alive() ? Ref<T>(pointer_) : Ref<T>(); }
    bool expired() const noexcept { return !alive(); }
    // The address the reference was made from, usable as an identity even once it is gone.
    const void* address() const noexcept { return pointer_; }
    // Raw access without a count; only valid while something else keeps the object alive.
    T* unsafeGet() const noexcept { return alive() ? pointer_ : nullptr; }

private:
    bool alive() const noexcept { return control_ && control_->object; }
    void reset(T* p) {
        drop();
        if (!p) return;
        control_ = static_cast<const Object*>(p)->weakControl();
        ++control_->weakCount;
        pointer_ = p;
    }
    void drop() noexcept {
        if (control_ && --control_->weakCount == 0 && !control_->object) delete control_;
        control_ = nullptr;
        pointer_ = nullptr;
    }
    Object::WeakControl* control_ = nullptr;
    T* pointer_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

// The runtime's `is` and `as`: type tests through C++ RTTI.
template <class U, class T>
bool is(const Ref<T>& r) noexcept { return dynamic_cast<U*>(r.get()) != nullptr; }
template <class U, class T>
bool is(const T* p) noexcept { return dynamic_cast<const U*>(p) != nullptr; }
template <class U, class T>
Ref<U> as(const Ref<T>& r) noexcept { return Ref<U>(dynamic_cast<U*>(r.get())); }
template <class U, class T>
Ref<U> as(T* p) noexcept { return Ref<U>(dynamic_cast<U*>(p)); }

}  // namespace platform

template <class T>
struct std::hash<platform::Ref<T>> {
    std::size_t operator()(const platform::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.get()); }
};
