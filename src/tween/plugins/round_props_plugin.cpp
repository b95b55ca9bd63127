/*
 * Makes the other property tweens of a tween write whole numbers. onInitTween just records the
 * tween and claims the names; the work waits for the onInitAllProps callback, as the nodes to
 * change must exist by then. _initAllProps walks the tween's linked list for each name, sets round
 * on plug-ins, and replaces plain property tweens with ones owned here. The tween is held weakly
 * and must still be alive when the callback runs.
 */
#include "tween/plugins/round_props_plugin.h"

namespace tween::plugins {

using core::PropTween;
using platform::Ref;
using platform::Value;

RoundPropsPlugin::RoundPropsPlugin() {
    propName = "roundProps";
    overwriteProps = {"roundProps"};
    round = true;
    priority = -1;
    onInitAllProps = [this] { _initAllProps(); };
}

bool RoundPropsPlugin::onInitTween(const Ref<platform::Object>&, const Value& value, Tween& tween) {
    _tween = platform::WeakRef<Tween>(&tween);
    Ref<platform::Array> names = value.asArray();
    if (!names) platform::throwNullReference();
    for (const Value& name : names->items) overwriteProps.push_back(name.toString());
    return true;
}

void RoundPropsPlugin::_initAllProps() {
    Ref<Tween> tween = _tween.lock();
    if (!tween) platform::throwNullReference();
    Ref<platform::Array> names = tween->vars->get("roundProps").asArray();
    if (!names) platform::throwNullReference();
    for (std::size_t i = names->items.size(); i-- > 0;) {
        std::string name = names->items[i].toString();
        for (Ref<PropTween> node = tween->cachedPT1; node; node = node->nextNode) {
            if (node->name == name) {
                if (node->isPlugin) {
                    static_cast<TweenPlugin*>(node->target.get())->round = true;
                } else {
                    add(node->target, name, node->start, node->change);
                    // The old node has to go, or it would keep writing unrounded values to the
                    // same property. Unlinking leaves its own nextNode untouched, so the loop can
                    // carry on from it.
                    _removePropTween(node);
                    // From here on, looking up the name leads to this plug-in's node instead of
                    // the one just removed.
                    if (Ref<PropTween>* own = tween->propTweenLookup.find("roundProps"))
                        tween->propTweenLookup.set(name, *own);
                }
            } else if (node->isPlugin && node->name == "_MULTIPLE_") {
                auto* plugin = static_cast<TweenPlugin*>(node->target.get());
                if (plugin->round) continue;
                // Spaces around the names make the search match whole names; without them "scale"
                // would be found inside "scaleX".
                std::string joined = " ";
                for (const std::string& property : plugin->overwriteProps) joined += property + " ";
                if (joined.find(" " + name + " ") != std::string::npos) plugin->round = true;
            }
        }
    }
}

void RoundPropsPlugin::_removePropTween(const Ref<PropTween>& node) {
    Ref<Tween> tween = _tween.lock();
    if (node->nextNode) node->nextNode->prevNode = node->prevNode;
    if (node->prevNode) node->prevNode->nextNode = node->nextNode;
    else if (tween && tween->cachedPT1 == node) tween->cachedPT1 = node->nextNode;
    if (node->isPlugin) {
        auto* plugin = static_cast<TweenPlugin*>(node->target.get());
        if (plugin->onDisable) plugin->onDisable();
    }
}

void RoundPropsPlugin::add(const Ref<platform::Object>& object, const std::string& name, double start, double change) {
    // addTween takes an end value, not a change: a start of 10 with a change of 5 is passed as 15.
    addTween(object, name, start, Value(start + change), name);
    overwriteProps.push_back(name);
}

}  // namespace tween::plugins
