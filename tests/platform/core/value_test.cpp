/*
 * Pins down how Value converts, compares and prints, and how it shares arrays and objects. Most
 * tests run a table of inputs, with a reason printed when a row fails. The rules are those of
 * ECMAScript where the two meet, so results that look odd, such as null being 0 as a number yet
 * not loosely equal to 0, are intended. Number printing is checked through the trace output too,
 * which is captured for that purpose.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/trace.h"
#include "platform/core/value.h"
#include "support/trace_capture.h"

using platform::Value;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct NumberCase {
    Value value;
    double number;  // NaN stands for NaN
    const char* why;
};

// The whole string has to be a number, apart from surrounding blanks: "12px" is NaN here, whereas
// parseInt and parseFloat accept a leading number. An empty string is 0 rather than NaN.
TEST(ValueConversion, ToNumber) {
    const NumberCase cases[] = {
        {Value(), kNaN, "undefined is NaN"},
        {Value::null(), 0, "null is 0"},
        {Value(true), 1, "true is 1"},
        {Value(false), 0, "false is 0"},
        {Value("  12.5 "), 12.5, "strings are trimmed"},
        {Value(""), 0, "the empty string is 0"},
        {Value("0x1F"), 31, "hex strings"},
        {Value("12px"), kNaN, "trailing garbage is NaN"},
        {Value("-Infinity"), -kInf, "signed infinity"},
        {Value("1e3"), 1000, "exponent"},
        {Value("+7"), 7, "leading plus"},
        {Value("abc"), kNaN, "letters"},
        {Value(std::int32_t{-3}), -3, "int"},
        {Value(std::uint32_t{4000000000u}), 4000000000.0, "uint"},
    };
    for (const auto& c : cases) {
        double got = c.value.toNumber();
        if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(got)) << c.why;
        else EXPECT_EQ(got, c.number) << c.why;
    }
}

// Out-of-range values are reduced modulo 2^32 after truncation: -3.9 becomes -3, and as uint
// 4294967296 - 3 = 4294967293. A direct C++ cast of a double outside the target's range is
// undefined, so the conversion cannot rest on one.
TEST(ValueConversion, ToIntAndUintWrapAndNeverMisbehave) {
    struct Case {
        double in;
        std::int32_t asInt;
        std::uint32_t asUint;
        const char* why;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int and the
    // minus sign is applied to it afterwards. 1e300 gives 0 since a double that large is a
    // multiple of 2^32.
    const Case cases[] = {
        {kNaN, 0, 0, "NaN is 0"},
        {kInf, 0, 0, "infinity is 0"},
        {-kInf, 0, 0, "minus infinity is 0"},
        {3.9, 3, 3, "truncates toward zero"},
        {-3.9, -3, 4294967293u, "negative truncates toward zero and wraps as uint"},
        {4294967296.0, 0, 0, "2^32 wraps to 0"},
        {2147483648.0, -2147483647 - 1, 2147483648u, "2^31 is the most negative int"},
        {1e300, 0, 0, "huge values wrap without undefined behaviour"},
        {-1, -1, 4294967295u, "-1 as uint"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(c.in).toInt(), c.asInt) << c.why;
        EXPECT_EQ(Value(c.in).toUint(), c.asUint) << c.why;
    }
    // The string is first read as the number 16, then converted like any other number.
    EXPECT_EQ(Value("0x0010").toUint(), 16u) << "category bits are written as hex strings";
}

// A string is false when empty, whatever it spells, so "0" and "false" are true. Numbers are false
// at zero and NaN, and an object is true even with nothing in it.
TEST(ValueConversion, Truthiness) {
    const std::pair<Value, bool> cases[] = {
        {Value(), false}, {Value::null(), false}, {Value(0.0), false}, {Value(kNaN), false},
        {Value(""), false}, {Value("0"), true}, {Value("false"), true}, {Value(-1.0), true},
        {Value::object(), true}, {Value(std::int32_t{0}), false},
    };
    for (const auto& [value, truthy] : cases) EXPECT_EQ(value.toBoolean(), truthy) << value.toString();
}

TEST(ValueConversion, NumberPrinting) {
    // The switch to exponent form comes at 1e21 upwards and below 1e-6: 1e20 is written in full
    // and 1.5e-7 is not. Digits are the shortest that read back to the same double, which is why
    // 0.1 + 0.2 shows seventeen of them. Negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {1, "1"}, {0.4, "0.4"}, {1.5, "1.5"}, {-5, "-5"}, {kNaN, "NaN"}, {1e21, "1e+21"},
        {1e20, "100000000000000000000"}, {0.1 + 0.2, "0.30000000000000004"}, {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"}, {-0.0, "0"}, {kInf, "Infinity"}, {-kInf, "-Infinity"},
        {123456789.125, "123456789.125"}, {2.5e25, "2.5e+25"},
        {-1.2345678901234567e-6, "-0.0000012345678901234567"}, {-1.2345678901234568e-300, "-1.2345678901234568e-300"},
    };
    test_support::TraceCapture trace;
    for (const auto& [number, text] : cases) {
        // Three routes to the same text are compared, so a change to one of them must be made to
        // the others.
        EXPECT_EQ(Value(number).toString(), text);
        EXPECT_EQ(platform::NumberText(number).view(), text);
        platform::traceWithNumber("n ", number);
        EXPECT_EQ(trace.lines().back(), std::string("n ") + text);
    }
    // With 203 characters in the finished line, this takes the path for text that does not fit the
    // fixed buffer.
    const std::string longText(200, 'x');
    platform::traceWithNumber(longText, 1.5);
    EXPECT_EQ(trace.lines().back(), longText + "1.5") << "a line longer than the stack buffer";
    trace.restore();
    EXPECT_EQ(Value(std::int32_t{-7}).toString(), "-7");
    EXPECT_EQ(Value(true).toString(), "true");
    EXPECT_EQ(Value().toString(), "undefined");
    EXPECT_EQ(Value::null().toString(), "null");
}

TEST(ValueEquality, LooseAndStrict) {
    struct Case {
        Value a, b;
        bool loose, strict;
        const char* why;
    };
    // Loose equality converts between types, but null matches undefined and not 0. Int and Number
    // count as one type under strict equality, although kind() tells them apart.
    const Case cases[] = {
        {Value(1.0), Value(true), true, false, "1 == true"},
        {Value(0.0), Value(""), true, false, "0 == empty string"},
        {Value("1"), Value(1.0), true, false, "string meets number as number"},
        {Value(), Value::null(), true, false, "undefined == null"},
        {Value::null(), Value(0.0), false, false, "null is not 0 under =="},
        {Value(kNaN), Value(kNaN), false, false, "NaN equals nothing"},
        {Value(std::int32_t{3}), Value(3.0), true, true, "int and Number of one value are the same number"},
        {Value("a"), Value("a"), true, true, "equal strings"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.looseEquals(c.b), c.loose) << c.why;
        EXPECT_EQ(c.a.strictEquals(c.b), c.strict) << c.why;
    }
    Value o = Value::object();
    EXPECT_TRUE(o.strictEquals(o));
    // Both objects are empty, so a comparison by content would wrongly succeed.
    EXPECT_FALSE(o.strictEquals(Value::object())) << "objects compare by identity";
}

TEST(ValueObjects, ArraysAndObjectsAreSharedReferences) {
    Value store = Value::object();
    Value nested = Value::object();
    // Stores a reference to the same object, not a copy, so the later write through nested is
    // visible through store.
    store.set("progress", nested);
    // Changing the nested map in place changes what the store holds.
    nested.set("step", 3.0);
    EXPECT_EQ(store["progress"]["step"].toNumber(), 3);

    Value list = Value::array();
    list.asArray()->push(1.0);
    Value alias = list;
    // The list holds one element, so writing index 3 makes the length 4 and leaves 1 and 2
    // undefined. Those print as nothing between the commas, giving "1,,,x".
    alias.asArray()->put(3, "x");
    EXPECT_EQ(list["length"].toNumber(), 4) << "assigning past the end grows the array";
    EXPECT_TRUE(list.at(2).isUndefined());
    EXPECT_EQ(list.toString(), "1,,,x");
}

TEST(ValueObjects, KeysKeepInsertionOrderAndMissingKeysAreUndefined) {
    Value o = Value::object();
    o.set("b", 1.0);
    o.set("a", 2.0);
    // Overwriting a key changes its value but not its place, so the order stays b, a.
    o.set("b", 3.0);
    auto keys = o.asPlainObject()->keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], "b");
    EXPECT_EQ(keys[1], "a");
    EXPECT_TRUE(o["missing"].isUndefined());
    // Reading a property of a number gives undefined, while reading one of null throws; writing to
    // a number throws as well.
    EXPECT_TRUE(Value(5.0)["x"].isUndefined()) << "a primitive has no properties";
    EXPECT_THROW(Value::null()["x"], platform::TypeError) << "reading through null ends the handler";
    EXPECT_THROW(Value(1.0).set("x", 1.0), platform::TypeError);
}

TEST(ValueObjects, KindsStayDistinct) {
    EXPECT_EQ(Value(std::int32_t{1}).kind(), Value::Kind::Int);
    EXPECT_EQ(Value(std::uint32_t{1}).kind(), Value::Kind::UInt);
    EXPECT_EQ(Value(1.0).kind(), Value::Kind::Number);
    // Five thousand million exceeds both 32-bit kinds, and a double holds it exactly.
    EXPECT_EQ(Value(std::int64_t{5000000000}).kind(), Value::Kind::Number) << "wide integers are Numbers";
    EXPECT_EQ(Value("5").kind(), Value::Kind::String);
    EXPECT_EQ(Value(platform::Ref<platform::Object>()).kind(), Value::Kind::Null) << "a null reference is null";
    EXPECT_EQ(Value("5").typeOf(), "string");
    // As in ECMAScript, null reports "object" although its kind is Null.
    EXPECT_EQ(Value::null().typeOf(), "object");
}

}  // namespace
