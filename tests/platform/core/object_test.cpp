/*
 * Checks reference counting, run-time casts, properties reached by name and objects created by
 * class name, using small Object subclasses made for the purpose. The reference tests share two
 * pieces of static state: a registry that holds strong references and a count of destructions. A
 * test therefore zeroes the count before it starts and empties the registry before it expects an
 * object to die. The property tests compare a sealed class with a dynamic one derived from it, so
 * the two differ in nothing but that trait.
 */
#include <gtest/gtest.h>

#include "platform/core/cached_cast.h"
#include "platform/core/class_registry.h"
#include "platform/core/properties.h"
#include "platform/core/value.h"

using namespace platform;

namespace {

int destroyed = 0;

// Hands `this` to a registry from inside its constructor, as display objects and listeners do.
struct SelfRegistering : Object {
    // Holds strong references for the life of the process, so an object made by one test lives on
    // until somebody calls clear().
    static std::vector<Ref<Object>>& registry() {
        static std::vector<Ref<Object>> r;
        return r;
    }
    SelfRegistering() {
        // With a plain count that starts at zero, this Ref would raise it to 1 and drop it back to
        // 0, deleting the object before its constructor had finished.
        Ref<Object> temporary(this);  // a temporary Ref made and dropped in the constructor
        registry().push_back(Ref<Object>(this));
    }
    ~SelfRegistering() override { ++destroyed; }
};

TEST(References, RefFromThisInsideConstructorKeepsTheObjectAlive) {
    destroyed = 0;
    {
        Ref<SelfRegistering> made = make<SelfRegistering>();
        // One reference is made and the other is the registry's; the temporary from the
        // constructor must have left no trace in the count.
        EXPECT_EQ(made->referenceCount(), 2u);
    }
    EXPECT_EQ(destroyed, 0) << "the registry still holds it";
    SelfRegistering::registry().clear();
    EXPECT_EQ(destroyed, 1);
}

TEST(References, WeakRefExpiresAndNullRefThrows) {
    destroyed = 0;
    WeakRef<SelfRegistering> weak;
    {
        auto strong = make<SelfRegistering>();
        weak = strong;
        // After this, strong is the sole owner, so lock() still succeeds here and the weak
        // reference expires at the closing brace.
        SelfRegistering::registry().clear();
        EXPECT_TRUE(weak.lock());
    }
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(weak.lock());
    EXPECT_EQ(destroyed, 1);

    Ref<Object> none;
    EXPECT_THROW((void)none->className(), NullReferenceError);
    EXPECT_THROW((void)*none, NullReferenceError);
}

TEST(References, RefMadeDuringDestructionDoesNotDeleteTwice) {
    struct Resurrecting : Object {
        ~Resurrecting() override {
            // The count has already reached zero when the destructor runs. This Ref takes it up
            // and back down to zero, and a second delete at that point would enter the destructor
            // again and raise destroyed past 1.
            Ref<Object> self(this);  // must not run the destructor a second time
            ++destroyed;
        }
    };
    destroyed = 0;
    { auto r = make<Resurrecting>(); }
    EXPECT_EQ(destroyed, 1);
}

TEST(References, AsAndIsFollowTheClassHierarchy) {
    Ref<Object> array = make<Array>();
    EXPECT_TRUE(is<Array>(array));
    EXPECT_FALSE(is<PlainObject>(array));
    EXPECT_TRUE(as<Array>(array));
    EXPECT_FALSE(as<PlainObject>(array));
}

// A role that some objects take on (as levels take on their hosts' interfaces).
struct Steerable {
    virtual ~Steerable() = default;
    bool left = false;
};
// Steerable is not derived from Object, so getting from an Object pointer to it takes a run-time
// cast across the two bases, and the resulting address may differ from the Object's.
struct SteerableThing : Object, Steerable {};

TEST(References, ACachedCastFollowsTheObjectItIsAskedAbout) {
    const CachedCast<Steerable> cast;
    auto steerable = make<SteerableThing>();
    auto plain = make<PlainObject>();
    // One CachedCast is asked about several objects in turn, so an answer remembered for the first
    // must not be given for the second. On a mismatch of() returns null while required() throws.
    EXPECT_EQ(cast.of(steerable.get()), static_cast<Steerable*>(steerable.get()));
    EXPECT_EQ(cast.of(plain.get()), nullptr) << "another object is cast anew";
    EXPECT_EQ(cast.of(nullptr), nullptr);
    EXPECT_THROW(cast.required(plain.get()), NullReferenceError);
    EXPECT_EQ(&cast.required(steerable.get()), static_cast<Steerable*>(steerable.get()));
}

class Gauge : public Object {
public:
    double level() const { return level_; }
    void setLevel(double v) { level_ = v; }
    const std::string& label() const { return label_; }
    void setLabel(const std::string& s) { label_ = s; }
    std::string className() const override { return "Gauge"; }

    // Built on the first call and shared by all instances. It is given Object's table as its base,
    // and the entries bind a name to a getter and setter at compile time.
    static const PropertyTable& classProperties() {
        static const PropertyTable table(&Object::classProperties(), {
            numberProperty<Gauge, &Gauge::level, &Gauge::setLevel>("level"),
            stringProperty<Gauge, &Gauge::label, &Gauge::setLabel>("label"),
        });
        return table;
    }
    const PropertyTable& propertyTable() const override { return classProperties(); }

private:
    double level_ = 0;
    std::string label_;
};

// Declares no properties of its own and inherits Gauge's table; answering true here is what lets
// an undeclared name be stored.
class DynamicGauge : public Gauge {
public:
    bool isDynamic() const override { return true; }
};

TEST(Properties, DeclaredPropertiesByNameAndResolvedOnce) {
    auto g = make<Gauge>();
    g->setProperty("level", Value("0.25"));
    EXPECT_EQ(g->level(), 0.25) << "a String written to a number property is converted";
    g->setProperty("label", Value(3.0));
    EXPECT_EQ(g->label(), "3");
    EXPECT_TRUE(g->hasOwnProperty("level"));

    // The name is resolved once, here; later reads and writes pass just the object.
    ResolvedProperty level(*g, "level");
    EXPECT_TRUE(level.declared());
    level.setNumber(*g, 0.75);
    EXPECT_EQ(level.getNumber(*g), 0.75);

    // Writing an unknown name to a sealed object throws, yet reading the same name gives
    // undefined.
    EXPECT_THROW(g->setProperty("unknown", 1.0), ReferenceError) << "a sealed class takes no new properties";
    EXPECT_TRUE(g->getProperty("unknown").isUndefined());
}

TEST(Properties, DynamicClassesKeepUndeclaredProperties) {
    auto g = make<DynamicGauge>();
    g->setProperty("componentInspectorSetting", true);
    EXPECT_TRUE(g->hasOwnProperty("componentInspectorSetting"));
    EXPECT_TRUE(g->getProperty("componentInspectorSetting").toBoolean());
    // Resolved before the property exists: it counts as undeclared, and the first setNumber()
    // creates it on the object.
    ResolvedProperty extra(*g, "extra");
    EXPECT_FALSE(extra.declared());
    extra.setNumber(*g, 4);
    EXPECT_EQ(g->getProperty("extra").toNumber(), 4);
    EXPECT_TRUE(g->deleteProperty("extra"));
    EXPECT_FALSE(g->hasOwnProperty("extra"));
}

TEST(ClassRegistry, CreatesByNameAndReportsUnknownNames) {
    // The registry is a process-wide singleton and this test leaves its entry there, so the name
    // must not clash with a real class.
    ClassRegistry::instance().add("GaugeForTest", [] { return Ref<Object>(make<Gauge>()); });
    EXPECT_TRUE(ClassRegistry::instance().createAs<Gauge>("GaugeForTest"));
    EXPECT_FALSE(ClassRegistry::instance().createAs<Array>("GaugeForTest")) << "a typed lookup of another class is null";
    // create() reports an unknown name with null, createInstance() with an exception.
    EXPECT_FALSE(ClassRegistry::instance().create("NoSuchClass"));
    EXPECT_THROW(createInstance("NoSuchClass"), ReferenceError);
}

}  // namespace
