/*
 * Turns a list of 1..n in place into the next larger arrangement.
 */
#include "Permutations.h"

#include <algorithm>
#include <numeric>

namespace Algorithm::Permutation {

Permutations::Permutations(int n) : list_(static_cast<std::size_t>(std::max(0, n))) { Reset(); }

void Permutations::Reset() { std::iota(list_.begin(), list_.end(), 1); }

bool Permutations::Next() {
    const int n = static_cast<int>(list_.size());
    int k = n - 2;
    while (k >= 0 && list_[k] >= list_[k + 1]) --k;
    if (k < 0) return false;
    int j = n - 1;
    while (list_[k] >= list_[j]) --j;
    std::swap(list_[k], list_[j]);
    // The tail is still descending, so reversing it gives its smallest order: 1 3 2 swaps to 2 3
    // 1, then becomes 2 1 3.
    std::reverse(list_.begin() + k + 1, list_.end());
    return true;
}

}  // namespace Algorithm::Permutation
