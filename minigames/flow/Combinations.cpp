/*
 * Moves through number sets by raising the rightmost element that still has room and packing the
 * rest right behind it; AllCombinations does this for k = 1 up to n.
 */
#include "Combinations.h"

#include <numeric>

namespace Algorithm::Combinations {

void Combinations::Reset() {
    a.resize(static_cast<std::size_t>(k < 0 ? 0 : k));
    std::iota(a.begin(), a.end(), 1);
}

bool Combinations::Next() {
    for (int i = k - 1; i >= 0; --i) {
        // With n = 4 and k = 2, {1, 4} is followed by {2, 3}.
        if (a[i] < n - k + i + 1) {
            ++a[i];
            for (int j = i + 1; j < k; ++j) a[j] = a[j - 1] + 1;
            return true;
        }
    }
    return false;
}

void AllCombinations::Init(int count) {
    n = count;
    Reset();
}

void AllCombinations::Reset() {
    k = 1;
    Combinations::Reset();
}

bool AllCombinations::Next() {
    if (n < 1) return false;
    if (Combinations::Next()) return true;
    if (k >= n) return false;
    ++k;
    Combinations::Reset();
    return true;
}

}  // namespace Algorithm::Combinations
