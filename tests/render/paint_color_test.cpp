// The colour transform of a nested object: its own first, then its parent's. The renderer draws
// with it, and the text sight check composes the tints a symbol is shown through with it.

#include "render/paint_color.h"

#include <gtest/gtest.h>

namespace render {
namespace {

using platform::ColorTransform;

TEST(PaintColor, AChildsTransformIsItsOwnFollowedByItsParents) {
    struct Case {
        const char* why;
        ColorTransform own, parent, expected;
    };
    ColorTransform red, black;
    red.setColor(0xFF0000);
    black.setColor(0x000000);
    const ColorTransform darken(0.5, 0.5, 0.5, 1);
    const Case cases[] = {
        {"a plain parent keeps the child's own", ColorTransform(0.25, 0.5, 0.75, 0.5, 1, 2, 3, 4), ColorTransform(),
         ColorTransform(0.25, 0.5, 0.75, 0.5, 1, 2, 3, 4)},
        {"a plain child takes its parent's", ColorTransform(), ColorTransform(0.25, 0.5, 0.75, 0.5, 1, 2, 3, 4),
         ColorTransform(0.25, 0.5, 0.75, 0.5, 1, 2, 3, 4)},
        {"the multipliers multiply, the child's offsets scaled by the parent's multipliers",
         ColorTransform(0.5, 0.25, 1, 0.5, 100, 40, 8, 64), ColorTransform(0.5, 0.5, 0.25, 0.75, 10, 20, 30, 16),
         ColorTransform(0.25, 0.125, 0.25, 0.375, 60, 40, 32, 64)},
        {"a red tint darkened by its parent", red, darken, ColorTransform(0, 0, 0, 1, 127.5, 0, 0, 0)},
        {"a darkened child tinted red by its parent", darken, red, red},
        {"a child tinted red inside a clip tinted black shows black", red, black, black},
    };
    for (const Case& c : cases) {
        const ColorTransform composed = concatenate(c.own, c.parent);
        EXPECT_TRUE(composed == c.expected) << c.why << ": " << composed.toString() << ", not " << c.expected.toString();
    }
}

}  // namespace
}  // namespace render
