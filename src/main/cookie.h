#pragma once
// Cookie: a small named key-value store that survives restarts. Each store is the local shared
// object of its name; every Cookie opened under one name works on the same live data.
//
// Layout (read by later runs, so fixed): the values live in the data property "cookie", a map
// whose entry for key K is named "key_" + K. The property appears with the first write.

#include <cstdint>
#include <string>

#include "platform/core/value.h"
#include "platform/saves/shared_object.h"

namespace main {

class Cookie {
public:
    explicit Cookie(std::string name = "tempCookie");

    const std::string& getName() const { return _name; }
    // Deletes every value of the store and its stored copy.
    void clear();
    // Stores the value and writes the store at once.
    void put(const std::string& key, const platform::Value& value);
    // Stores the value in memory only; a later flush of the same store writes it.
    void putNoFlush(const std::string& key, const platform::Value& value);
    void flushData();
    // Deletes the key and writes the store; a missing key changes nothing and writes nothing.
    void remove(const std::string& key);
    // The value, or null when the key is absent (a stored null or undefined reads as absent).
    platform::Value get(const std::string& key) const;
    bool isKeyExist(const std::string& key) const;
    // The store holds anything at all.
    bool isExist() const { return getSize() != 0; }
    // Size in bytes of the stored object.
    std::uint32_t getSize() const;

    static std::string entryName(const std::string& key) { return "key_" + key; }

private:
    // The map of values, or null before the first write.
    platform::Ref<platform::PlainObject> values() const;

    std::string _name;
    platform::Ref<platform::SharedObject> _so;
};

}  // namespace main
