/*
 * Copies containers into new vectors or joins their items into one string, leaving the source
 * untouched. The dictionary functions walk the map once and keep its iteration order, and the List
 * variants simply forward to the Array ones. Null checks and item texts come from ValueTraits, so
 * an item type must be supported there to be joined.
 */
#pragma once
// Conversions between arrays, lists and dictionaries, and a plain joined text of a container.
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/ValueTraits.h"

class GenericTooer {
public:
    // Every item's text followed by `delimeter`, also after the last. Throws std::invalid_argument on a null item.
    template <typename Container>
    static std::string ArrayToString(const Container& array, std::string_view delimeter) {
        std::string out;
        using Value = std::ranges::range_value_t<Container>;
        for (const Value& item : array) {
            // Checked before the item's text is requested; the throw also discards the text
            // gathered so far, so callers get no partial result.
            if (ValueTraits::IsNull(item)) throw std::invalid_argument("ArrayToString: null item");
            out += ValueTraits::Text(item);
            out += delimeter;
        }
        return out;
    }

    template <typename Container>
    static auto ArrayToList(const Container& array) {
        using T = std::remove_cvref_t<decltype(*std::begin(array))>;
        return std::vector<T>(std::begin(array), std::end(array));
    }

    template <typename Map>
    static std::vector<typename Map::key_type> DictionaryKeysToArray(const Map& dict) {
        std::vector<typename Map::key_type> out;
        out.reserve(dict.size());
        // Keys follow the map's iteration order, as the values do in DictionaryValueToArray, so
        // equal indexes belong together as long as the map is not changed between the two calls.
        for (const auto& entry : dict) out.push_back(entry.first);
        return out;
    }
    template <typename Map>
    static std::vector<typename Map::key_type> DictionaryKeysToList(const Map& dict) {
        return DictionaryKeysToArray(dict);
    }

    template <typename Map>
    static std::vector<typename Map::mapped_type> DictionaryValueToArray(const Map& dict) {
        std::vector<typename Map::mapped_type> out;
        out.reserve(dict.size());
        for (const auto& entry : dict) out.push_back(entry.second);
        return out;
    }
    template <typename Map>
    static std::vector<typename Map::mapped_type> DictionaryValueToList(const Map& dict) {
        return DictionaryValueToArray(dict);
    }
};
