#pragma once
// The bingo draw: one long list in which every number of one chosen line of every card comes up once per
// round among other numbers, read cyclically past the numbers already marked. Drawn numbers stay markable.
#include <optional>
#include <set>
#include <vector>

namespace MiniGames::Bingo {

class BingoDraw {
public:
    static constexpr int MaxNumber = 75;
    static constexpr int Rounds = 10;
    // The no-repeat pass runs only with at least this many other numbers to pick from.
    static constexpr int NoRepeatWindow = 7;

    std::vector<int> numbers;      // the draw order
    std::set<int> winNumbers;      // the chosen line of every card
    std::set<int> activeNumbers;   // every number shown so far
    std::set<int> checkedNumbers;  // every number marked on any card
    int numberIndex = 0;           // the next position to read

    // Entries of one round: winTime x speed x cards / ball interval, at most 75, never fewer than the win numbers.
    static int RoundSize(float winTime, float speedMultipler, int cardsCount, float ballInterval);

    // Builds the list from the cards' win lines (one line per card). `tutorialNumber`, when set, is kept out of
    // positions 1 to 5.
    void Build(const std::vector<std::vector<int>>& cardWinLines, float winTime, float speedMultipler, int cardsCount,
               float ballInterval, std::optional<int> tutorialNumber);

    // The next entry not yet marked, reading at most the whole list once; the last read when all are
    // marked, 1 for an empty list. The result becomes drawn.
    int GetNumber();
    void AddNumber(int n) { activeNumbers.insert(n); }
    bool IsActiveNumber(int n) const { return activeNumbers.count(n) > 0; }
    void Check(int n) { checkedNumbers.insert(n); }
};

}  // namespace MiniGames::Bingo
