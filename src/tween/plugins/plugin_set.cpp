#include "tween/plugins/plugin_set.h"

#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

void activateAll() {
    TweenPlugin::activate({nullptr});
}

}  // namespace tween::plugins
