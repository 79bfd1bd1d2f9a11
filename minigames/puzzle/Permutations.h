#pragma once
// Walks the permutations of 1..n in lexicographic order.
#include <vector>

namespace Algorithm::Permutation {

class Permutations {
public:
    explicit Permutations(int n);
    // The current permutation; 1..n after construction and Reset.
    const std::vector<int>& List() const { return list_; }
    void Reset();
    // Advances to the next permutation; false, leaving the list as it is, at the last one (n .. 1).
    bool Next();

private:
    std::vector<int> list_;
};

}  // namespace Algorithm::Permutation
