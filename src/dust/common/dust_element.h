#pragma once
// DustElement: a configurable object of the particle library. Each has a unique name (its tag
// and a per-tag counter: CircleDeflector_0, CircleDeflector_1, ...), an XML tag, a group tag,
// and converts to and from XML.

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/events/event_dispatcher.h"

namespace dust::common {

namespace xml {
class XMLBuilder;
}

class DustElement : public platform::EventDispatcher {
public:
    // The most-derived class passes its own tag, so the name is drawn from that tag's counter.
    explicit DustElement(const std::string& tag = "DustElement");

    std::string name;

    virtual std::string getXMLTagName() const { return "DustElement"; }
    // The group element's tag ("elements" in the base).
    virtual std::string getElementTypeXMLTag() const { return "elements"; }
    // Appends <tag name="..."/> to `parent` and returns it.
    pugi::xml_node getXMLTag(pugi::xml_node parent) const;
    // Appends this element's own XML to `parent`; subclasses add their attributes.
    virtual pugi::xml_node toXML(pugi::xml_node parent) const { return getXMLTag(parent); }
    // Reads the element's settings; throws platform::ArgumentError naming the attribute when
    // a number is not finite.
    virtual void parseXML(const pugi::xml_node& node, xml::XMLBuilder* builder = nullptr);
    virtual std::vector<platform::Ref<DustElement>> getRelatedObjects() const { return {}; }

    // Last number given out per tag; for test fixtures only.
    static void resetElementCounter() { elementCounter().clear(); }
    std::string className() const override { return "DustElement"; }

protected:
    static std::map<std::string, long long>& elementCounter();
};

// A number attribute read with parseFloat; refused when it is not finite.
double readFiniteNumber(const pugi::xml_node& node, const char* attribute);

}  // namespace dust::common
