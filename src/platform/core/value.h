#pragma once
// Value: what the runtime keeps untyped (saved data, tween vars, dynamic properties, event
// parameters). Numbers and strings stay distinct; int and uint are kept apart from Number so
// a saved value keeps its type. Arrays and plain objects are objects: shared, mutable
// references, so a nested map changed in place is what a later flush writes.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Array;
class PlainObject;

class Value {
public:
    enum class Kind : std::uint8_t { Undefined, Null, Boolean, Number, Int, UInt, String, Object };

    Value() noexcept = default;
    Value(std::nullptr_t) noexcept : data_(std::nullptr_t{}) {}
    Value(bool b) noexcept : data_(b) {}
    Value(double d) noexcept : data_(d) {}
    Value(float f) noexcept : data_(static_cast<double>(f)) {}
    Value(std::int32_t i) noexcept : data_(i) {}
    Value(std::uint32_t u) noexcept : data_(u) {}
    // Wider integers (money, counters) are Numbers, as in the runtime.
    Value(std::int64_t i) noexcept : data_(static_cast<double>(i)) {}
    Value(std::uint64_t u) noexcept : data_(static_cast<double>(u)) {}
    Value(long long i) noexcept : data_(static_cast<double>(i)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Ref<Object> o) noexcept;
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(const Ref<T>& o) noexcept : Value(Ref<Object>(o)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(T* o) noexcept : Value(Ref<Object>(o)) {}

    static Value undefined() noexcept { return Value(); }
    static Value null() noexcept { return Value(nullptr); }
    // A new empty plain object or array.
    static Value object();
    static Value array();

    Kind kind() const noexcept { return static_cast<Kind>(data_.index()); }
    bool isUndefined() const noexcept { return kind() == Kind::Undefined; }
    bool isNull() const noexcept { return kind() == Kind::Null; }
    bool isNullish() const noexcept { return isUndefined() || isNull(); }
    bool isBoolean() const noexcept { return kind() == Kind::Boolean; }
    // Number, int and uint.
    bool isNumber() const noexcept { return kind() == Kind::Number || kind() == Kind::Int || kind() == Kind::UInt; }
    bool isString() const noexcept { return kind() == Kind::String; }
    bool isObject() const noexcept { return kind() == Kind::Object; }
    bool isArray() const noexcept;
    bool isPlainObject() const noexcept;

    // The runtime's conversions.
    double toNumber() const;
    std::int32_t toInt() const;
    std::uint32_t toUint() const;
    bool toBoolean() const;
    std::string toString() const;
    // typeof: "undefined", "object" (null too), "boolean", "number", "string".
    std::string typeOf() const;

    // Object access; null when the value is not an object (or not of that class).
    Ref<Object> asObject() const;
    Ref<Array> asArray() const;
    Ref<PlainObject> asPlainObject() const;
    template <class T> Ref<T> as() const { return platform::as<T>(asObject()); }
    const std::string& stringRef() const;  // the string of a String value; throws TypeError otherwise

    // Property access on an object value: reading from a non-object gives undefined (and from
    // null or undefined throws, as the runtime does); writing to a non-object throws TypeError.
    Value get(std::string_view key) const;
    void set(std::string_view key, const Value& value) const;
    Value operator[](std::string_view key) const { return get(key); }
    // Array element, undefined when out of range.
    Value at(std::size_t index) const;

    // == and === of the runtime.
    bool looseEquals(const Value& other) const;
    bool strictEquals(const Value& other) const;
    bool operator==(const Value& other) const { return strictEquals(other); }

private:
    std::variant<std::monostate, std::nullptr_t, bool, double, std::int32_t, std::uint32_t, std::string, Ref<Object>> data_;
};

// Ordered properties of dynamic objects: insertion order, as the runtime enumerates them.
struct DynamicProperties {
    std::vector<std::pair<std::string, Value>> entries;

    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    bool erase(std::string_view key);
};

class PlainObject : public Object {
public:
    std::string className() const override { return "Object"; }
    bool isDynamic() const override { return true; }
    std::string toString() const override { return "[object Object]"; }

    Value get(std::string_view key) const { return getProperty(key); }
    void set(std::string_view key, const Value& value) { setProperty(key, value); }
    bool has(std::string_view key) const { return hasOwnProperty(key); }
    bool erase(std::string_view key) { return deleteProperty(key); }
    void clear();
    // Keys in insertion order.
    std::vector<std::string> keys() const;
    std::size_t size() const;
    const std::vector<std::pair<std::string, Value>>& entries() const;
};

class Array : public Object {
public:
    Array() = default;
    explicit Array(std::vector<Value> items) : items(std::move(items)) {}
    std::string className() const override { return "Array"; }
    bool isDynamic() const override { return true; }
    std::string toString() const override;  // elements joined by ","

    std::uint32_t length() const { return static_cast<std::uint32_t>(items.size()); }
    void push(Value v) { items.push_back(std::move(v)); }
    Value at(std::size_t i) const { return i < items.size() ? items[i] : Value(); }
    // Assigning past the end grows the array with undefined, as the runtime does.
    void put(std::size_t i, Value v);
    int indexOf(const Value& v) const;

    std::vector<Value> items;
};

// Number printing of the runtime: 1, 0.4, 1.5, -5, NaN, Infinity, 1e+21, 1.5e-7.
std::string numberToString(double d);
// The same text in place, for lines written every frame.
class NumberText {
public:
    explicit NumberText(double d);
    std::string_view view() const { return {text_, length_}; }

private:
    static constexpr std::size_t kCapacity = 32;  // the longest text is 25 characters
    char text_[kCapacity];
    std::size_t length_ = 0;
};
// String to Number of the runtime: trimmed; "" is 0; hex "0x.."; otherwise the whole string
// must be a number, else NaN.
double stringToNumber(std::string_view s);
// ToInt32 and ToUint32: NaN and infinities give 0; other values wrap modulo 2^32.
std::int32_t toInt32(double d) noexcept;
std::uint32_t toUint32(double d) noexcept;

}  // namespace platform
