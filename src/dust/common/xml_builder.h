#pragma once
// XMLBuilder: turns a graph of elements into one document and a document back into live
// elements, resolving references by name.
//
// Documents are untrusted: at most kMaxDocumentBytes, parsed with the default flags (no
// DOCTYPE, no entities), every number finite. A build that fails leaves `elements` empty;
// `buildXML` visits each element once, without recursion, so a cyclic graph ends.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "dust/common/dust_element.h"
#include "platform/core/errors.h"

namespace dust::common::xml {

// A class of element: something that makes a new instance.
using ElementClass = std::function<platform::Ref<platform::Object>()>;

template <class T>
ElementClass elementClass() {
    return [] { return platform::Ref<platform::Object>(platform::make<T>()); };
}

class DuplicateElementNameError : public platform::Error {
public:
    DuplicateElementNameError(const std::string& message, std::string name, platform::Ref<DustElement> element1,
                              platform::Ref<DustElement> element2)
        : platform::Error(message), name_(std::move(name)), element1_(std::move(element1)), element2_(std::move(element2)) {}
    const std::string& elementName() const { return name_; }
    const platform::Ref<DustElement>& element1() const { return element1_; }
    const platform::Ref<DustElement>& element2() const { return element2_; }

private:
    std::string name_;
    platform::Ref<DustElement> element1_, element2_;
};

class ClassPackage {
public:
    virtual ~ClassPackage() = default;
    static ClassPackage& getInstance();
    std::vector<ElementClass> getClasses() const { return classes; }

protected:
    virtual void populateClasses() {}
    std::vector<ElementClass> classes;
};

class XMLBuilder {
public:
    static constexpr std::size_t kMaxDocumentBytes = 1 << 20;

    std::map<std::string, ElementClass> elementClasses;
    std::map<std::string, platform::Ref<DustElement>> elements;

    void registerClass(const ElementClass& elementClass);
    void registerClasses(const std::vector<ElementClass>& classes);
    void registerClassesFromClassPackage(const ClassPackage& package) { registerClasses(package.getClasses()); }
    void unregisterClass(const std::string& tag) { elementClasses.erase(tag); }
    platform::Ref<DustElement> getElementByName(const std::string& name) const;

    static std::unique_ptr<pugi::xml_document> buildXML(const platform::Ref<DustElement>& element);
    // Replaces `elements` with the elements of the document text.
    void buildFromXML(std::string_view text);

    // Strict less-than: type tag, then XML tag, then name.
    static bool elementTypeSorter(const platform::Ref<DustElement>& e1, const platform::Ref<DustElement>& e2);
    static void traverseRelatedObjects(const platform::Ref<DustElement>& element,
                                       std::map<std::string, platform::Ref<DustElement>>& found);
};

}  // namespace dust::common::xml
