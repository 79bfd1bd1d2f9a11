#pragma once
// The activator of the words scene: it carries the row template (holding the tile template) and the two
// backgrounds, and builds the WordsGame.
#include "minigames/frame/MiniGameActivator.h"
#include "platform/ui/UIFields.h"

namespace engine {
class AtlasSprite;
}

namespace MiniGames::Word {

class WordsGame;

class WordsGameActivator : public MiniGameActivator<WordsGame> {
public:
    engine::ui::ObjectRef<engine::GameObject> wordTemplate;
    engine::ui::ObjectRef<engine::AtlasSprite> background, backgroundShadow;

    // The running words scene's activator; null outside one.
    static WordsGameActivator* Current();

    static void Describe(engine::Schema<WordsGameActivator>& s);

protected:
    void CreateGame() override;
    // The game's idle count runs with the scene's frames.
    void Update() override;
};

}  // namespace MiniGames::Word
