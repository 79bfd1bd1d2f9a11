#pragma once
// The walkers' own draws. Townsfolk walk on every frame the town runs, and how many frames it runs before a
// play depends on loading; drawing from the game's shared stream would make a seeded play depend on that.
// Seeded with a fixed value, so the same frames draw the same walks (the screens gallery relies on it).
#include <cstdint>
#include <random>

class WalkerRandom {
public:
    static void InitState(std::uint32_t seed) { Stream().seed(seed); }
    // From `begin` up to but excluding `end`; `begin` when the range is empty.
    static int GetRandValue(int begin, int end) {
        if (end <= begin) return begin;
        return std::uniform_int_distribution<int>(begin, end - 1)(Stream());
    }
    // An element drawn from the list; the default value (no draw) when the list is empty.
    template <class List>
    static auto GetRandomElement(const List& list) {
        using T = std::decay_t<decltype(*std::begin(list))>;
        const auto n = static_cast<int>(std::size(list));
        if (n == 0) return T{};
        return T(*(std::begin(list) + GetRandValue(0, n)));
    }

private:
    static std::mt19937& Stream() {
        static std::mt19937 stream(20261229u);
        return stream;
    }
};
