#pragma once
#include <type_traits>

#include "core/state/ValueTraits.h"

class ListHelper {
public:
    // True when some element of `list2` is in `list1` (default equality).
    template <typename List>
        requires(!std::is_pointer_v<List>)
    static bool IsIntersect(const List& list1, const List& list2) {
        for (const auto& b : list2)
            for (const auto& a : list1)
                if (ValueTraits::Equal(a, b)) return true;
        return false;
    }
    // False when either list is null.
    template <typename List>
    static bool IsIntersect(const List* list1, const List* list2) {
        return list1 && list2 && IsIntersect(*list1, *list2);
    }
};
