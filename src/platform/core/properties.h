#pragma once
// Per-class property tables: get and set by name. A caller that writes one property many times
// (a tween) resolves it once to a ResolvedProperty and keeps it: no string lookup per write.
//
// A class declares its table by chaining to its base class's:
//
//   const PropertyTable& Sprite::classProperties() {
//       static const PropertyTable table(&DisplayObjectContainer::classProperties(), {
//           numberProperty<Sprite, &Sprite::foo, &Sprite::setFoo>("foo"),
//       });
//       return table;
//   }
//   const PropertyTable& propertyTable() const override { return classProperties(); }

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/string_hash.h"
#include "platform/core/value.h"

namespace platform {

struct PropertyAccessor {
    std::string name;
    Value (*get)(const Object&) = nullptr;
    void (*set)(Object&, const Value&) = nullptr;  // null for read-only properties
    // Numeric fast path, present for number properties.
    double (*getNumber)(const Object&) = nullptr;
    void (*setNumber)(Object&, double) = nullptr;
};

class PropertyTable {
public:
    PropertyTable(const PropertyTable* base, std::initializer_list<PropertyAccessor> accessors);
    // The accessor of this class or of a base class; null when no class declares it. The base
    // table must be complete when this one is made (a base class's `classProperties()`).
    const PropertyAccessor* find(std::string_view name) const;

private:
    std::unordered_map<std::string, PropertyAccessor, StringHash, std::equal_to<>> accessors_;
};

// A property resolved once against one object's class: a declared accessor, or a key of the
// dynamic map.
class ResolvedProperty {
public:
    ResolvedProperty() = default;
    ResolvedProperty(const Object& target, std::string_view name);

    const std::string& name() const { return name_; }
    bool declared() const { return accessor_ != nullptr; }
    bool writable() const { return !accessor_ || accessor_->set || accessor_->setNumber; }

    Value get(const Object& target) const;
    void set(Object& target, const Value& value) const;
    double getNumber(const Object& target) const;
    void setNumber(Object& target, double value) const;

private:
    const PropertyAccessor* accessor_ = nullptr;
    std::string name_;
};

// Accessor builders. Getter and setter are member functions; a class's getters may return any
// type a Value can be made from.
template <class C, auto Getter, auto Setter>
PropertyAccessor numberProperty(std::string name) {
    PropertyAccessor a;
    a.name = std::move(name);
    a.get = [](const Object& o) { return Value(static_cast<double>((static_cast<const C&>(o).*Getter)())); };
    a.getNumber = [](const Object& o) { return static_cast<double>((static_cast<const C&>(o).*Getter)()); };
    a.set = [](Object& o, const Value& v) { (static_cast<C&>(o).*Setter)(v.toNumber()); };
    a.setNumber = [](Object& o, double d) { (static_cast<C&>(o).*Setter)(d); };
    return a;
}

template <class C, auto Getter>
PropertyAccessor readOnlyNumberProperty(std::string name) {
    PropertyAccessor a;
    a.name = std::move(name);
    a.get = [](const Object& o) { return Value(static_cast<double>((static_cast<const C&>(o).*Getter)())); };
    a.getNumber = [](const Object& o) { return static_cast<double>((static_cast<const C&>(o).*Getter)()); };
    return a;
}

// Any other type: the getter's result becomes a Value, the setter takes the Value converted by
// `Convert` (a function Value -> argument type).
template <class C, auto Getter, auto Setter, auto Convert>
PropertyAccessor valueProperty(std::string name) {
    PropertyAccessor a;
    a.name = std::move(name);
    a.get = [](const Object& o) { return Value((static_cast<const C&>(o).*Getter)()); };
    a.set = [](Object& o, const Value& v) { (static_cast<C&>(o).*Setter)(Convert(v)); };
    a.getNumber = [](const Object& o) { return Value((static_cast<const C&>(o).*Getter)()).toNumber(); };
    return a;
}

template <class C, auto Getter, auto Setter>
PropertyAccessor boolProperty(std::string name) {
    PropertyAccessor a;
    a.name = std::move(name);
    a.get = [](const Object& o) { return Value(static_cast<bool>((static_cast<const C&>(o).*Getter)())); };
    a.getNumber = [](const Object& o) { return (static_cast<const C&>(o).*Getter)() ? 1.0 : 0.0; };
    a.set = [](Object& o, const Value& v) { (static_cast<C&>(o).*Setter)(v.toBoolean()); };
    a.setNumber = [](Object& o, double d) { (static_cast<C&>(o).*Setter)(d != 0 && d == d); };
    return a;
}

template <class C, auto Getter, auto Setter>
PropertyAccessor stringProperty(std::string name) {
    PropertyAccessor a;
    a.name = std::move(name);
    a.get = [](const Object& o) { return Value(std::string((static_cast<const C&>(o).*Getter)())); };
    a.set = [](Object& o, const Value& v) { (static_cast<C&>(o).*Setter)(v.toString()); };
    a.getNumber = [](const Object& o) { return stringToNumber((static_cast<const C&>(o).*Getter)()); };
    return a;
}

}  // namespace platform
