#pragma once
// The one entry to randomness. Draws come from a shared, seedable stream; a fixed seed followed by a fixed
// series of draws repeats the same values on every run and platform.
//
// Generator: xorshift128 (Marsaglia, shifts 11/19/8) over four 32-bit words. InitState(seed) sets
// x = seed, y = x * 1812433253 + 1, z = y * 1812433253 + 1, w = z * 1812433253 + 1 (32-bit wrap-around).
// An integer range [begin, end) maps a draw by 64-bit multiply-shift with rejection (no modulo bias); a float
// range takes the draw's top 24 bits as t in [0, 1] (both ends reachable) and returns lerp(begin, end, t).
//
// CreateRandomOrder draws from a second generator of its own, seeded once from the system at first use and
// never touched by InitState.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

class Randomizer {
public:
    static void InitState(int seed);
    // Seeds from the current local time in milliseconds since 0001-01-01, cut to its low 32 bits.
    static void InitState();

    // From `begin` up to but excluding `end`; `begin` when both are equal. A reversed range gives a value in
    // (end, begin].
    static int GetRandValue(int begin, int end);
    // From `begin` to `end`, both included.
    static float GetRandValue(float begin, float end);
    static int GetRandOneMinusOne();
    static bool GetRandBool();

    // One of `values` (an enumeration's values; taken in ascending order of their numbers) at index
    // GetRandValue(0, count). The default value when there are none.
    template <typename E, typename Values>
    static E GetRandEnum(const Values& values) {
        std::vector<E> sorted(std::begin(values), std::end(values));
        if (sorted.empty()) return E{};
        std::stable_sort(sorted.begin(), sorted.end(), [](E a, E b) {
            return static_cast<std::underlying_type_t<E>>(a) < static_cast<std::underlying_type_t<E>>(b);
        });
        return sorted[static_cast<std::size_t>(GetRandValue(0, static_cast<int>(sorted.size())))];
    }
    template <typename E>
    static E GetRandEnum(std::initializer_list<E> values) {
        return GetRandEnum<E, std::initializer_list<E>>(values);
    }

    // The element at GetRandValue(0, count); the default value (no draw) when the list is empty.
    template <typename List>
    static auto GetRandomElement(const List& list) {
        using T = std::remove_cvref_t<decltype(*std::begin(list))>;
        const auto n = std::size(list);
        if (n == 0) return T{};
        return T(*(std::begin(list) + GetRandValue(0, static_cast<int>(n))));
    }

    // For every position i in turn, exchange with j = GetRandValue(0, n): exactly n integer draws.
    template <std::ranges::random_access_range R>
    static void RandomizeArray(R&& array) {
        const int n = SizeOf(array);
        auto first = std::ranges::begin(array);
        for (int i = 0; i < n; ++i) std::iter_swap(first + i, first + GetRandValue(0, n));
    }
    template <std::ranges::random_access_range R>
    static void RandomizeList(R&& list) {
        RandomizeArray(list);
    }
    // Shuffles positions startIndex up to but excluding endIndex with partners from that range. An empty or
    // reversed range changes nothing and draws nothing; a range reaching outside the list throws
    // std::out_of_range before anything moves.
    template <std::ranges::random_access_range R>
    static void RandomizeList(R&& list, int startIndex, int endIndex) {
        if (endIndex <= startIndex) return;
        if (startIndex < 0 || endIndex > SizeOf(list)) throw std::out_of_range("RandomizeList: range outside the list");
        auto first = std::ranges::begin(list);
        for (int i = startIndex; i < endIndex; ++i)
            std::iter_swap(first + i, first + GetRandValue(startIndex, endIndex));
    }

    // Seeds CreateRandomOrder's own generator, which the game itself never seeds: for tests and tools that
    // must repeat a whole deal.
    static void InitOrderState(int seed);
    // |end - begin| numbers: begin .. end - 1 in a random order when begin < end, otherwise all 0.
    static std::vector<int> CreateRandomOrder(int begin, int end);

    static void Swap(int& a, int& b) { std::swap(a, b); }
    template <typename T>
    static void Swap(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }

private:
    template <typename R>
    static int SizeOf(const R& r) {
        const auto n = std::ranges::size(r);
        if (n > static_cast<decltype(n)>(INT32_MAX)) throw std::length_error("Randomizer: more than 2^31 - 1 elements");
        return static_cast<int>(n);
    }
};
