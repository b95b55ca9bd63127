/*
 * Tweens packed RGB numbers one channel at a time. initColor fills _colors, called either for the
 * keys of a value object or directly by FilterPlugin for a filter's colour. setChangeFactor then
 * rebuilds the colours from their channels and writes them, and killProps drops the entries whose
 * property is named in the lookup.
 */
#include "tween/plugins/hex_colors_plugin.h"

namespace tween::plugins {

using platform::Ref;
using platform::Value;

HexColorsPlugin::HexColorsPlugin() { propName = "hexColors"; }

bool HexColorsPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    if (Ref<platform::PlainObject> colors = value.asPlainObject()) {
        for (const auto& [key, end] : colors->entries()) {
            if (!target) platform::throwNullReference();
            initColor(target, key, target->getProperty(key).toUint(), end.toUint());
        }
    }
    return true;
}

void HexColorsPlugin::initColor(const Ref<platform::Object>& object, const std::string& name, std::uint32_t start,
                                std::uint32_t end) {
    // Equal colours leave no entry, and their name is not added to overwriteProps either.
    if (start == end) return;
    // Red keeps the sign of bit 31, as an arithmetic shift does.
    auto red = [](std::uint32_t c) { return static_cast<double>(static_cast<std::int32_t>(c) >> 16); };
    auto green = [](std::uint32_t c) { return static_cast<double>((c >> 8) & 0xff); };
    auto blue = [](std::uint32_t c) { return static_cast<double>(c & 0xff); };
    _colors.push_back(ColorEntry{object, platform::ResolvedProperty(*object, name), red(start), red(end) - red(start),
                                 green(start), green(end) - green(start), blue(start), blue(end) - blue(start)});
    overwriteProps.push_back(name);
}

void HexColorsPlugin::setChangeFactor(double factor) {
    for (std::size_t i = _colors.size(); i-- > 0;) {
        const ColorEntry& c = _colors[i];
        auto channel = [factor](double start, double change) {
            return static_cast<std::uint32_t>(platform::toInt32(start + change * factor));
        };
        // Fractions are cut off before packing. Halfway from 0xFF0000 to 0x0000FF, red and blue
        // are both 127.5, become 127 and pack to 0x7F007F.
        std::uint32_t color = (channel(c.redStart, c.redChange) << 16) | (channel(c.greenStart, c.greenChange) << 8) |
                              channel(c.blueStart, c.blueChange);
        c.property.set(*c.object, Value(static_cast<std::int32_t>(color)));
    }
}

void HexColorsPlugin::killProps(const PropertyLookup& lookup) {
    // Going backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = _colors.size(); i-- > 0;) {
        const Value* killed = lookup.find(_colors[i].property.name());
        if (killed && !killed->isNullish()) _colors.erase(_colors.begin() + static_cast<std::ptrdiff_t>(i));
    }
    TweenPlugin::killProps(lookup);
}

}  // namespace tween::plugins
