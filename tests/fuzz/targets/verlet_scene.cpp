// Verlet scene text and its compression, as a level reads them. Any text is either refused
// (the world left empty) or loads a scene that steps; any byte string, read as characters
// 0..255, compresses and decompresses back unchanged; untrusted codes decompress within bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Flave/Util/lzw.h"
#include "Flave/flave_world.h"
#include "platform/core/trace.h"
#include "platform/events/event_dispatcher.h"

namespace {
void require(bool condition) {
    if (!condition) std::abort();
}

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) Flave::Util::LZW::appendUnit(out, c);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto quiet = platform::setTraceSink([](std::string_view) {});
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (auto decompressed = Flave::Util::LZW::decompress(input))
        require(decompressed->size() <= Flave::Util::LZW::kMaxOutput);

    // The empty text is the one exception: it compresses to the single code 0.
    const std::string text = latin1ToUtf8(input);
    if (auto codes = text.empty() ? std::nullopt : Flave::Util::LZW::compress(text)) {
        auto back = Flave::Util::LZW::decompress(*codes);
        require(back && *back == text);
    }

    auto world = platform::make<Flave::FlaveWorld>();
    if (world->loadFromCode(input)) {
        world->Step();
        world->Draw();
        world->Step();
    } else {
        require(world->parts.empty() && world->cons.empty() && world->polys.empty());
    }
    world->clearEverything();
    world = nullptr;
    // Polygons listen for frames; the broadcast list lets go of their dead registrations at its
    // next broadcast. Without it every run would look like a leak to the fuzzer's allocation
    // count and pay for a full leak check.
    platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
    return 0;
}
