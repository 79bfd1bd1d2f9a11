#pragma once
// The frame's controller of the words game: kind Words, settings "Settings.WordsSettings".
#include "WordsGameInfo.h"
#include "WordsGameSettings.h"
#include "minigames/frame/MiniGameController.h"

namespace MiniGames::Word {

class WordsGame;
class WordsGameActivator;

class WordsGameController
    : public MiniGameController<WordsGame, WordsGameInfo, WordsGameSettings, WordsGameActivator, WordsGameController> {
public:
    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Words; }
    std::optional<std::string> SettingsPath() const override { return WordsGameSettings::Path; }
};

}  // namespace MiniGames::Word
