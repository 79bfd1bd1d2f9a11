/*
 * Connects two tutorial steps to the events of the running mahjong game. Registration is moved
 * from OnCreate to Start, and it leads to Init, which finds the game through the controller's
 * activator and subscribes to one event. The base holds the game weakly and removes that
 * subscription through the virtual Unsubscribe, either when the stage finishes or when the step is
 * destroyed. Both steps end in FinishAndLaunchNext, which also starts whichever stage is current
 * by then.
 */
#include "TargetTutorialMahjong.h"

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "gui/tutorial/TutorialMessage.h"
#include "ho/game/GameAddition.h"
#include "minigames/mahjong/MahjongController.h"
#include "minigames/mahjong/MahjongGame.h"
#include "minigames/mahjong/MahjongGameActivator.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorialMahjong1, "TargetTutorialMahjong1");
QM_COMPONENT(TargetTutorialMahjong2, "TargetTutorialMahjong2");

// ---- TargetTutorialMahjongBase

// Waking does nothing: the step registers at its start, once the activator has built the play.
void TargetTutorialMahjongBase::OnCreate() { SceneBehaviourEx::OnCreate(); }

void TargetTutorialMahjongBase::Start() {
    // The flag keeps a repeated Start from registering again, which would run Init and subscribe a
    // second time.
    if (!registered_) {
        registered_ = true;
        // The base's registration: the stage is looked up, and the step stays only when Init agrees.
        TutorialTarget::OnCreate();
    }
    TutorialTarget::Start();
}

void TargetTutorialMahjongBase::OnDestroyed() {
    // The game is held weakly, so it may already be gone; then there is no event left to
    // unsubscribe from. Unsubscribe is virtual, so this has to happen here and not in a base
    // destructor, where the derived override could no longer be reached.
    if (auto game = game_.lock()) Unsubscribe(*game);
    game_.reset();
    TutorialTarget::OnDestroyed();
}

std::shared_ptr<MahjongGame> TargetTutorialMahjongBase::CurrentGame() {
    auto* controller = MahjongController::Instance();
    auto* activator = controller ? controller->Activator() : nullptr;
    return activator ? activator->GameShared() : nullptr;
}

// The order matters: the listener goes first so that no further game event reaches a finished
// step, the window is hidden while the stage is at hand, and ExecuteCurrent comes after Finish so
// that it does not pick this stage again.
void TargetTutorialMahjongBase::FinishAndLaunchNext() {
    if (auto game = game_.lock()) Unsubscribe(*game);
    game_.reset();
    if (const auto stage = Tutorial()) TutorialController::HideMessageWindow(*stage);
    TutorialController::Finish(Name);
    TutorialController::ExecuteCurrent();
}

// ---- TargetTutorialMahjong1

bool TargetTutorialMahjong1::Init() {
    const auto game = CurrentGame();
    if (!game) return false;
    game_ = game;
    // The tutorial board is shown in the plain mode: a mode the location drew (its night) is taken off.
    for (const auto& addition : game->GameAdditions) addition->DestroyAddition();
    // Emptied after the loop, as erasing inside it would invalidate the iteration; the game then
    // keeps no reference to additions already destroyed.
    game->GameAdditions.clear();
    game->OnMatchAnimEnd.Add(this, &TargetTutorialMahjong1::OnMatch);
    Launch(Tutorial());
    return true;
}

void TargetTutorialMahjong1::Unsubscribe(MahjongGame& game) {
    game.OnMatchAnimEnd.Remove(this, &TargetTutorialMahjong1::OnMatch);
}

void TargetTutorialMahjong1::OnMatch() {
    engine::Debug::Log("Tutorial: " + Name + " complete, the first pair is matched");
    FinishAndLaunchNext();
}

// ---- TargetTutorialMahjong2

std::shared_ptr<TargetTutorialMahjong2::MahjongTutorial2Counter> TargetTutorialMahjong2::FetchCounter() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (!storage) return nullptr;
    return storage->GetSafeData<MahjongTutorial2Counter>(DataName,
                                                         [] { return std::make_shared<MahjongTutorial2Counter>(); });
}

bool TargetTutorialMahjong2::Init() {
    const auto game = CurrentGame();
    if (!game) return false;
    counter = FetchCounter();
    if (!counter) {
        engine::Debug::LogError("TargetTutorialMahjong2: no game state to keep the wrong taps in");
        return false;
    }
    // Set only once the counter exists, so a failed Init leaves no game behind for OnDestroyed to
    // unsubscribe from. Unlike the first step, Init does not launch the stage: counting needs only
    // the subscription.
    game_ = game;
    game->OnWrongClick.Add(this, &TargetTutorialMahjong2::OnWrongClick);
    return true;
}

void TargetTutorialMahjong2::Unsubscribe(MahjongGame& game) {
    game.OnWrongClick.Remove(this, &TargetTutorialMahjong2::OnWrongClick);
}

void TargetTutorialMahjong2::OnWrongClick() {
    if (!counter) return;
    // Counted before the window is requested, so a tap still counts when no window can be shown.
    ++counter->Num;
    engine::Debug::Log("Tutorial: " + Name + " wrong tap " + std::to_string(counter->Num));
    auto* window = TutorialMessage::ShowWindow(MessageWindow, MessageID);
    if (!window) return;                   // logged by the message; the next wrong tap tries again
    // Three taps during one open window raise the count to 3 but add a single close listener.
    // Without this check each tap would add another, and one close would call Finish three times.
    if (window == message_.Get()) return;  // still open: its close is already heard
    message_ = window;
    engine::Ref<TargetTutorialMahjong2> self(this);
    window->OnWindowClosed.Add([self](ViewController*) {
        if (auto* step = self.Get()) {
            // Forgotten before Finish, so the next wrong tap subscribes again even if the same
            // window object is shown once more.
            step->message_.Reset();
            step->Finish();
        }
    });
}

// Closing the message after two taps leaves the stage open, since 2 < 3; the count stays, and a
// close after the third tap completes it.
void TargetTutorialMahjong2::Finish() {
    // At least, not exactly: taps counted past the third before a close must still let the stage end.
    if (!counter || counter->Num < TapsToComplete) return;
    // The count stays at three or more after completion, so without this check a later close would
    // launch the current stage again.
    if (TutorialController::IsComplete(Name)) return;
    engine::Debug::Log("Tutorial: " + Name + " complete after " + std::to_string(counter->Num) + " wrong taps");
    FinishAndLaunchNext();
}

QM_SERIALIZABLE(TargetTutorialMahjong2::MahjongTutorial2Counter,
                "TargetTutorialMahjong2+MahjongTutorial2Counter, Quillmere");

void TargetTutorialMahjong1::Describe(engine::Schema<TargetTutorialMahjong1>& s) { s.Base<TutorialTarget>(); }

void TargetTutorialMahjong2::MahjongTutorial2Counter::Describe(engine::Schema<MahjongTutorial2Counter>& s) {
    s.Field("Num", &MahjongTutorial2Counter::Num);
}

void TargetTutorialMahjong2::Describe(engine::Schema<TargetTutorialMahjong2>& s) { s.Base<TutorialTarget>(); }
