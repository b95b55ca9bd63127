#pragma once
// What a player reads below a display object: the text of its shown text fields.

#include <string>

#include "platform/display/display_object_container.h"
#include "platform/display/text_field.h"

namespace test_support {

// The text of the shown text fields below `from`, joined by spaces ("" when it is hidden).
inline std::string shownText(const platform::DisplayObject& from) {
    if (!from.visible()) return "";
    if (auto* field = dynamic_cast<const platform::TextField*>(&from)) return field->text();
    std::string out;
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&from))
        for (int i = 0; i < container->numChildren(); ++i)
            if (auto text = shownText(*container->getChildAt(i)); !text.empty()) out += (out.empty() ? "" : " ") + text;
    return out;
}

inline std::string shownText(const platform::Ref<platform::DisplayObject>& from) {
    return from ? shownText(*from) : std::string();
}

}  // namespace test_support
