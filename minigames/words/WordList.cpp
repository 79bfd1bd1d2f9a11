/*
 * Loads a language's word list, keeps the words fit for a shuffled row, and deals them out at
 * random. The constructor filters and sorts once; Contains searches by halves and depends on that
 * order, which Take preserves. Drawn words leave the list, so Contains stops finding a word once
 * its last copy is taken.
 */
#include "WordList.h"

#include <algorithm>
#include <functional>
#include <regex>

#include "core/text/Randomizer.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/resources/Resources.h"

namespace MiniGames::Word {

std::string WordList::ResourceName(std::string_view code) {
    // "en" gives words_en and "pt-BR" gives words_pt-BR; "EN" does not match and gets the
    // fallback, so other text never becomes part of a resource name.
    static const std::regex language("[a-z]{2,3}(-[A-Za-z]{2,4})?");
    const std::string text(code);
    if (std::regex_match(text, language)) return "words_" + text;
    engine::Debug::LogError("Words: the language code \"" + text + "\" is not a language code; " + Fallback +
                            " is used");
    return Fallback;
}

std::string WordList::LoadText(std::string_view code) {
    const std::string name = ResourceName(code);
    if (auto text = engine::Resources::LoadText(Folder + name)) return *text;
    // The fallback is not tried twice. If nothing loads, the empty text yields a list without
    // words.
    if (name != Fallback) {
        engine::Debug::Log("Words: no word list " + Folder + name + "; " + Fallback + " is used");
        if (auto text = engine::Resources::LoadText(Folder + Fallback)) return *text;
    }
    engine::Debug::LogError("Words: no word list " + Folder + Fallback);
    return {};
}

std::vector<std::u16string> WordList::SplitLines(std::string_view text) {
    std::vector<std::u16string> out;
    int bad = 0;
    std::size_t start = 0;
    // Running one past the end closes a last line that has no line break. In "ab\r\ncd" the empty
    // piece between the two break characters is dropped.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        const auto line = text.substr(start, i - start);
        start = i + 1;
        if (line.empty()) continue;
        if (!engine::str::IsValidUtf8(line)) {
            ++bad;
            continue;
        }
        out.push_back(engine::str::Utf8ToUtf16(line));
    }
    if (bad > 0)
        engine::Debug::LogError("Words: " + std::to_string(bad) + " lines of the word list are not UTF-8, skipped");
    return out;
}

// False for an empty word and for AAA, true for ABA.
bool WordList::Shufflable(std::u16string_view word) {
    return std::any_of(word.begin(), word.end(), [&](char16_t c) { return c != word.front(); });
}

bool WordList::Less(std::u16string_view a, std::u16string_view b) { return engine::str::CompareOrdinal(a, b) < 0; }

WordList::WordList(std::string_view text, int minLetters, int maxLetters) {
    words_ = SplitLines(text);
    std::erase_if(words_, [&](const std::u16string& w) {
        // Length is counted in UTF-16 units, so a character stored as a surrogate pair counts as
        // two.
        const auto n = static_cast<int>(w.size());
        return n < minLetters || n > maxLetters || !Shufflable(w);
    });
    std::sort(words_.begin(), words_.end(), std::less<>());
}

bool WordList::Contains(std::u16string_view word) const {
    // std::u16string's own order is the ordinal order of its code units, as Less.
    return std::binary_search(words_.begin(), words_.end(), word, std::less<>());
}

std::u16string WordList::Take(std::size_t index) {
    if (index >= words_.size()) return {};
    auto word = std::move(words_[index]);
    // Erasing in place keeps the order; filling the gap with the last word would break the search.
    words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(index));
    return word;
}

std::vector<std::u16string> WordList::Draw(int count) {
    std::vector<std::u16string> out;
    // The range shrinks with the list, and a count above its size simply empties it.
    for (int i = 0; i < count && !words_.empty(); ++i)
        out.push_back(Take(static_cast<std::size_t>(Randomizer::GetRandValue(0, static_cast<int>(words_.size())))));
    return out;
}

}  // namespace MiniGames::Word
