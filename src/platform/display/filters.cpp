/*
 * Gives filters named access to their fields, deep copies, and the per-pixel arithmetic of the
 * colour matrix. Two templates turn a member pointer into an accessor, and the static tables
 * gather these accessors under the names callers look up. A caller holding only a base reference
 * reaches the right table through the virtual propertyTable(). Copies go through the virtual
 * clone(), which cloneFilters calls for a whole list.
 */
#include "platform/display/filters.h"

#include <algorithm>
#include <cmath>

#include "platform/core/properties.h"

namespace platform {

namespace {

// Builds the accessor for one numeric field. Member is a template argument, so the lambdas capture
// nothing and each field gets its own set. Their static_cast is unchecked: the object passed in
// must really be a C, which holds as long as the accessor is reached through C's own table.
template <class C, auto Member>
PropertyAccessor numberField(std::string name) {
    PropertyAccessor a;
    a.name = std::move(name);
    // A 32-bit colour or an int fits a double exactly, so reading loses nothing: 0xFF0000 comes
    // out as 16711680.
    a.get = [](const Object& o) { return Value(static_cast<double>(static_cast<const C&>(o).*Member)); };
    a.getNumber = [](const Object& o) { return static_cast<double>(static_cast<const C&>(o).*Member); };
    a.set = [](Object& o, const Value& v) {
        using T = std::remove_reference_t<decltype(static_cast<C&>(o).*Member)>;
        // The branch is picked at compile time from the field's declared type, so a colour is
        // converted as unsigned and a quality as int before being stored. Any other type falls
        // through to toNumber().
        if constexpr (std::is_same_v<T, std::uint32_t>) static_cast<C&>(o).*Member = v.toUint();
        else if constexpr (std::is_same_v<T, int>) static_cast<C&>(o).*Member = v.toInt();
        else static_cast<C&>(o).*Member = v.toNumber();
    };
    // Same choice as in set, but from a raw double, with no Value built on the way.
    a.setNumber = [](Object& o, double d) {
        using T = std::remove_reference_t<decltype(static_cast<C&>(o).*Member)>;
        if constexpr (std::is_same_v<T, std::uint32_t>) static_cast<C&>(o).*Member = toUint32(d);
        else if constexpr (std::is_same_v<T, int>) static_cast<C&>(o).*Member = toInt32(d);
        else static_cast<C&>(o).*Member = d;
    };
    return a;
}

// The flag counterpart of numberField, with the same unchecked cast. In numeric form a flag reads
// as 1 or 0.
template <class C, auto Member>
PropertyAccessor boolField(std::string name) {
    PropertyAccessor a;
    a.name = std::move(name);
    a.get = [](const Object& o) { return Value(static_cast<const C&>(o).*Member); };
    a.getNumber = [](const Object& o) { return static_cast<const C&>(o).*Member ? 1.0 : 0.0; };
    a.set = [](Object& o, const Value& v) { static_cast<C&>(o).*Member = v.toBoolean(); };
    // NaN is the one value that differs from itself, so the second test makes NaN store false; any
    // other nonzero number, negative ones included, stores true.
    a.setNumber = [](Object& o, double d) { static_cast<C&>(o).*Member = d != 0 && d == d; };
    return a;
}

}  // namespace

// Fallback for filters without a table of their own, such as ColorMatrixFilter, whose matrix
// therefore can't be reached by property name.
const PropertyTable& BitmapFilter::propertyTable() const { return Object::classProperties(); }

const PropertyTable& BlurFilter::classProperties() {
    // Built on the first call and kept until the program exits, so the returned reference may be
    // held. It chains straight to Object's table because BitmapFilter adds no properties.
    static const PropertyTable table(&Object::classProperties(), {
        numberField<BlurFilter, &BlurFilter::blurX>("blurX"),
        numberField<BlurFilter, &BlurFilter::blurY>("blurY"),
        numberField<BlurFilter, &BlurFilter::quality>("quality"),
    });
    return table;
}
const PropertyTable& BlurFilter::propertyTable() const { return classProperties(); }

// Arguments are matched by position, and neighbouring doubles would swap without a compile error,
// so keep them in constructor order. A new field has to be added here too or copies lose it.
Ref<BitmapFilter> GlowFilter::clone() const {
    return make<GlowFilter>(color, alpha, blurX, blurY, strength, quality, inner, knockout);
}
const PropertyTable& GlowFilter::classProperties() {
    static const PropertyTable table(&Object::classProperties(), {
        numberField<GlowFilter, &GlowFilter::color>("color"),
        numberField<GlowFilter, &GlowFilter::alpha>("alpha"),
        numberField<GlowFilter, &GlowFilter::blurX>("blurX"),
        numberField<GlowFilter, &GlowFilter::blurY>("blurY"),
        numberField<GlowFilter, &GlowFilter::strength>("strength"),
        numberField<GlowFilter, &GlowFilter::quality>("quality"),
        boolField<GlowFilter, &GlowFilter::inner>("inner"),
        boolField<GlowFilter, &GlowFilter::knockout>("knockout"),
    });
    return table;
}
const PropertyTable& GlowFilter::propertyTable() const { return classProperties(); }

Ref<BitmapFilter> DropShadowFilter::clone() const {
    // Eleven positional arguments, in constructor order; the three trailing flags are as easy to
    // swap unnoticed as the doubles.
    return make<DropShadowFilter>(distance, angle, color, alpha, blurX, blurY, strength, quality, inner, knockout,
                                  hideObject);
}
const PropertyTable& DropShadowFilter::classProperties() {
    static const PropertyTable table(&Object::classProperties(), {
        numberField<DropShadowFilter, &DropShadowFilter::distance>("distance"),
        numberField<DropShadowFilter, &DropShadowFilter::angle>("angle"),
        numberField<DropShadowFilter, &DropShadowFilter::color>("color"),
        numberField<DropShadowFilter, &DropShadowFilter::alpha>("alpha"),
        numberField<DropShadowFilter, &DropShadowFilter::blurX>("blurX"),
        numberField<DropShadowFilter, &DropShadowFilter::blurY>("blurY"),
        numberField<DropShadowFilter, &DropShadowFilter::strength>("strength"),
        numberField<DropShadowFilter, &DropShadowFilter::quality>("quality"),
        boolField<DropShadowFilter, &DropShadowFilter::inner>("inner"),
        boolField<DropShadowFilter, &DropShadowFilter::knockout>("knockout"),
        boolField<DropShadowFilter, &DropShadowFilter::hideObject>("hideObject"),
    });
    return table;
}
const PropertyTable& DropShadowFilter::propertyTable() const { return classProperties(); }

Ref<BitmapFilter> BevelFilter::clone() const {
    // Each colour is followed by its own alpha here, unlike a plain run of colours then alphas.
    return make<BevelFilter>(distance, angle, highlightColor, highlightAlpha, shadowColor, shadowAlpha, blurX, blurY,
                             strength, quality, type, knockout);
}
const PropertyTable& BevelFilter::classProperties() {
    static const PropertyTable table(&Object::classProperties(), {
        numberField<BevelFilter, &BevelFilter::distance>("distance"),
        numberField<BevelFilter, &BevelFilter::angle>("angle"),
        numberField<BevelFilter, &BevelFilter::highlightColor>("highlightColor"),
        numberField<BevelFilter, &BevelFilter::highlightAlpha>("highlightAlpha"),
        numberField<BevelFilter, &BevelFilter::shadowColor>("shadowColor"),
        numberField<BevelFilter, &BevelFilter::shadowAlpha>("shadowAlpha"),
        numberField<BevelFilter, &BevelFilter::blurX>("blurX"),
        numberField<BevelFilter, &BevelFilter::blurY>("blurY"),
        numberField<BevelFilter, &BevelFilter::strength>("strength"),
        numberField<BevelFilter, &BevelFilter::quality>("quality"),
    });
    return table;
}
const PropertyTable& BevelFilter::propertyTable() const { return classProperties(); }

ColorMatrixFilter::ColorMatrixFilter(const std::vector<double>& values) : matrix(identityMatrix()) {
    // The identity is laid down first and then overwritten from the front. With 5 values only the
    // red row changes, and the other rows still pass their channels through. The min keeps a
    // longer vector from writing past the array.
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), matrix.size()), matrix.begin());
}

Ref<BitmapFilter> ColorMatrixFilter::clone() const {
    auto copy = make<ColorMatrixFilter>();
    copy->matrix = matrix;
    return copy;
}

// Channels are unpacked in matrix order, R, G, B, A, although alpha sits in the top byte of the
// pixel. Every row reads the untouched inputs, so one row's result never feeds the next. With the
// identity and m[4] = 50, a red of 128 becomes 178.
std::uint32_t ColorMatrixFilter::apply(std::uint32_t argb) const {
    double in[4] = {static_cast<double>((argb >> 16) & 0xFF), static_cast<double>((argb >> 8) & 0xFF),
                    static_cast<double>(argb & 0xFF), static_cast<double>((argb >> 24) & 0xFF)};
    std::uint32_t out[4];
    for (int row = 0; row < 4; ++row) {
        const double* m = &matrix[row * 5];
        double v = m[0] * in[0] + m[1] * in[1] + m[2] * in[2] + m[3] * in[3] + m[4];
        // clamp would let NaN through, and converting NaN to an integer is undefined, so it
        // becomes 0 first.
        if (!(v == v)) v = 0;
        // The fraction is cut off, not rounded: 127.9 gives 127.
        out[row] = static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0));
    }
    return (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
}

// Since nulls are skipped, the result can be shorter than the input and indices need not match
// between the two.
FilterList cloneFilters(const FilterList& filters) {
    FilterList out;
    out.reserve(filters.size());
    for (const Ref<BitmapFilter>& f : filters)
        if (f) out.push_back(f->clone());
    return out;
}

}  // namespace platform
