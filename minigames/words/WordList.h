#pragma once
// The words game's dictionary: the text resource "MiniGames/Words/words_<language>" (else "words_en"), one
// word per line, read as written (case kept) and measured in UTF-16 code units. The dictionary keeps the
// words of the level's lengths in ordinal order of their code units, which is also the order the lookup
// searches in. The words drawn for a play leave it, so a row solved by another word only counts words that
// are no row's own.
#include <string>
#include <string_view>
#include <vector>

#include "content/bundles/LoadableResources.h"

namespace MiniGames::Word {

class WordList {
public:
    static inline const std::string& Folder = LoadableResources::MGWordsDictionary;
    static inline const std::string Fallback = "words_en";

    // "words_" + the code when the code is a language code ("en", "zh", "pt-BR" ...); otherwise, logged, the
    // fallback, so no outside text ever names a resource.
    static std::string ResourceName(std::string_view languageCode);
    // The resource's text for the language, the fallback's when it has none; empty (logged) without either.
    static std::string LoadText(std::string_view languageCode);

    // Lines split at every LF and CR, empty pieces dropped; lines that are not valid UTF-8 are logged and left
    // out.
    static std::vector<std::u16string> SplitLines(std::string_view text);
    // A word of fewer than two distinct letters can never be shuffled away from itself.
    static bool Shufflable(std::u16string_view word);
    static bool Less(std::u16string_view a, std::u16string_view b);

    WordList() = default;
    // The text's shufflable words of minLetters to maxLetters code units (inclusive), sorted.
    WordList(std::string_view text, int minLetters, int maxLetters);

    const std::vector<std::u16string>& Words() const { return words_; }
    bool Empty() const { return words_.empty(); }
    bool Contains(std::u16string_view word) const;
    // Removes the word at `index` and returns it.
    std::u16string Take(std::size_t index);
    // Up to `count` words drawn uniformly, each leaving the list; fewer when the list runs out.
    std::vector<std::u16string> Draw(int count);

private:
    std::vector<std::u16string> words_;
};

}  // namespace MiniGames::Word
