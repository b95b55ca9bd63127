/*
 * Gives each new element a unique default name and handles the name attribute, the part of the XML
 * form that subclasses build on. readFiniteNumber is the shared gate for numeric attributes, which
 * subclasses call from their parseXML.
 */
#include "dust/common/dust_element.h"

#include <cmath>

#include "platform/core/errors.h"
#include "platform/core/number_parsing.h"

namespace dust::common {

std::map<std::string, long long>& DustElement::elementCounter() {
    static std::map<std::string, long long> counter;
    return counter;
}

DustElement::DustElement(const std::string& tag) {
    auto& counter = elementCounter();
    auto it = counter.find(tag);
    // The map holds the last number used, not the next one: a tag not seen before gets 0, and a
    // stored 4 gives 5.
    const long long number = it == counter.end() ? 0 : it->second + 1;
    counter[tag] = number;
    name = tag + "_" + std::to_string(number);
}

pugi::xml_node DustElement::getXMLTag(pugi::xml_node parent) const {
    pugi::xml_node node = parent.append_child(getXMLTagName().c_str());
    node.append_attribute("name") = name.c_str();
    return node;
}

void DustElement::parseXML(const pugi::xml_node& node, xml::XMLBuilder*) { name = node.attribute("name").value(); }

double readFiniteNumber(const pugi::xml_node& node, const char* attribute) {
    const double value = platform::parseFloat(node.attribute(attribute).value());
    if (!std::isfinite(value))
        throw platform::ArgumentError(std::string("element ") + node.name() + " \"" + node.attribute("name").value() +
                                      "\": attribute " + attribute + " is not a finite number");
    return value;
}

}  // namespace dust::common
