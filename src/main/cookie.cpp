/*
 * Keeps a store's values in one map inside a local shared object, and looks that map up again on
 * each call instead of caching it. Writes go through putNoFlush, which creates the map when it is
 * missing; put and remove then flush, while clear acts on the whole shared object.
 */
#include "main/cookie.h"

#include "platform/core/trace.h"

namespace main {

namespace {
constexpr const char* kValuesProperty = "cookie";
}

// The header declares _name before _so, so _name is already built when getLocal reads it; swapping
// the two members would break this.
Cookie::Cookie(std::string name) : _name(std::move(name)), _so(platform::SharedObject::getLocal(_name, "/", false)) {}

void Cookie::clear() { _so->clear(); }

platform::Ref<platform::PlainObject> Cookie::values() const {
    platform::Value stored = _so->data().get(kValuesProperty);
    return stored.asPlainObject();
}

void Cookie::putNoFlush(const std::string& key, const platform::Value& value) {
    platform::Ref<platform::PlainObject> map = values();
    if (!map) {
        platform::Value stored = _so->data().get(kValuesProperty);
        // A saved file whose map is not a map (edited or damaged by hand) cannot hold keys;
        // start a fresh map rather than failing every write of this store.
        if (!stored.isNullish())
            platform::trace("COOKIE", "store \"" + _name + "\": \"cookie\" is not a map (" + stored.typeOf() +
                                          "); starting a new one");
        map = platform::make<platform::PlainObject>();
        // Attach the new map to the data, or later values() calls would not find it.
        _so->data().set(kValuesProperty, platform::Value(map));
    }
    map->set(entryName(key), value);
}

void Cookie::put(const std::string& key, const platform::Value& value) {
    putNoFlush(key, value);
    flushData();
}

void Cookie::flushData() { _so->flush(0); }

void Cookie::remove(const std::string& key) {
    // Past this check values() cannot be null, because isKeyExist is false without a map.
    if (!isKeyExist(key)) return;
    values()->erase(entryName(key));
    flushData();
}

platform::Value Cookie::get(const std::string& key) const {
    if (!isKeyExist(key)) return platform::Value::null();
    return values()->get(entryName(key));
}

bool Cookie::isKeyExist(const std::string& key) const {
    platform::Ref<platform::PlainObject> map = values();
    return map && !map->get(entryName(key)).isNullish();
}

std::uint32_t Cookie::getSize() const { return _so->size(); }

}  // namespace main
