/*
 * Registers the plug-in classes with the engine in a single activate call, so that tweens can use
 * the keys they handle.
 */
#include "tween/plugins/plugin_set.h"

#include "tween/plugins/auto_alpha_plugin.h"
#include "tween/plugins/bezier_plugin.h"
#include "tween/plugins/color_matrix_filter_plugin.h"
#include "tween/plugins/end_array_plugin.h"
#include "tween/plugins/filter_plugin.h"
#include "tween/plugins/frame_plugin.h"
#include "tween/plugins/hex_colors_plugin.h"
#include "tween/plugins/round_props_plugin.h"
#include "tween/plugins/short_rotation_plugin.h"
#include "tween/plugins/tint_plugin.h"
#include "tween/plugins/visible_plugin.h"
#include "tween/plugins/volume_plugin.h"

namespace tween::plugins {

// A new plug-in needs its header included above and a pluginClass entry in this list, or this
// function will not register it. FilterPlugin has no entry because it is just the shared base: it
// sets no propName, while its subclasses each set their own. Classes that derive from another
// plug-in, such as FrameLabelPlugin and ColorTransformPlugin, still need entries of their own.
void activateAll() {
    // The last entry stands for a list element without an API, which activation skips.
    TweenPlugin::activate({pluginClass<AutoAlphaPlugin>(), pluginClass<EndArrayPlugin>(), pluginClass<FramePlugin>(),
                           pluginClass<RemoveTintPlugin>(), pluginClass<TintPlugin>(), pluginClass<VisiblePlugin>(),
                           pluginClass<VolumePlugin>(), pluginClass<BevelFilterPlugin>(), pluginClass<BezierPlugin>(),
                           pluginClass<BezierThroughPlugin>(), pluginClass<BlurFilterPlugin>(),
                           pluginClass<ColorMatrixFilterPlugin>(), pluginClass<ColorTransformPlugin>(),
                           pluginClass<DropShadowFilterPlugin>(), pluginClass<FrameLabelPlugin>(),
                           pluginClass<GlowFilterPlugin>(), pluginClass<HexColorsPlugin>(),
                           pluginClass<RoundPropsPlugin>(), pluginClass<ShortRotationPlugin>(), nullptr});
}

}  // namespace tween::plugins
