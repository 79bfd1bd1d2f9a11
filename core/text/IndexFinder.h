#pragma once
// Searches in lists and arrays, and log texts of containers.
#include <exception>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/state/ValueTraits.h"

class IndexFinder {
public:
    // Index of the first element equal to `val`, or -1. Values compare by ==; for references null elements
    // are skipped and a null `val` matches nothing.
    template <typename Container, typename V>
    static int FindIndex(const Container& list, const V& val) {
        int i = 0;
        for (const auto& e : list) {
            if (Matches(e, val)) return i;
            ++i;
        }
        return -1;
    }

    template <typename Container, typename V>
    static int FindLastIndex(const Container& container, const V& val) {
        int i = static_cast<int>(std::size(container)) - 1;
        for (auto it = std::rbegin(container); it != std::rend(container); ++it, --i)
            if (Matches(*it, val)) return i;
        return -1;
    }

    template <typename Container, typename V>
    static bool Contains(const Container& container, const V& val) {
        return FindIndex(container, val) != -1;
    }

    // Every item's text ("null" for a null item) followed by `delimeter`; dictionaries give key "|" value and
    // leave out entries with a null value. An item whose text form throws is left out.
    template <typename Container>
    static std::string Log(const Container& container, std::string_view delimeter = " ") {
        std::string out;
        using Value = std::ranges::range_value_t<Container>;
        for (const Value& item : container) {  // a proxy element (vector<bool>) reads as its value
            try {
                if constexpr (requires { typename Container::mapped_type; }) {
                    const auto& [key, value] = item;
                    if (ValueTraits::IsNull(key) || ValueTraits::IsNull(value)) continue;
                    std::string line = ValueTraits::Text(key);
                    line += '|';
                    line += ValueTraits::Text(value);
                    out += line;
                } else {
                    out += ValueTraits::Text(item);
                }
                out += delimeter;
            } catch (const std::exception&) {
                // This item's text is left out; the rest still goes in.
            }
        }
        return out;
    }

private:
    template <typename E, typename V>
    static bool Matches(const E& e, const V& val) {
        if constexpr (ValueTraits::IsPointerLike<E>) {
            if (ValueTraits::IsNull(e) || ValueTraits::IsNull(val)) return false;
            if constexpr (std::is_same_v<E, V>) {
                return ValueTraits::Equal(e, val);
            } else {
                static_assert(std::is_convertible_v<const V&, E>, "FindIndex: value of an unrelated type");
                return ValueTraits::Equal(e, static_cast<E>(val));
            }
        } else {
            return e == val;
        }
    }
};
