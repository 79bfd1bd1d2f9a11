#pragma once
// One row of the words game: the hidden word, its letter tiles (tile i holds letter i), and what a tap or a
// drag of a tile means: two taps swap two tiles, a drag slides a tile along the row and the tiles between
// make room. The row is solved as soon as it spells its word or any other word of the shared dictionary.
// It also runs the idle hint's glow and the tools' row operations.
#include <memory>
#include <string>
#include <vector>

#include "Letter.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

namespace MiniGames::Word {

class WordList;

class Word : public SceneBehaviourEx {
public:
    enum class StateType { Idle = 0, Select = 1, Swap = 2, Drag = 3, Completed = 4 };

    static constexpr float LetterSize = 76.f;
    static constexpr float RowHeight = 100.f;

    engine::Event<int> OnClick;      // a tile was tapped or began a drag
    engine::Event<int> OnSelected;   // a tile was picked, or a drag began
    engine::Event<int> OnCompleted;  // solved

    // ---- from the template
    engine::ui::ObjectRef<engine::GameObject> letterTemplate;

    // Whether taps are ignored now (a tool of the play runs); none: never.
    std::function<bool()> tapsBlocked;

    // Builds the row of `word` as row `wordIndex` of `wordsCount`, consulting the shared dictionary.
    void Init(const std::u16string& word, int wordIndex, int wordsCount, std::shared_ptr<const WordList> wordsDB);

    const std::u16string& word() const { return word_; }
    int wordIndex() const { return wordIndex_; }
    StateType State() const { return state; }
    float WordStartX() const { return wordStartX; }
    // The tiles by start index (a destroyed tile is null).
    std::vector<Letter*> Letters() const;
    Letter* Tile(int i) const;
    std::vector<int> Slots() const;
    // The tile standing in `slot`; null when none.
    Letter* LetterAt(int slot) const;

    std::u16string GetCurrentWord() const;
    std::vector<int> GetWrongLetters() const;
    bool IsCompleted() const;
    void CheckCompleted(int index);
    void Complete();

    void ResetSelection();
    void ShowHintTwoLetters();
    void HideHintTwoLetters();
    bool IsHintTwoLetters() const { return isHintTwoLetters; }
    void SwapTwoLettersHint();
    void CompleteWordHint();
    float HideAnimation();
    void Deinit();

    // ---- tile events
    void OnLetterClick(int startIndex);
    void OnLetterDragStarted(int startIndex);
    void OnLetterDragIndexChanged(int startIndex, int index, int dragIndex);

    static void Describe(engine::Schema<Word>& s);

protected:
    void OnDestroyed() override;

private:
    void DoSwap();

    std::u16string word_;
    int wordIndex_ = 0;
    std::vector<engine::Ref<Letter>> letters_;
    std::shared_ptr<const WordList> wordsDB;
    float wordStartX = -458.f;
    StateType state = StateType::Idle;
    int letterIndex1 = -1, letterIndex2 = -1;
    int hintLetter1 = -1, hintLetter2 = -1;
    bool isHintTwoLetters = false;
};

}  // namespace MiniGames::Word
