/*
 * Looks a property up by name once, when a ResolvedProperty is built, then reads and writes
 * through the accessor found. Names without an accessor go to the object's own getProperty and
 * setProperty. Targets passed later must suit the accessor found for the first.
 */
#include "platform/properties.h"

namespace platform {

PropertyTable::PropertyTable(const PropertyTable* base, std::initializer_list<PropertyAccessor> accessors)
    : base_(base) {
    // Of two accessors with one name, the later wins.
    for (const PropertyAccessor& a : accessors) accessors_.insert_or_assign(a.name, a);
}

const PropertyAccessor* PropertyTable::find(std::string_view name) const {
    // The table's own accessors come before its base's, so they hide those of the same name.
    for (const PropertyTable* table = this; table; table = table->base_) {
        auto it = table->accessors_.find(name);
        if (it != table->accessors_.end()) return &it->second;
    }
    return nullptr;
}

ResolvedProperty::ResolvedProperty(const Object& target, std::string_view name)
    : accessor_(target.propertyTable().find(name)), name_(name) {}

Value ResolvedProperty::get(const Object& target) const {
    // An accessor without a getter reads as undefined; set() differs, passing on to setProperty
    // when there is no setter.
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
