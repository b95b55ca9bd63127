/*
 * Converts dynamically typed values to numbers, text and booleans, compares them, and implements
 * the property lists and arrays they refer to. The conversions switch on kind(), which is the
 * index of the variant's current alternative, so the Kind enumerators and the variant's types must
 * stay in the same order. An object becomes a number by way of its text: toNumber() calls
 * toString() and parses the result with stringToNumber(). Loose equality builds on the same two
 * steps, while strict equality compares objects by identity.
 */
#include "platform/core/value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform {

namespace {
constexpr double kTwo32 = 4294967296.0;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

// Drops the fraction, then reduces modulo 2^32: 4294967297.5 becomes 4294967297 and then 1.
std::uint32_t toUint32(double d) noexcept {
    if (!std::isfinite(d)) return 0;
    double t = std::trunc(d);
    double m = std::fmod(t, kTwo32);
    // fmod keeps the sign of its first argument, and casting a negative double to an unsigned type
    // is undefined. Adding 2^32 brings -1 to 4294967295.
    if (m < 0) m += kTwo32;
    return static_cast<std::uint32_t>(m);
}

// Reads the wrapped 32 bits as signed, so 4294967295 gives -1 and 2147483648 gives -2147483648.
std::int32_t toInt32(double d) noexcept { return static_cast<std::int32_t>(toUint32(d)); }

// Splits the number into its k significant digits and the decimal point's position n, then picks a
// layout from the two. For 1.5 the digits are "15", k = 2 and n = 1; for 0.4 they are "4", k = 1
// and n = 0. The text has no terminating zero: length_ marks its end.
NumberText::NumberText(double d) {
    auto literal = [this](std::string_view text) {
        std::memcpy(text_, text.data(), text.size());
        length_ = text.size();
    };
    // These have no digits to lay out. Negative zero also compares equal to 0, so it prints as "0"
    // without a sign.
    if (std::isnan(d) || std::isinf(d) || d == 0) {
        literal(std::isnan(d) ? "NaN" : d == 0 ? "0" : d > 0 ? "Infinity" : "-Infinity");
        return;
    }
    // Shortest digits that read back as the same double, then the runtime's layout of them.
    char sci[40];
    // The absolute value is formatted here; the sign is written once, ahead of whichever layout is
    // chosen.
    const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(d), std::chars_format::scientific);
    char digits[24];
    int k = 0;
    const char* c = sci;
    for (; c != res.ptr && *c != 'e'; ++c)
        if (*c != '.') digits[k++] = *c;
    int exponent = 0;
    const bool negativeExponent = c + 1 < res.ptr && c[1] == '-';
    // c stands on the 'e', so adding 2 skips it and the exponent's sign.
    for (c += 2; c < res.ptr; ++c) exponent = exponent * 10 + (*c - '0');
    if (negativeExponent) exponent = -exponent;
    const int n = exponent + 1;  // position of the decimal point relative to the digits

    char* out = text_;
    int length = 0;
    auto put = [&](const char* from, int count) {
        std::memcpy(out + length, from, static_cast<std::size_t>(count));
        length += count;
    };
    auto zeros = [&](int count) {
        std::memset(out + length, '0', static_cast<std::size_t>(count));
        length += count;
    };
    if (d < 0) out[length++] = '-';
    // A whole number: 100 has the digit "1" and n = 3, so two zeros follow it.
    if (k <= n && n <= 21) {
        put(digits, k);
        zeros(n - k);
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: "15" with n = 1 gives "1.5".
        put(digits, n);
        out[length++] = '.';
        put(digits + n, k - n);
    } else if (-6 < n && n <= 0) {
        // A small fraction: 0.05 has n = -1, so one zero goes between "0." and "5". The longest
        // text arises here, at n = -5 with a sign and 17 digits: 1 + 2 + 5 + 17 = 25 characters.
        put("0.", 2);
        zeros(-n);
        put(digits, k);
    } else {
        // Exponent form, for n above 21 or below -5. 1e21 has n = 22 and gives "1e+21"; 1.5e-7 has
        // n = -6 and gives "1.5e-7".
        out[length++] = digits[0];
        if (k > 1) {
            out[length++] = '.';
            put(digits + 1, k - 1);
        }
        out[length++] = 'e';
        out[length++] = n - 1 >= 0 ? '+' : '-';
        // The exponent's sign is already written, and to_chars adds none for a positive value, so
        // it gets the absolute value.
        length = static_cast<int>(std::to_chars(out + length, out + kCapacity, std::abs(n - 1)).ptr - out);
    }
    length_ = static_cast<std::size_t>(length);
}

std::string numberToString(double d) { return std::string(NumberText(d).view()); }

double stringToNumber(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    s = s.substr(b, e - b);
    // Text made only of white space has been trimmed to nothing by now, so it counts as 0 too.
    if (s.empty()) return 0;
    // Hex takes no sign, and "0x" needs at least one digit after it. "-0x10" and a bare "0x" go on
    // to the decimal parser, which stops at the 'x' and yields NaN.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double v = 0;
        for (char c : s.substr(2)) {
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return std::numeric_limits<double>::quiet_NaN();
            // Accumulating in a double lets long hex text go past 32 or 64 bits, with rounding
            // instead of wrapping. "0xFF" gives 15 * 16 + 15 = 255.
            v = v * 16 + digit;
        }
        return v;
    }
    std::string_view body = s;
    bool negative = false;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        body = body.substr(1);
    }
    if (body == "Infinity") return negative ? -HUGE_VAL : HUGE_VAL;
    // from_chars rejects a leading '+', "inf" and "nan" spellings are not numbers here.
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.'))
        return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow or underflow: strtod gives the right infinity or zero.
        v = std::strtod(std::string(body).c_str(), nullptr);
    } else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) {
        // Text that is only partly a number, such as "12px", leaves res.ptr short of the end.
        return std::numeric_limits<double>::quiet_NaN();
    }
    return negative ? -v : v;
}

// A null reference is stored as Null, so a value made here with Kind::Object holds a real object.
// The other methods rely on that when they dereference it without a check.
Value::Value(Ref<Object> o) noexcept {
    if (o) data_ = std::move(o);
    else data_ = std::nullptr_t{};
}

Value Value::object() { return Value(make<PlainObject>()); }
Value Value::array() { return Value(make<Array>()); }

bool Value::isArray() const noexcept { return isObject() && dynamic_cast<Array*>(std::get<Ref<Object>>(data_).get()); }
bool Value::isPlainObject() const noexcept {
    return isObject() && dynamic_cast<PlainObject*>(std::get<Ref<Object>>(data_).get());
}

double Value::toNumber() const {
    switch (kind()) {
        case Kind::Undefined: return std::numeric_limits<double>::quiet_NaN();
        case Kind::Null: return 0;
        case Kind::Boolean: return std::get<bool>(data_) ? 1 : 0;
        case Kind::Number: return std::get<double>(data_);
        case Kind::Int: return std::get<std::int32_t>(data_);
        case Kind::UInt: return std::get<std::uint32_t>(data_);
        case Kind::String: return stringToNumber(std::get<std::string>(data_));
        // An array holding just 5 has the text "5" and gives 5, an empty array gives 0, and a
        // plain object's "[object Object]" gives NaN.
        case Kind::Object: return stringToNumber(toString());
    }
    return 0;
}

std::int32_t Value::toInt() const {
    if (kind() == Kind::Int) return std::get<std::int32_t>(data_);
    // The other kinds go through a double, which holds each 32-bit integer exactly, and then wrap:
    // the UInt 4294967295 becomes -1.
    return toInt32(toNumber());
}

std::uint32_t Value::toUint() const {
    if (kind() == Kind::UInt) return std::get<std::uint32_t>(data_);
    return toUint32(toNumber());
}

bool Value::toBoolean() const {
    switch (kind()) {
        case Kind::Undefined:
        case Kind::Null: return false;
        case Kind::Boolean: return std::get<bool>(data_);
        case Kind::Number: {
            double d = std::get<double>(data_);
            return d != 0 && !std::isnan(d);
        }
        case Kind::Int: return std::get<std::int32_t>(data_) != 0;
        case Kind::UInt: return std::get<std::uint32_t>(data_) != 0;
        // Only the length counts, so the strings "0" and "false" are both true.
        case Kind::String: return !std::get<std::string>(data_).empty();
        case Kind::Object: return true;
    }
    return false;
}

std::string Value::toString() const {
    switch (kind()) {
        case Kind::Undefined: return "undefined";
        case Kind::Null: return "null";
        case Kind::Boolean: return std::get<bool>(data_) ? "true" : "false";
        case Kind::Number: return numberToString(std::get<double>(data_));
        case Kind::Int: return std::to_string(std::get<std::int32_t>(data_));
        case Kind::UInt: return std::to_string(std::get<std::uint32_t>(data_));
        case Kind::String: return std::get<std::string>(data_);
        case Kind::Object: return std::get<Ref<Object>>(data_)->toString();
    }
    return "";
}

std::string Value::typeOf() const {
    switch (kind()) {
        case Kind::Undefined: return "undefined";
        case Kind::Boolean: return "boolean";
        case Kind::Number:
        case Kind::Int:
        case Kind::UInt: return "number";
        case Kind::String: return "string";
        default: return "object";
    }
}

Ref<Object> Value::asObject() const { return isObject() ? std::get<Ref<Object>>(data_) : Ref<Object>(); }
Ref<Array> Value::asArray() const { return platform::as<Array>(asObject()); }
Ref<PlainObject> Value::asPlainObject() const { return platform::as<PlainObject>(asObject()); }

const std::string& Value::stringRef() const {
    if (!isString()) throw TypeError("Value is not a String");
    return std::get<std::string>(data_);
}

Value Value::get(std::string_view key) const {
    if (isNullish()) throw TypeError("Cannot access property " + std::string(key) + " of " + toString() + ".");
    if (!isObject()) return Value();
    const Ref<Object>& o = std::get<Ref<Object>>(data_);
    if (auto* array = dynamic_cast<Array*>(o.get())) {
        if (key == "length") return Value(array->length());
        // Array keys arrive as text, so "3" is converted to reach element 3. The empty key is
        // ruled out because it would convert to 0. NaN fails the comparison with 0, and keys such
        // as "-1", "1.5" or "push" fall through to the ordinary property lookup.
        double index = stringToNumber(key);
        if (!key.empty() && index >= 0 && index == std::floor(index) && index < kTwo32) {
            return array->at(static_cast<std::size_t>(index));
        }
    }
    return o->getProperty(key);
}

// Const because it changes the shared object and not this Value; other Values referring to the
// same object see the change.
void Value::set(std::string_view key, const Value& value) const {
    if (!isObject()) throw TypeError("Cannot create property " + std::string(key) + " on " + toString() + ".");
    std::get<Ref<Object>>(data_)->setProperty(key, value);
}

Value Value::at(std::size_t index) const {
    Ref<Array> a = asArray();
    return a ? a->at(index) : Value();
}

bool Value::strictEquals(const Value& other) const {
    // The three number kinds compare by value, so Int 1 equals Number 1.0. NaN equals nothing,
    // itself included.
    if (isNumber() && other.isNumber()) return toNumber() == other.toNumber();
    if (kind() != other.kind()) return false;
    switch (kind()) {
        case Kind::Undefined:
        case Kind::Null: return true;
        case Kind::Boolean: return std::get<bool>(data_) == std::get<bool>(other.data_);
        case Kind::String: return std::get<std::string>(data_) == std::get<std::string>(other.data_);
        case Kind::Object: return std::get<Ref<Object>>(data_).get() == std::get<Ref<Object>>(other.data_).get();
        default: return false;
    }
}

// Null and undefined equal each other and nothing else. An object facing a primitive is replaced
// by its text and compared again; neither side is an object after that, so the recursion ends
// there. An array holding 5 becomes "5" and so equals the number 5.
bool Value::looseEquals(const Value& other) const {
    if (isNullish() && other.isNullish()) return true;
    if (isNullish() || other.isNullish()) return false;
    if (isObject() && other.isObject()) return strictEquals(other);
    if (isString() && other.isString()) return strictEquals(other);
    if (isObject()) return Value(toString()).looseEquals(other);
    if (other.isObject()) return looseEquals(Value(other.toString()));
    // Numbers, Booleans and strings meet as numbers.
    return toNumber() == other.toNumber();
}

// A linear search. The pointer goes into the vector, so adding or erasing an entry can leave it
// dangling.
Value* DynamicProperties::find(std::string_view key) {
    for (auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

const Value* DynamicProperties::find(std::string_view key) const {
    for (const auto& [k, v] : entries)
        if (k == key) return &v;
    return nullptr;
}

// Replacing a value keeps the key's place in the order; a key erased and set again moves to the
// end.
void DynamicProperties::set(std::string_view key, Value value) {
    if (Value* existing = find(key)) *existing = std::move(value);
    else entries.emplace_back(std::string(key), std::move(value));
}

bool DynamicProperties::erase(std::string_view key) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->first == key) {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

// There may be no property list to clear, hence the null check.
void PlainObject::clear() {
    if (DynamicProperties* d = dynamicProperties()) d->entries.clear();
}

std::vector<std::string> PlainObject::keys() const {
    std::vector<std::string> out;
    for (const auto& entry : entries()) out.push_back(entry.first);
    return out;
}

std::size_t PlainObject::size() const { return entries().size(); }

const std::vector<std::pair<std::string, Value>>& PlainObject::entries() const {
    // The function returns a reference, so an object without a property list needs an empty one
    // that outlives the call.
    static const std::vector<std::pair<std::string, Value>> empty;
    DynamicProperties* d = dynamicProperties();
    return d ? d->entries : empty;
}

std::string Array::toString() const {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        // Null and undefined elements leave their place empty: 1, null, 2 gives "1,,2".
        if (!items[i].isNullish()) out += items[i].toString();
    }
    return out;
}

void Array::put(std::size_t i, Value v) {
    // Putting at index 5 in an array of two resizes it to six, with elements 2 to 4 undefined.
    if (i >= items.size()) items.resize(i + 1);
    items[i] = std::move(v);
}

// Uses strict equality: the number 1 finds an Int 1 but not the string "1", and NaN is not found.
int Array::indexOf(const Value& v) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].strictEquals(v)) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
