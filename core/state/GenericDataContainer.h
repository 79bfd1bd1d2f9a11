#pragma once
// A dictionary of named records, saved as its member "data". Values declared as engine::serial::Any carry
// their type tags in the saved form.
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/serial/Serial.h"

template <class T>
class GenericDataContainer {
public:
    using Map = engine::OrderedMap<std::string, T>;

    Map& Data() { return data; }
    const Map& Data() const { return data; }

    bool ContainsDataType(const std::string& typeName) const { return data.contains(typeName); }

    // The value under the key; an absent key is the caller's error (std::out_of_range).
    const T& Get(const std::string& typeName) const {
        if (const T* v = data.Find(typeName)) return *v;
        throw std::out_of_range("GenericDataContainer has no datum \"" + typeName + "\"");
    }
    // Adds the value, or replaces the one already there.
    void Set(const std::string& typeName, T value) { data.insert_or_assign(typeName, std::move(value)); }
    void Remove(const std::string& typeName) { data.erase(typeName); }

    static void Describe(engine::Schema<GenericDataContainer>& s) { s.Field("data", &GenericDataContainer::data); }

    Map data;
};
