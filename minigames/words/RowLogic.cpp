/*
 * Works out what a row shows and how its tiles move from the word and a list of slots alone,
 * keeping no state between calls. Arrangement turns slots into text, and the search for wrong
 * slots, the pair to exchange and the shuffle build on it. Shuffle alters the list only by
 * exchanges, so a permutation stays one.
 */
#include "RowLogic.h"

#include <algorithm>

#include "WordList.h"
#include "core/text/Randomizer.h"

namespace MiniGames::Word::RowLogic {

std::u16string Arrangement(const std::u16string& word, const std::vector<int>& slots) {
    std::u16string out(word.size(), u' ');
    const std::size_t n = std::min(slots.size(), word.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(slots[i]);
        if (s < out.size()) out[s] = word[i];  // a negative slot wraps and is skipped too
    }
    return out;
}

std::vector<int> WrongSlots(const std::u16string& word, const std::vector<int>& slots) {
    const auto shown = Arrangement(word, slots);
    std::vector<int> out;
    for (std::size_t s = 0; s < word.size(); ++s)
        if (shown[s] != word[s]) out.push_back(static_cast<int>(s));
    return out;
}

// With CAT and slots {1, 2, 0} the row shows TCA; slot 0 needs C, which stands in slot 1, so the
// answer is (0, 1). Exchanging the two puts slot a right, though b may stay wrong.
std::optional<std::pair<int, int>> FindPair(const std::u16string& word, const std::vector<int>& slots) {
    const auto shown = Arrangement(word, slots);
    const auto wrong = WrongSlots(word, slots);
    for (int a : wrong)
        for (int b : wrong)
            if (a != b && word[static_cast<std::size_t>(a)] == shown[static_cast<std::size_t>(b)])
                return std::make_pair(a, b);
    return std::nullopt;
}

int TileAt(const std::vector<int>& slots, int slot) {
    const auto it = std::find(slots.begin(), slots.end(), slot);
    return it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
}

bool Solved(const std::u16string& word, const std::u16string& arrangement, const WordList& dictionary) {
    return arrangement == word || dictionary.Contains(arrangement);
}

void Shuffle(const std::u16string& word, std::vector<int>& slots) {
    const int n = static_cast<int>(slots.size());
    // The loop below can end only if the word has two distinct letters.
    if (n < 2 || !WordList::Shufflable(word)) return;
    auto exchange = [&] {
        const int a = Randomizer::GetRandValue(0, n), b = Randomizer::GetRandValue(0, n);
        std::swap(slots[static_cast<std::size_t>(a)], slots[static_cast<std::size_t>(b)]);
    };
    for (int i = 0; i < n; ++i) exchange();
    while (Arrangement(word, slots) == word) exchange();
}

// In slots {0, 1, 2, 3} a drag from 3 to 1 gives step 1 and the pairs (1, 2) and (2, 3); the
// dragged tile is left out.
std::vector<std::pair<int, int>> DragShift(const std::vector<int>& slots, int from, int to) {
    std::vector<std::pair<int, int>> out;
    if (from == to) return out;
    const int lo = std::min(from, to), hi = std::max(from, to), step = from > to ? 1 : -1;
    for (std::size_t t = 0; t < slots.size(); ++t) {
        const int s = slots[t];
        if (s >= lo && s <= hi && s != from) out.emplace_back(static_cast<int>(t), s + step);
    }
    return out;
}

}  // namespace MiniGames::Word::RowLogic
