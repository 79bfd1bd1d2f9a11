/*
 * Connects the words scene to its play: a static initializer registers the controller for the
 * kind, CreateGame introduces the activator to that controller and builds the game, and Update
 * passes frames on.
 */
#include "WordsGameActivator.h"

#include "WordsGame.h"
#include "WordsGameController.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"

QM_COMPONENT(MiniGames::Word::WordsGameActivator, "WordsGameActivator");

namespace MiniGames::Word {

namespace {
// The variable exists for its initializer, which registers the factory without an explicit call.
[[maybe_unused]] const bool wordsGameActivatorRegistered =
    MiniGameControllerFactory::Register(MiniGameType::Words, [] { return std::make_shared<WordsGameController>(); });
}  // namespace

WordsGameActivator* WordsGameActivator::Current() {
    auto* controller = WordsGameController::Instance();
    return controller ? controller->Activator() : nullptr;
}

void WordsGameActivator::CreateGame() {
    if (auto* controller = WordsGameController::Instance()) controller->InitGameActivator(this);
    game = WordsGame::Create(this);
    // Switched off only after Create has copied the rows from it; the copies were activated one by
    // one and stay visible.
    if (auto* tpl = wordTemplate.Get(this)) tpl->SetActive(false);
}

void WordsGameActivator::Update() {
    // Null until CreateGame has stored the play.
    if (game) game->OnUpdate();
}

}  // namespace MiniGames::Word

void MiniGames::Word::WordsGameActivator::Describe(engine::Schema<WordsGameActivator>& s) {
    s.Field("wordTemplate", &WordsGameActivator::wordTemplate)
        .Field("background", &WordsGameActivator::background)
        .Field("backgroundShadow", &WordsGameActivator::backgroundShadow);
}
