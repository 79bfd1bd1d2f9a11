#pragma once
// Static helpers used by every feature. This header holds the value, text, date and collection members;
// the scene-object, colour, geometry and camera members join the class in their own section below and are
// defined in their own source file.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ValueTraits.h"

class IModelLink;

class Extensions {
public:
    enum class Quadrans { FIRST = 0, SECOND = 1, THIRD = 2, FOURTH = 3 };

    // ---- Parsing: never fails, whatever does not parse gives 0 or false. Null texts count as empty. ----

    // Decimal 32-bit integer; surrounding white space and one leading sign allowed.
    static int TryGetInt(std::string_view str);
    static int TryGetInt(const char* str) { return str ? TryGetInt(std::string_view(str)) : 0; }
    // Number with "." as decimal and "," as group separator, exponent allowed; values beyond the float range,
    // infinities and not-a-number give 0.
    static float TryGetFloat(std::string_view str);
    static float TryGetFloat(const char* str) { return str ? TryGetFloat(std::string_view(str)) : 0.f; }
    // True only for the word true in any letter case, surrounding white space allowed.
    static bool TryGetBool(std::string_view str);
    static bool TryGetBool(const char* str) { return str && TryGetBool(std::string_view(str)); }

    // ---- Identifiers and names ----

    static std::string TryGetLocalizationIDForText(std::string_view name);
    static std::string TryGetLocalizationIDForSprite(std::string_view name);
    // Trailing decimal digits (any script's digits, as the text's characters) are cut off / returned.
    static std::string RemoveNumeralAtTheEndOfString(std::string_view name);
    static std::string GetNumeralAtTheEndOfString(std::string_view name);
    static std::string CapitalizeName(std::string_view name);

    // ---- Dates (milliseconds since 0001-01-01) and numbers ----

    // The calendar day of `date` at the given time of day. Throws std::out_of_range for a part outside its
    // range or a date outside years 1 to 9999.
    static std::int64_t SetTime(std::int64_t date, int hour, int minute = 0, int second = 0, int millisecond = 0);
    // Divides every element by the sum of all of them (taken once, before the first division).
    static void Normalize(std::vector<float>& list);

    // ---- Collections ----

    // Deep copy: each element's Clone(), cast to the element type (null when the clone is of another type).
    // A null element stays null.
    template <typename List>
    static List CloneList(const List& source) {
        List out;
        for (const auto& e : source) out.push_back(CloneAs<typename List::value_type>(e));
        return out;
    }

    // Same keys, values replaced by their Clone() cast to the value type.
    template <typename Map>
    static Map CloneDictionary(const Map& source) {
        Map out;
        for (const auto& [k, v] : source) out.emplace(k, CloneAs<typename Map::mapped_type>(v));
        return out;
    }

    template <typename Map>
        requires(!std::is_pointer_v<Map>)
    static bool DictionaryEqual(const Map& first, const Map& second) {
        if (&first == &second) return true;
        if (first.size() != second.size()) return false;
        for (const auto& [k, v] : first) {
            auto it = second.find(k);
            if (it == second.end() || !ValueTraits::Equal(v, it->second)) return false;
        }
        return true;
    }
    template <typename Map>
    static bool DictionaryEqual(const Map* first, const Map* second) {
        if (first == second) return true;
        return first && second && DictionaryEqual(*first, *second);
    }

    // Same count and no element of `first` missing from `second`; order and repetitions are not compared.
    template <typename List>
        requires(!std::is_pointer_v<List>)
    static bool ListEqual(const List& first, const List& second) {
        if (&first == &second) return true;
        if (std::size(first) != std::size(second)) return false;
        for (const auto& a : first) {
            bool found = false;
            for (const auto& b : second)
                if (ValueTraits::Equal(a, b)) {
                    found = true;
                    break;
                }
            if (!found) return false;
        }
        return true;
    }
    template <typename List>
    static bool ListEqual(const List* first, const List* second) {
        if (first == second) return true;
        return first && second && ListEqual(*first, *second);
    }

    template <typename List>
        requires(!std::is_pointer_v<List>)
    static bool ListEqualWithOrder(const List& first, const List& second) {
        if (&first == &second) return true;
        if (std::size(first) != std::size(second)) return false;
        auto b = std::begin(second);
        for (const auto& a : first)
            if (!ValueTraits::Equal(a, *b++)) return false;
        return true;
    }
    template <typename List>
    static bool ListEqualWithOrder(const List* first, const List* second) {
        if (first == second) return true;
        return first && second && ListEqualWithOrder(*first, *second);
    }

    // Swaps when both indices are inside the list; otherwise leaves it as it is.
    template <typename List>
    static List& SwapElement(List& list, int i1, int i2) {
        const auto n = static_cast<long long>(std::size(list));
        if (i1 >= 0 && i2 >= 0 && i1 < n && i2 < n) std::iter_swap(std::begin(list) + i1, std::begin(list) + i2);
        return list;
    }

    // Elements must be (pointers to) types derived from IModelLink.
    template <typename Seq>
    static std::vector<std::shared_ptr<IModelLink>> ToModelLinksList(const Seq& source) {
        std::vector<std::shared_ptr<IModelLink>> out;
        for (const auto& e : source) out.push_back(e);
        return out;
    }

    // Throws std::out_of_range for an empty sequence.
    template <std::ranges::input_range Seq>
    static std::ranges::range_value_t<Seq> _First(const Seq& t) {
        auto it = std::ranges::begin(t);
        if (it == std::ranges::end(t)) throw std::out_of_range("_First: the sequence is empty");
        return *it;
    }
    template <std::ranges::input_range Seq>
    static std::ranges::range_value_t<Seq> _FirstOrDefault(const Seq& t) {
        auto it = std::ranges::begin(t);
        return it == std::ranges::end(t) ? std::ranges::range_value_t<Seq>{} : *it;
    }
    // Throws std::out_of_range for an empty sequence.
    template <std::ranges::forward_range Seq>
    static std::ranges::range_value_t<Seq> _Last(const Seq& t) {
        auto last = LastIterator(t);
        if (last == std::ranges::end(t)) throw std::out_of_range("_Last: the sequence is empty");
        return *last;
    }
    template <std::ranges::forward_range Seq>
    static std::ranges::range_value_t<Seq> _LastOrDefault(const Seq& t) {
        auto last = LastIterator(t);
        return last == std::ranges::end(t) ? std::ranges::range_value_t<Seq>{} : *last;
    }

    // ---- Scene objects, colours, geometry and cameras ----

private:
    template <typename Target, typename Source>
    static Target CloneAs(const Source& e) {
        if constexpr (ValueTraits::IsPointerLike<Source>) {
            if (ValueTraits::IsNull(e)) return Target{};
            auto c = e->Clone();
            using C = decltype(c);
            if constexpr (std::is_convertible_v<C, Target>)
                return c;
            else
                return std::dynamic_pointer_cast<typename Target::element_type>(c);
        } else {
            return e.Clone();
        }
    }

    template <typename Seq>
    static auto LastIterator(const Seq& t) {
        auto it = std::ranges::begin(t);
        auto end = std::ranges::end(t);
        if constexpr (std::ranges::bidirectional_range<Seq> && std::ranges::common_range<Seq>) {
            return it == end ? it : std::ranges::prev(end);
        } else {
            auto last = it;
            for (; it != end; ++it) last = it;
            return last;
        }
    }
};
