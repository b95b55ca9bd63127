#include "platform/core/properties.h"

namespace platform {

// A table starts from its base's accessors (which already hold theirs) and lets the class's
// own replace them, so a name is looked up once however deep the class chain.
PropertyTable::PropertyTable(const PropertyTable* base, std::initializer_list<PropertyAccessor> accessors) {
    if (base) accessors_ = base->accessors_;
    for (const PropertyAccessor& a : accessors) accessors_.insert_or_assign(a.name, a);
}

const PropertyAccessor* PropertyTable::find(std::string_view name) const {
    if (accessors_.empty()) return nullptr;  // plain objects: no hashing for their dynamic keys
    auto it = accessors_.find(name);
    return it != accessors_.end() ? &it->second : nullptr;
}

ResolvedProperty::ResolvedProperty(const Object& target, std::string_view name)
    : accessor_(target.propertyTable().find(name)), name_(name) {}

Value ResolvedProperty::get(const Object& target) const {
    if (accessor_) return accessor_->get ? accessor_->get(target) : Value();
    return target.getProperty(name_);
}

void ResolvedProperty::set(Object& target, const Value& value) const {
    if (accessor_ && accessor_->set) {
        accessor_->set(target, value);
        return;
    }
    target.setProperty(name_, value);
}

double ResolvedProperty::getNumber(const Object& target) const {
    if (accessor_ && accessor_->getNumber) return accessor_->getNumber(target);
    return get(target).toNumber();
}

void ResolvedProperty::setNumber(Object& target, double value) const {
    if (accessor_ && accessor_->setNumber) {
        accessor_->setNumber(target, value);
        return;
    }
    set(target, Value(value));
}

}  // namespace platform
