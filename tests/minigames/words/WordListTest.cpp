#include <gtest/gtest.h>

#include <set>

#include "core/text/Randomizer.h"
#include "minigames/words/RowLogic.h"
#include "minigames/words/WordList.h"
#include "platform/base/Strings.h"

using MiniGames::Word::WordList;
namespace RowLogic = MiniGames::Word::RowLogic;

namespace {

std::vector<std::string> Utf8(const std::vector<std::u16string>& words) {
    std::vector<std::string> out;
    for (const auto& w : words) out.push_back(engine::str::Utf16ToUtf8(w));
    return out;
}

std::vector<int> Identity(std::size_t n) {
    std::vector<int> slots(n);
    for (std::size_t i = 0; i < n; ++i) slots[i] = static_cast<int>(i);
    return slots;
}

}  // namespace

TEST(WordsText, Utf16LengthAndOrdinalOrder) {
    EXPECT_EQ(engine::str::Utf16Length("art"), 3u);
    EXPECT_EQ(engine::str::Utf16Length("\xE4\xB9\xA6\xE5\x9F\x8E"), 2u);  // two CJK characters
    EXPECT_EQ(engine::str::Utf16Length("\xF0\x9F\x98\x80"), 2u);          // one surrogate pair
    // Code units, not code points: a surrogate (U+1F600) sorts before U+FFFD, and capitals before small letters.
    EXPECT_LT(engine::str::CompareOrdinal(u"\U0001F600", u"\uFFFD"), 0);
    EXPECT_LT(engine::str::CompareOrdinal(u"ART", u"art"), 0);
    EXPECT_EQ(engine::str::Utf16ToUtf8(engine::str::Utf8ToUtf16("a\xE4\xB9\xA6\xF0\x9F\x98\x80")),
              "a\xE4\xB9\xA6\xF0\x9F\x98\x80");
}

TEST(WordsList, SplitsFiltersAndSorts) {
    const WordList list("star\r\nART\n\nart\rrats\r\r\nto\nplanet\nzoo\naaa\nTIDE", 3, 4);
    EXPECT_EQ(Utf8(list.Words()), (std::vector<std::string>{"ART", "TIDE", "art", "rats", "star", "zoo"}));
    EXPECT_TRUE(list.Contains(u"ART"));
    EXPECT_TRUE(list.Contains(u"art"));
    EXPECT_FALSE(list.Contains(u"Art"));
    EXPECT_FALSE(list.Contains(u"aaa"));  // one distinct letter: never shuffled away from itself
    EXPECT_FALSE(list.Contains(u"to"));
    EXPECT_FALSE(list.Contains(u"planet"));
}

TEST(WordsList, BadUtf8LinesAreSkipped) {
    const WordList list("star\n\xC3\x28xx\nrats\n\xE4\xB9\xA6\xE5\x9F\x8E", 2, 4);
    EXPECT_EQ(Utf8(list.Words()), (std::vector<std::string>{"rats", "star", "\xE4\xB9\xA6\xE5\x9F\x8E"}));
}

TEST(WordsList, LanguageCodeNamesTheResourceOnlyWhenWellFormed) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"en", "words_en"},           {"zh", "words_zh"}, {"pt-BR", "words_pt-BR"}, {"fil", "words_fil"},
        {"../en", "words_en"},        {"EN", "words_en"}, {"", "words_en"},         {"en/../../x", "words_en"},
        {"zh-Hans", "words_zh-Hans"}, {"e", "words_en"}};
    for (const auto& [code, name] : cases) EXPECT_EQ(WordList::ResourceName(code), name) << code;
}

TEST(WordsList, DrawnWordsLeaveTheDictionaryAndDrawsStopWhenItRunsOut) {
    Randomizer::InitState(7);
    WordList list("star\nrats\ntide\nedit\ndiet", 3, 4);
    const auto drawn = list.Draw(3);
    ASSERT_EQ(drawn.size(), 3u);
    for (const auto& w : drawn) EXPECT_FALSE(list.Contains(w));
    EXPECT_EQ(list.Words().size(), 2u);
    EXPECT_EQ(list.Draw(5).size(), 2u);
    EXPECT_TRUE(list.Draw(1).empty());
}

TEST(WordsRow, FreshShuffleNeverShowsTheHiddenWord) {
    const std::vector<std::u16string> words{u"ab", u"aab", u"rats", u"noon", u"\u4E66\u57CE", u"level", u"abba"};
    for (int seed = 0; seed < 300; ++seed) {
        Randomizer::InitState(seed);
        for (const auto& w : words) {
            auto slots = Identity(w.size());
            RowLogic::Shuffle(w, slots);
            EXPECT_NE(RowLogic::Arrangement(w, slots), w) << "seed " << seed;
            EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), w.size());  // still a permutation
        }
    }
}

TEST(WordsRow, AnotherDictionaryWordSolvesButNotAnotherRowsHiddenWord) {
    Randomizer::InitState(1);
    WordList list("RATS\nSTAR\nARTS", 4, 4);
    // The play drew RATS and ARTS; STAR stays in the dictionary.
    ASSERT_TRUE(list.Contains(u"STAR"));
    list.Take(
        static_cast<std::size_t>(std::find(list.Words().begin(), list.Words().end(), u"RATS") - list.Words().begin()));
    list.Take(
        static_cast<std::size_t>(std::find(list.Words().begin(), list.Words().end(), u"ARTS") - list.Words().begin()));
    const std::u16string word = u"RATS";
    // R A T S -> S T A R: tile 0 (R) at slot 3, A at 2, T at 1, S at 0.
    EXPECT_EQ(RowLogic::Arrangement(word, {3, 2, 1, 0}), u"STAR");
    EXPECT_TRUE(RowLogic::Solved(word, u"STAR", list));
    EXPECT_TRUE(RowLogic::Solved(word, u"RATS", list));
    EXPECT_FALSE(RowLogic::Solved(word, u"ARTS", list));  // another row's hidden word left the dictionary
    EXPECT_FALSE(RowLogic::Solved(word, u"rats", list));
}

TEST(WordsRow, PairSearchPutsOneLetterHome) {
    const std::u16string word = u"STAR";
    // Shown: T S R A (S at 1, T at 0, A at 3, R at 2).
    std::vector<int> slots{1, 0, 3, 2};
    ASSERT_EQ(RowLogic::Arrangement(word, slots), u"TSRA");
    EXPECT_EQ(RowLogic::WrongSlots(word, slots), (std::vector<int>{0, 1, 2, 3}));
    const auto pair = RowLogic::FindPair(word, slots);
    ASSERT_TRUE(pair);
    EXPECT_EQ(*pair, std::make_pair(0, 1));  // slot 0 needs S, which stands at slot 1
    EXPECT_FALSE(RowLogic::FindPair(word, Identity(4)));
    EXPECT_EQ(RowLogic::TileAt(slots, 1), 0);
    EXPECT_EQ(RowLogic::TileAt(slots, 7), -1);
}

TEST(WordsRow, DragShiftMovesTheTilesBetween) {
    const auto slots = Identity(5);
    // Slot 3 to slot 1: the tiles of slots 1 and 2 go to 2 and 3.
    EXPECT_EQ(RowLogic::DragShift(slots, 3, 1), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
    EXPECT_EQ(RowLogic::DragShift(slots, 0, 2), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
    EXPECT_TRUE(RowLogic::DragShift(slots, 2, 2).empty());
}
