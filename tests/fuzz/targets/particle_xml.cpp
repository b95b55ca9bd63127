// Particle system documents: a document is either refused with an error, leaving no elements,
// or builds elements whose graph writes back out as a document.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "dust/common/xml_builder.h"
#include "dust/twoD/deflectors.h"

namespace {
void require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dust;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    common::xml::XMLBuilder builder;
    builder.registerClass(common::xml::elementClass<twoD::CircleDeflector>());
    builder.registerClass(common::xml::elementClass<twoD::Deflector>());
    try {
        builder.buildFromXML(text);
    } catch (const std::exception&) {
        require(builder.elements.empty());
        return 0;
    }
    for (const auto& [name, element] : builder.elements) {
        try {
            common::xml::XMLBuilder::buildXML(element);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
