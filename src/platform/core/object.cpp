/*
 * Ends the life of reference-counted objects and serves their properties by name. When the last
 * strong count goes, weak references expire first and then the object deletes itself. Property
 * calls ask the class's table first and fall back on the object's own dynamic map, which is made
 * only when first needed.
 */
#include "platform/core/object.h"

#include <limits>

#include "platform/core/properties.h"
#include "platform/core/value.h"

namespace platform {

void throwNullReference() {
    throw NullReferenceError("Cannot access a property or method of a null object reference.");
}

Object::Object() = default;

Object::~Object() {
    // Still set when the object ends without destroyUnreferenced, as when a derived constructor
    // throws. The control block outlives the object while weak references count it; the last of
    // them deletes it.
    if (weak_) {
        weak_->object = nullptr;
        if (weak_->weakCount == 0) delete weak_;
    }
}

void Object::destroyUnreferenced() const noexcept {
    // Weak references expire before the destructor runs, and a Ref made from `this` during
    // destruction must not delete the object a second time.
    if (weak_) {
        weak_->object = nullptr;
        if (weak_->weakCount == 0) delete weak_;
        weak_ = nullptr;
    }
    // Half the range leaves room both ways, for retains and for releases made by the destructors.
    strong_ = std::numeric_limits<std::uint32_t>::max() / 2;
    delete this;
}

Object::WeakControl* Object::weakControl() const {
    // The count starts at zero because the WeakRef that asks for the block adds itself.
    if (!weak_) weak_ = new WeakControl{const_cast<Object*>(this), 0};
    return weak_;
}

std::string Object::className() const { return "Object"; }

std::string Object::toString() const { return "[object " + className() + "]"; }

const PropertyTable& Object::classProperties() {
    static const PropertyTable table(nullptr, {});
    return table;
}

const PropertyTable& Object::propertyTable() const { return classProperties(); }

DynamicProperties& Object::ensureDynamicProperties() {
    if (!dynamic_) dynamic_ = std::make_unique<DynamicProperties>();
    return *dynamic_;
}

Value Object::getProperty(std::string_view name) const {
    if (const PropertyAccessor* accessor = propertyTable().find(name)) {
        if (accessor->get) return accessor->get(*this);
        // A declared name without a getter ends here and is not looked up in the dynamic map.
        return Value();
    }
    if (dynamic_) {
        if (const Value* v = dynamic_->find(name)) return *v;
    }
    return Value();
}

void Object::setProperty(std::string_view name, const Value& value) {
    if (const PropertyAccessor* accessor = propertyTable().find(name)) {
        if (accessor->set) {
            accessor->set(*this, value);
        } else if (accessor->setNumber) {
            accessor->setNumber(*this, value.toNumber());
        } else {
            throw ReferenceError("Property " + std::string(name) + " of " + className() + " is read-only.");
        }
        return;
    }
    if (!isDynamic()) {
        throw ReferenceError("Cannot create property " + std::string(name) + " on " + className() + ".");
    }
    ensureDynamicProperties().set(name, value);
}

bool Object::hasOwnProperty(std::string_view name) const {
    if (propertyTable().find(name)) return true;
    return dynamic_ && dynamic_->find(name);
}

bool Object::deleteProperty(std::string_view name) {
    // Only the dynamic map is searched, so the class's declared properties stay.
    return dynamic_ && dynamic_->erase(name);
}

}  // namespace platform
