#pragma once
// Texts in the order readers of a language expect (ICU's collation rules for a locale code such as "en",
// "zh" or "pt-pt"), not by character codes: "apple" before "Banana", and Chinese by its reading. An empty
// or unknown code orders by ICU's root rules. Collators are made once per code and shared; comparing is
// safe from any thread.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collation {
public:
    // Below 0, 0 or above 0 as `a` sorts before, with or after `b` (UTF-8 texts).
    static int Compare(std::string_view a, std::string_view b, std::string_view locale);
    static int Compare(std::string_view a, std::string_view b) { return Compare(a, b, CurrentLocale()); }
    // Stable: texts that collate equal keep their order.
    static void Sort(std::vector<std::string>& texts, std::string_view locale);
    template <typename T, typename Key>
    static void SortBy(std::vector<T>& items, Key key, std::string_view locale) {
        std::stable_sort(items.begin(), items.end(),
                         [&](const T& a, const T& b) { return Compare(key(a), key(b), locale) < 0; });
    }

    // The locale code of the texts shown; the localisation sets it whenever it switches ("en" until then).
    static std::string CurrentLocale();
    static void SetCurrentLocale(std::string_view locale);
};

}  // namespace engine
