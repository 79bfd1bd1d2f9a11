/*
 * Launches and finishes the words game's stage in one go, during the start of its object; a stage
 * that is missing or already complete, or an Init that returns false, removes the step instead.
 */
#include "TargetTutorialWordsGame.h"

#include "minigames/words/WordsGameActivator.h"
#include "minigames/words/WordsGameController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorialWordsGame, "TargetTutorialWordsGame");

bool TargetTutorialWordsGame::Init() {
    if (!MiniGames::Word::WordsGameController::Instance() || !MiniGames::Word::WordsGameActivator::Current())
        return false;
    Launch(Tutorial());
    TutorialController::Finish(Name);
    engine::Debug::Log("Tutorial: " + Name + " complete");
    return true;
}

void TargetTutorialWordsGame::Start() {
    const auto stage = Tutorial();
    // Init comes last because it launches and finishes the stage.
    if (!stage || stage->Complete || !Init()) Destroy();
}

void TargetTutorialWordsGame::Describe(engine::Schema<TargetTutorialWordsGame>& s) { s.Base<TutorialTarget>(); }
