/*
 * Converts between a graph of elements and an XML document. Writing collects what is reachable
 * from one element, sorts it and appends it under group elements. Reading goes the other way in
 * two passes: it creates an instance for each element node through the class registered for its
 * tag, then lets each instance read its settings. Classes must therefore be registered before
 * buildFromXML is called, and `elements` holds the result that getElementByName searches.
 */
#include "dust/common/xml_builder.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "dust/dust.h"

namespace dust::common::xml {

using platform::Ref;

ClassPackage& ClassPackage::getInstance() {
    static ClassPackage* instance = [] {
        // Built on the first call and never deleted, so the reference stays valid even while other
        // static objects are being destroyed.
        auto* package = new ClassPackage();
        package->populateClasses();
        return package;
    }();
    return *instance;
}

void XMLBuilder::registerClass(const ElementClass& elementClass) {
    // The tag is known only to a live object, so a trial instance is made and dropped. That uses
    // up a number: registering CircleDeflector first takes CircleDeflector_0, and the next one
    // made is CircleDeflector_1.
    Ref<platform::Object> instance = elementClass ? elementClass() : nullptr;
    auto element = platform::as<DustElement>(instance);
    if (!element) throw platform::IllegalOperationError("The class is not a subclass of the DustElement class.");
    const std::string tag = element->getXMLTagName();
    if (elementClasses.contains(tag))
        throw platform::IllegalOperationError("This element class name is already registered: " + tag);
    elementClasses.emplace(tag, elementClass);
}

void XMLBuilder::registerClasses(const std::vector<ElementClass>& classes) {
    // Stops at the first class that throws; the classes before it stay registered.
    for (const ElementClass& c : classes) registerClass(c);
}

Ref<DustElement> XMLBuilder::getElementByName(const std::string& name) const {
    auto it = elements.find(name);
    if (it == elements.end()) throw platform::IllegalOperationError("Element not found: " + name);
    return it->second;
}

bool XMLBuilder::elementTypeSorter(const Ref<DustElement>& e1, const Ref<DustElement>& e2) {
    const std::string group1 = e1->getElementTypeXMLTag(), group2 = e2->getElementTypeXMLTag();
    if (group1 != group2) return group1 < group2;
    const std::string tag1 = e1->getXMLTagName(), tag2 = e2->getXMLTagName();
    if (tag1 != tag2) return tag1 < tag2;
    // Names compare as text, so CircleDeflector_10 sorts before CircleDeflector_2.
    return e1->name < e2->name;
}

void XMLBuilder::traverseRelatedObjects(const Ref<DustElement>& start, std::map<std::string, Ref<DustElement>>& found) {
    // Each element is entered and expanded once, from an explicit stack in the order a
    // depth-first walk would take, so a cycle in the graph ends the walk instead of looping.
    std::set<const DustElement*> expanded;
    std::vector<Ref<DustElement>> pending{start};
    while (!pending.empty()) {
        Ref<DustElement> element = pending.back();
        pending.pop_back();
        if (!element) continue;
        // Meeting the same object again is normal in a shared or cyclic graph; only a different
        // object under the same name is an error, because `found` can hold just one of them.
        auto known = found.find(element->name);
        if (known == found.end()) found.emplace(element->name, element);
        else if (known->second != element)
            throw DuplicateElementNameError("Duplicate element name: " + element->name, element->name, known->second, element);
        // Tracked apart from `found`, which the caller may pass in already filled: an element
        // listed there still has to be expanded once.
        if (!expanded.insert(element.get()).second) continue;
        const auto related = element->getRelatedObjects();
        // Pushed in reverse because the stack pops the last entry first: for related A, B the
        // pushes are B, A, and A is visited next.
        for (auto it = related.rbegin(); it != related.rend(); ++it) pending.push_back(*it);
    }
}

std::unique_ptr<pugi::xml_document> XMLBuilder::buildXML(const Ref<DustElement>& element) {
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = document->append_child("DustParticleSystem");
    root.append_attribute("version") = Dust::VERSION;
    std::map<std::string, Ref<DustElement>> found;
    traverseRelatedObjects(element, found);
    std::vector<Ref<DustElement>> sorted;
    // The map is ordered by name alone, so its elements are copied to a vector that can be sorted
    // by group first.
    for (auto& [name, e] : found) sorted.push_back(e);
    std::sort(sorted.begin(), sorted.end(), elementTypeSorter);
    for (const auto& e : sorted) {
        const std::string group = e->getElementTypeXMLTag();
        // A group element is created when its first member arrives and found again for later
        // members, so each group tag appears once under the root.
        pugi::xml_node groupNode = root.child(group.c_str());
        if (!groupNode) groupNode = root.append_child(group.c_str());
        e->toXML(groupNode);
    }
    return document;
}

namespace {

// An attribute given twice in one element: the parser keeps both and a reader takes the first,
// so the other value would be dropped without a word. Such a document is malformed.
void refuseRepeatedAttributes(const pugi::xml_node& root) {
    std::vector<pugi::xml_node> pending{root};
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
                // The string_view makes this a comparison of text; two char pointers would compare
                // by address.
                if (std::string_view(a.name()) == b.name())
                    throw platform::ArgumentError(std::string("The particle system document is malformed: attribute ") +
                                                  a.name() + " given twice in one " + node.name() + " element");
            }
        }
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element) pending.push_back(child);
    }
}

}  // namespace

void XMLBuilder::buildFromXML(std::string_view text) {
    // Cleared before any check, so every failure below leaves no elements from an earlier
    // document.
    elements.clear();
    // Checked before parsing, so oversized text costs no parse. The limit is 1048576 bytes, and a
    // text of exactly that size is accepted.
    if (text.size() > kMaxDocumentBytes)
        throw platform::ArgumentError("The particle system document is larger than " + std::to_string(kMaxDocumentBytes) +
                                      " bytes");
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!parsed)
        throw platform::ArgumentError(std::string("The particle system document is malformed: ") + parsed.description() +
                                      " at offset " + std::to_string(parsed.offset));
    const pugi::xml_node root = document.document_element();
    refuseRepeatedAttributes(root);
    // Elements sit two levels below the root. The group's own tag is not checked; the element's
    // tag alone decides its class.
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node group : root.children())
        for (pugi::xml_node node : group.children())
            if (node.type() == pugi::node_element) nodes.push_back(node);
    // Filled apart from `elements`, which is assigned only after all tags are known and no name
    // repeats.
    std::map<std::string, Ref<DustElement>> built;
    for (const pugi::xml_node& node : nodes) {
        auto found = elementClasses.find(node.name());
        if (found == elementClasses.end())
            throw platform::IllegalOperationError(std::string("No element class is registered for the tag: ") + node.name());
        auto element = platform::as<DustElement>(found->second());
        const std::string name = node.attribute("name").value();
        if (auto known = built.find(name); known != built.end())
            throw DuplicateElementNameError("Duplicate element name: " + name, name, known->second, element);
        built.emplace(name, element);
    }
    // Settings are read once every element exists, so references resolve by name.
    elements = built;
    try {
        // `this` is passed so that parseXML can call getElementByName, whatever order the document
        // lists the elements in.
        for (const pugi::xml_node& node : nodes) elements.at(node.attribute("name").value())->parseXML(node, this);
    } catch (...) {
        // Some elements may already be configured and others not, so none are kept. The bare throw
        // passes on the original exception with its type.
        elements.clear();
        throw;
    }
}

}  // namespace dust::common::xml
