#pragma once
// The arithmetic of one word row, apart from its tiles: tile i holds the hidden word's letter i and stands in
// slot slots[i]. The row's scene script (Word) and the host's player share it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MiniGames::Word {

class WordList;

namespace RowLogic {

// The arrangement shown: the character at slot s is the letter of the tile standing in slot s.
std::u16string Arrangement(const std::u16string& word, const std::vector<int>& slots);
// Ascending slots whose letter differs from the hidden word's.
std::vector<int> WrongSlots(const std::u16string& word, const std::vector<int>& slots);
// The first pair (a, b) of wrong slots, a != b, where the letter the word needs at a stands now at b;
// none when the arrangement spells the word.
std::optional<std::pair<int, int>> FindPair(const std::u16string& word, const std::vector<int>& slots);
// The tile (list position) standing in `slot`; -1 when none.
int TileAt(const std::vector<int>& slots, int slot);
// The hidden word itself or another word of the dictionary.
bool Solved(const std::u16string& word, const std::u16string& arrangement, const WordList& dictionary);
// Random exchanges of two tiles' slots, at least one per letter and then for as long as the word shows.
// A word of one distinct letter is left as it is (it can never be hidden).
void Shuffle(const std::u16string& word, std::vector<int>& slots);
// The slots of the tiles of a drag: the dragged tile goes from `from` to `to`, the tiles between move one
// slot towards `from`. Answers (tile, new slot) for each moved neighbour.
std::vector<std::pair<int, int>> DragShift(const std::vector<int>& slots, int from, int to);

}  // namespace RowLogic
}  // namespace MiniGames::Word
