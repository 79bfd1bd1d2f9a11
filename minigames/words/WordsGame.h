#pragma once
// One play of the words game: a few dictionary words, each a row of shuffled letter tiles, solved against
// the game timer. A solved row scores per letter; the last one sends the tiles out and wins. Idle for
// showHintTime seconds, two tiles of an unsolved row glow until the next touch.
//
// Index: ---- construction, ---- rows, ---- idle hint, ---- tools, ---- end.
#include <memory>
#include <string>
#include <vector>

#include "WordsGameSettings.h"
#include "minigames/frame/MiniGame.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace engine {
class AtlasSprite;
}

namespace MiniGames::Word {

class Word;
class WordList;
class WordsGameActivator;
class WordsGameInfo;

class WordsGame : public MiniGame {
public:
    // The words game's tools, in the tool bar's order.
    static const std::vector<std::string>& ToolPaths();

    engine::Event<const std::u16string&> OnWordCompleted;

    static std::shared_ptr<WordsGame> Create(WordsGameActivator* activator);
    explicit WordsGame(WordsGameActivator* activator);
    ~WordsGame() override;

    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Words; }
    void Start() override;
    void Dispose() override;

    // ---- rows
    void InitGame();
    void CreateWord(const std::u16string& text, int index);
    void OnWordClick(int row);
    void OnWordSelected(int row);
    void OnWordCompletedHandler(int row);
    void ResetSelection(int row);
    float HideAnimation();

    // ---- idle hint and tools
    void ShowHintTwoLetters();
    void HideHintTwoLetters();
    void SwapTwoLettersHint();
    void CompleteWord();
    // Once a rendered frame, from the activator.
    void OnUpdate();

    std::vector<Word*> Words() const;
    const std::shared_ptr<WordList>& Dictionary() const { return wordsDB; }
    const WordsGameSettings::LevelSettings& LevelSettings() const { return settings; }
    const std::shared_ptr<WordsGameSettings>& CommonSettings() const { return commonSettings; }
    const std::shared_ptr<WordsGameInfo>& Info() const { return info; }
    WordsGameActivator* Activator() const { return activator.Get(); }
    int WordsCompleted() const { return wordsCompleted; }
    bool IsHintShown() const { return isHintShown; }
    Word* HintWord() const;
    float IdleTime() const { return showHintTime; }
    // True when no row could be drawn: the play leaves for the map with the energy given back.
    bool NoWords() const { return noWords_; }

private:
    void Build();
    Word* RandomUnsolved() const;
    void StopListeningToTouches();

    engine::Ref<WordsGameActivator> activator;
    WordsGameSettings::LevelSettings settings;
    std::shared_ptr<WordsGameSettings> commonSettings;
    std::shared_ptr<WordsGameInfo> info;
    std::vector<engine::Ref<Word>> words;
    int wordsCompleted = 0;
    std::shared_ptr<WordList> wordsDB;
    engine::Ref<engine::AtlasSprite> background, backgroundShadow;
    float showHintTime = 0.f;
    bool isHintShown = false;
    int hintWord = -1;
    bool noWords_ = false;
    engine::Connection touch_{};
};

}  // namespace MiniGames::Word
