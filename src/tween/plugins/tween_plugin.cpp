/*
 * Gives plug-ins a list of property tweens that one number drives. addTween records a start and a
 * change for each property, and setChangeFactor, which the tween writes to like a plain property,
 * sets them to start plus change times the factor. activate fills the tween's plug-in table and
 * installs onTweenEvent, through which the tween runs the plug-ins' optional hooks.
 */
#include "tween/plugins/tween_plugin.h"

#include <algorithm>
#include <cmath>

namespace tween::plugins {

using core::PropTween;
using platform::Ref;
using platform::Value;

const platform::PropertyTable& TweenPlugin::classProperties() {
    static const platform::PropertyTable table(
        &platform::Object::classProperties(),
        {platform::numberProperty<TweenPlugin, &TweenPlugin::changeFactor, &TweenPlugin::setChangeFactor>("changeFactor")});
    return table;
}

// Half is added away from zero and the conversion drops the fraction: 2.5 gives 3 and -2.5 gives
// -3.
double roundHalfAwayFromZero(double value) {
    return platform::toInt32(value > 0 ? value + 0.5 : value - 0.5);
}

bool TweenPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    addTween(target, propName, target->getProperty(propName).toNumber(), value, propName);
    return true;
}

void TweenPlugin::addTween(const Ref<platform::Object>& object, const std::string& name, double start, const Value& end,
                           const std::string& overwriteProp) {
    if (end.isNullish()) return;
    // A Number is an absolute end and anything else a relative change: from 10, the number 30
    // stores a change of 20, while the string "30" stores 30 and ends at 40.
    double change = end.isNumber() ? end.toNumber() - start : end.toNumber();
    if (change == 0) return;
    _tweens.push_back(platform::make<PropTween>(object, name, start, change,
                                                overwriteProp.empty() ? name : overwriteProp, false));
}

void TweenPlugin::updateTweens(double factor) {
    for (std::size_t i = _tweens.size(); i-- > 0;) {
        const PropTween& node = *_tweens[i];
        double value = node.start + node.change * factor;
        node.write(round ? roundHalfAwayFromZero(value) : value);
    }
}

void TweenPlugin::setChangeFactor(double factor) {
    updateTweens(factor);
    _changeFactor = factor;
}

void TweenPlugin::killProps(const PropertyLookup& lookup) {
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (std::size_t i = overwriteProps.size(); i-- > 0;)
        if (lookup.has(overwriteProps[i])) overwriteProps.erase(overwriteProps.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::size_t i = _tweens.size(); i-- > 0;)
        if (lookup.has(_tweens[i]->name)) _tweens.erase(_tweens.begin() + static_cast<std::ptrdiff_t>(i));
}

const std::function<void()>* TweenPlugin::hook(const std::string& type) const {
    const std::function<void()>* h = nullptr;
    if (type == "onInitAllProps") h = &onInitAllProps;
    else if (type == "onComplete") h = &onComplete;
    else if (type == "onEnable") h = &onEnable;
    else if (type == "onDisable") h = &onDisable;
    return h && *h ? h : nullptr;
}

bool TweenPlugin::onTweenEvent(const std::string& type, Tween& tween) {
    if (type == "onInitAllProps") {
        // The vector holds references to the nodes, so relinking them below cannot free one.
        std::vector<Ref<PropTween>> nodes;
        for (Ref<PropTween> node = tween.cachedPT1; node; node = node->nextNode) nodes.push_back(node);
        // Equal priorities keep their order: 0, 5, 0 becomes 5 and then the two zeros as they
        // stood.
        std::stable_sort(nodes.begin(), nodes.end(),
                         [](const Ref<PropTween>& a, const Ref<PropTween>& b) { return a->priority > b->priority; });
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            nodes[i]->nextNode = i + 1 < nodes.size() ? nodes[i + 1] : nullptr;
            nodes[i]->prevNode = i > 0 ? nodes[i - 1].get() : nullptr;
        }
        tween.cachedPT1 = nodes.empty() ? nullptr : nodes.front();
    }
    bool changed = false;
    for (Ref<PropTween> node = tween.cachedPT1; node; node = node->nextNode) {
        if (!node->isPlugin) continue;
        Ref<TweenPlugin> plugin(static_cast<TweenPlugin*>(node->target.get()));
        if (const std::function<void()>* h = plugin->hook(type)) {
            bool reports = plugin->activeDisable;
            // The copy lets a hook replace or clear itself while it runs.
            std::function<void()> call = *h;
            call();
            if (reports) changed = true;
        }
    }
    return changed;
}

bool TweenPlugin::activate(std::initializer_list<PluginFactory> list) {
    Tween::onPluginEvent = &TweenPlugin::onTweenEvent;
    std::vector<PluginFactory> classes(list);
    // Going from last to first lets the earliest entry win when two classes share a propName.
    for (std::size_t i = classes.size(); i-- > 0;) {
        if (!classes[i]) continue;
        Ref<TweenPlugin> instance = classes[i]();
        Tween::plugins[instance->propName] = classes[i];
    }
    return true;
}

}  // namespace tween::plugins
