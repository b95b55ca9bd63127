// Element names, XML documents and the builder.

#include <gtest/gtest.h>

#include <sstream>

#include "dust/common/xml_builder.h"
#include "dust/twoD/deflectors.h"

namespace dust {
namespace {

using common::xml::DuplicateElementNameError;
using common::xml::XMLBuilder;
using platform::make;
using platform::Ref;
using twoD::CircleDeflector;

// Saving raw and without the XML declaration leaves no indentation or header, so tests can compare
// the whole document as one exact string or compare offsets in it.
std::string text(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// An element that refers to others, for graph walks.
class LinkedDeflector : public twoD::Deflector {
public:
    LinkedDeflector() : Deflector("LinkedDeflector") {}
    std::vector<Ref<common::DustElement>> related;
    std::vector<Ref<common::DustElement>> getRelatedObjects() const override { return related; }
    std::string getXMLTagName() const override { return "LinkedDeflector"; }
};

class XmlTest : public ::testing::Test {
protected:
    // Automatic names take their numbers from counters that outlive a test. Without this reset, a
    // name such as CircleDeflector_0 would depend on which tests ran earlier in the process.
    void SetUp() override { common::DustElement::resetElementCounter(); }
};

TEST_F(XmlTest, ElementsAreNamedByTheirOwnTagAndCounter) {
    auto first = make<CircleDeflector>();
    auto second = make<CircleDeflector>();
    auto plain = make<twoD::Deflector>();
    EXPECT_EQ(first->name, "CircleDeflector_0");
    EXPECT_EQ(second->name, "CircleDeflector_1");
    // Two circles already exist here, yet the plain deflector gets number 0, so each tag counts on
    // its own.
    EXPECT_EQ(plain->name, "Deflector_0");
    XMLBuilder builder;
    builder.registerClass(common::xml::elementClass<CircleDeflector>());
    // Numbers 0 and 1 went to the two circles above and 2 to the instance made while registering,
    // which leaves 3 for this one.
    EXPECT_EQ(make<CircleDeflector>()->name, "CircleDeflector_3") << "registering made one too";
    try {
        builder.registerClass(common::xml::elementClass<CircleDeflector>());
        // Reached only when the call above did not throw. FAIL also returns from the test, so
        // nothing below it would run.
        FAIL();
    } catch (const platform::IllegalOperationError& e) {
        EXPECT_STREQ(e.what(), "This element class name is already registered: CircleDeflector");
    }
    try {
        // The factory's return type says only Object, so the refusal has to come from looking at
        // what the factory makes.
        builder.registerClass([] { return Ref<platform::Object>(make<platform::Object>()); });
        FAIL();
    } catch (const platform::IllegalOperationError& e) {
        EXPECT_STREQ(e.what(), "The class is not a subclass of the DustElement class.");
    }
}

TEST_F(XmlTest, DocumentsRoundTrip) {
    auto deflector = make<CircleDeflector>();
    EXPECT_EQ(text(*XMLBuilder::buildXML(deflector)),
              "<DustParticleSystem version=\"1.1.132 Beta\"><deflectors><CircleDeflector name=\"CircleDeflector_0\" "
              "active=\"true\" bounce=\"0.8\" x=\"0\" y=\"0\" radius=\"100\"/></deflectors></DustParticleSystem>");
    XMLBuilder builder;
    builder.registerClass(common::xml::elementClass<CircleDeflector>());
    // The text leaves out y and gives its own name, so the checks below cover both a default that
    // stays and an automatic name that is replaced.
    builder.buildFromXML(
        "<DustParticleSystem><deflectors><CircleDeflector name=\"left\" active=\"false\" bounce=\"0\" x=\"1.5\" "
        "radius=\"7\"/></deflectors></DustParticleSystem>");
    auto left = as<CircleDeflector>(builder.getElementByName("left"));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->name, "left");
    EXPECT_FALSE(left->active);
    EXPECT_EQ(left->bounce, 0);
    EXPECT_EQ(left->x, 1.5);
    EXPECT_EQ(left->y, 0) << "absent attributes keep the default";
    EXPECT_EQ(left->radius, 7);
    // An unknown name throws; it does not come back as a null reference.
    EXPECT_THROW(builder.getElementByName("right"), platform::IllegalOperationError);
}

TEST_F(XmlTest, GraphsAreSortedAndNamesMustBeUnique) {
    auto hub = make<LinkedDeflector>();
    auto b = make<CircleDeflector>(), a = make<CircleDeflector>();
    // These names make string order and numeric order disagree: at the first differing character
    // '1' sorts before '2', so 10 comes ahead of 2.
    b->name = "CircleDeflector_10", a->name = "CircleDeflector_2";
    // Here a precedes b, the reverse of the expected output, so writing elements in the order they
    // are met would fail the checks below.
    hub->related = {a, b, make<twoD::Deflector>()};
    const std::string document = text(*XMLBuilder::buildXML(hub));
    const auto at = [&document](const std::string& s) { return document.find(s); };
    EXPECT_LT(at("CircleDeflector_10"), at("CircleDeflector_2")) << "plain string order";
    // The leading bracket keeps the search for Deflector from matching inside CircleDeflector. The
    // hub is where the walk starts, yet its type is written last.
    EXPECT_LT(at("<CircleDeflector "), at("<Deflector "));
    EXPECT_LT(at("<Deflector "), at("<LinkedDeflector "));

    auto clash = make<CircleDeflector>();
    clash->name = a->name;
    // Both a and clash are now reachable from the hub. They are different objects with one name,
    // and the error must report them in the order they are listed.
    hub->related.push_back(clash);
    try {
        XMLBuilder::buildXML(hub);
        FAIL();
    } catch (const DuplicateElementNameError& e) {
        EXPECT_EQ(e.elementName(), "CircleDeflector_2");
        EXPECT_EQ(e.element1(), a);
        EXPECT_EQ(e.element2(), clash);
    }

    XMLBuilder builder;
    builder.registerClass(common::xml::elementClass<CircleDeflector>());
    EXPECT_THROW(builder.buildFromXML("<r><g><CircleDeflector name=\"twin\" bounce=\"NaN\"/>"
                                      "<CircleDeflector name=\"twin\"/></g></r>"),
                 DuplicateElementNameError)
        << "found in the first pass, before anything parsed (the NaN would fail the second)";
    EXPECT_TRUE(builder.elements.empty());
}

// An attribute given twice in one element is refused whole, not read with one of its values.
TEST_F(XmlTest, AnAttributeGivenTwiceInOneElementIsRefused) {
    XMLBuilder builder;
    builder.registerClass(common::xml::elementClass<CircleDeflector>());
    // The repeats are on a value, on the element's name and on the root, so the refusal cannot
    // depend on which attribute or level is involved.
    for (const char* document :
         {"<r><g><CircleDeflector name=\"a\" radius=\"7\" radius=\"9\"/></g></r>",
          "<r><g><CircleDeflector name=\"a\" name=\"b\"/></g></r>", "<r version=\"1\" version=\"2\"><g/></r>"}) {
        SCOPED_TRACE(document);
        try {
            builder.buildFromXML(document);
            FAIL() << "read";
        } catch (const platform::ArgumentError& e) {
            // Matching part of the message keeps an ArgumentError raised for some other reason
            // from passing.
            EXPECT_NE(std::string(e.what()).find("given twice in one"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(builder.elements.empty());
    }
}

TEST_F(XmlTest, SorterIsAStrictOrder) {
    auto a = make<CircleDeflector>();
    // Standard sorting needs a comparison that is false for an element against itself; a true
    // result would make the sort's behaviour undefined.
    EXPECT_FALSE(XMLBuilder::elementTypeSorter(a, a));
}

}  // namespace
}  // namespace dust
