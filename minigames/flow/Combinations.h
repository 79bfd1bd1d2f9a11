#pragma once
// The k-combinations of 1..n in lexicographic order, and all non-empty subsets of 1..n, smaller sizes first.
#include <vector>

namespace Algorithm::Combinations {

class Combinations {
public:
    Combinations(int n, int k) : n(n), k(k) { Reset(); }
    void Reset();
    // The next combination; false, with the list unchanged, after the last one.
    bool Next();
    const std::vector<int>& List() const { return a; }

protected:
    Combinations() = default;
    int n = 0, k = 0;
    std::vector<int> a;
};

class AllCombinations : public Combinations {
public:
    explicit AllCombinations(int n) { Init(n); }
    void Init(int count);
    void Reset();
    bool Next();
};

}  // namespace Algorithm::Combinations
