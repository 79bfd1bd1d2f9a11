/*
 * Lays out the whole order of balls before play and then reads it one by one. Build gathers the
 * cards' win lines, pads them to the size RoundSize gives and strings shuffled rounds together;
 * GetNumber walks that list in a circle. Check fills checkedNumbers, which Build leaves as it is,
 * and GetNumber passes over the entries found there.
 */
#include "BingoDraw.h"

#include <algorithm>
#include <cmath>

#include "core/text/Randomizer.h"

namespace MiniGames::Bingo {

int BingoDraw::RoundSize(float winTime, float speedMultipler, int cardsCount, float ballInterval) {
    if (ballInterval <= 0) return MaxNumber;
    // Ten cards, 60 s, speed 1 and a ball every 2 s give 300, cut to 75; one card gives 30.
    // Capping before the cast keeps the value within int.
    const double raw = static_cast<double>(winTime) * speedMultipler * cardsCount / ballInterval;
    if (!(raw > 0)) return 0;
    return static_cast<int>(std::min(raw, static_cast<double>(MaxNumber)));
}

void BingoDraw::Build(const std::vector<std::vector<int>>& cardWinLines, float winTime, float speedMultipler,
                      int cardsCount, float ballInterval, std::optional<int> tutorialNumber) {
    numbers.clear();
    numberIndex = 0;
    winNumbers.clear();
    for (const auto& line : cardWinLines) winNumbers.insert(line.begin(), line.end());

    std::vector<int> others;
    for (int n = 1; n <= MaxNumber; ++n)
        if (!winNumbers.count(n)) others.push_back(n);
    Randomizer::RandomizeList(others);

    const int wins = static_cast<int>(winNumbers.size());
    const int otherCount = static_cast<int>(others.size());
    // With 12 win numbers a round size of 30 leaves 18 extras; with 40 win numbers it leaves none
    // and the round is 40 long.
    const int extra = std::clamp(RoundSize(winTime, speedMultipler, cardsCount, ballInterval) - wins, 0, otherCount);
    const int roundLength = wins + extra;
    const auto pick = [&] { return others[static_cast<std::size_t>(Randomizer::GetRandValue(0, otherCount))]; };

    numbers.reserve(static_cast<std::size_t>(roundLength) * Rounds);
    for (int k = 0; k < Rounds; ++k) {
        const int start = k * roundLength;
        numbers.insert(numbers.end(), winNumbers.begin(), winNumbers.end());
        for (int e = 0; e < extra; ++e) numbers.push_back(pick());
        Randomizer::RandomizeList(numbers, start, start + roundLength);
        if (otherCount < NoRepeatWindow) continue;
        // With seven or more others a free value always exists, so each position settles.
        const int size = static_cast<int>(numbers.size());
        for (int p = start; p < size; ++p) {
            // Looks back over up to six entries, across the seam into the previous round.
            for (int q = std::max(0, p - (NoRepeatWindow - 1)); q < p; ++q) {
                if (numbers[static_cast<std::size_t>(q)] != numbers[static_cast<std::size_t>(p)]) continue;
                numbers[static_cast<std::size_t>(p)] = pick();
                q = std::max(0, p - (NoRepeatWindow - 1)) - 1;  // check the new entry from the window's start
            }
        }
    }

    if (tutorialNumber) {
        // An erase moves the next entry into p, so p advances only past a kept one. This waits
        // until the rounds are built, because their start offsets need equal lengths.
        for (std::size_t p = 1; p <= 5 && p < numbers.size();) {
            if (numbers[p] == *tutorialNumber)
                numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(p));
            else
                ++p;
        }
    }
}

int BingoDraw::GetNumber() {
    int result = 1;
    const int n = static_cast<int>(numbers.size());
    if (numberIndex >= n || numberIndex < 0) numberIndex = 0;
    for (int i = 0; i < n; ++i) {
        result = numbers[static_cast<std::size_t>(numberIndex)];
        // With 4 marked, the list 4, 9, 12 read from 0 skips 4, returns 9 and leaves the index at
        // 2.
        numberIndex = (numberIndex + 1) % n;
        if (!checkedNumbers.count(result)) break;
    }
    activeNumbers.insert(result);
    return result;
}

}  // namespace MiniGames::Bingo
