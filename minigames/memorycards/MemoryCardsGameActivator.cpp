/*
 * Turns the loaded battle scene into a playable one: it registers the controller for the
 * MemoryCards kind, builds the game, places the board and sizes the player's figure. LoadBoard and
 * HasLayout find templates by object name, and board_ follows the copy in play. The figure is
 * handled by a routine begun in Start, which runs apart from the game and its board.
 */
#include "minigames/memorycards/MemoryCardsGameActivator.h"

#include "content/skeleton/UISkeletonWidget.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/memorycards/Board.h"
#include "minigames/memorycards/Card.h"
#include "minigames/memorycards/MemoryCardsGame.h"
#include "minigames/memorycards/MemoryCardsGameController.h"
#include "minigames/memorycards/MemoryCardsSceneLoader.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(MiniGames::MemoryCards::MemoryCardsGameActivator, "MemoryCardsGameActivator");
QM_COMPONENT(MiniGames::MemoryCards::MemoryCardsSceneLoader, "MemoryCardsSceneLoader");

namespace MiniGames::MemoryCards {

namespace {
// The bool exists only so that its initializer runs Register; the lambda makes a new controller on
// each call.
[[maybe_unused]] const bool memoryCardsGameActivatorRegistered = MiniGameControllerFactory::Register(
    MiniGameType::MemoryCards, [] { return std::make_shared<MemoryCardsGameController>(); });
}  // namespace

MemoryCardsGameActivator* MemoryCardsGameActivator::Current() {
    auto* controller = MemoryCardsGameController::Instance();
    return controller ? controller->Activator() : nullptr;
}

void MemoryCardsGameActivator::CreateGame() {
    // The controller gets this activator before the game is made, because Current() answers
    // through that controller.
    if (auto* controller = MemoryCardsGameController::Instance()) controller->InitGameActivator(this);
    game = MemoryCardsGame::Create(this);
}

void MemoryCardsGameActivator::Start() {
    MiniGameActivator<MemoryCardsGame>::Start();
    StartRoutine(PlaceFigure());
}

bool MemoryCardsGameActivator::HasLayout(const std::string& name) const {
    // Names must match exactly; references that resolve to nothing are skipped.
    for (const auto& ref : layouts)
        if (auto* b = ref.Get(this); b && b->gameObject()->name() == name) return true;
    return false;
}

void MemoryCardsGameActivator::ClearBoard() {
    // Destroyed at once rather than later in the frame, so an old board does not sit beside the
    // copy LoadBoard places right after.
    for (auto* b : gameObject()->GetComponentsInChildren<MemoryCards::Board>(true))
        engine::GameObject::DestroyImmediate(b->gameObject());
    board_.Reset();
}

MemoryCards::Board* MemoryCardsGameActivator::LoadBoard(const std::string& name) {
    // Cleared before the search, so an unknown name leaves no board in play and PlacedBoard()
    // null.
    ClearBoard();
    MemoryCards::Board* found = nullptr;
    for (const auto& ref : layouts)
        if (auto* b = ref.Get(this); b && b->gameObject()->name() == name) {
            // With duplicate names the first template in list order wins.
            found = b;
            break;
        }
    if (!found) {
        engine::Debug::LogError("Memory cards: no board template named \"" + name + "\"");
        return nullptr;
    }
    auto* copy = engine::GameObject::Instantiate(found->gameObject(), transform());
    auto* placed = copy ? copy->GetComponent<MemoryCards::Board>() : nullptr;
    if (!placed) return nullptr;
    // The copy takes the template's own name, then its Offset, and is switched on before Create
    // deals the cards. board_ is set after that, so PlacedBoard() is still null during the deal.
    copy->SetName(name);
    copy->transform()->SetLocalPosition(found->Offset);
    copy->SetActive(true);
    placed->Create(cardTemplate.Get(this));
    board_ = placed;
    return placed;
}

// The player's figure is the avatar body shown under PlayerRoot; it may come late, so it is looked for at
// the end of every frame until it is there.
engine::Routine MemoryCardsGameActivator::PlaceFigure() {
    for (;;) {
        // The wait comes first, so even a figure that is already there is touched only at the end
        // of a frame. The root is looked up again on each pass.
        co_await engine::WaitForEndOfFrame{};
        auto* root = PlayerRoot.Get(this);
        auto* figure = root ? root->GetComponentInChildren<UISkeletonWidget>() : nullptr;
        if (!figure) continue;
        figure->transform()->SetLocalPosition({});
        figure->transform()->SetLocalScale({PlayerFigureScale, PlayerFigureScale, 1.f});
        co_return;
    }
}

}  // namespace MiniGames::MemoryCards

void MiniGames::MemoryCards::MemoryCardsGameActivator::Describe(engine::Schema<MemoryCardsGameActivator>& s) {
    s.Field("MonsterRoot", &MemoryCardsGameActivator::MonsterRoot)
        .Field("PlayerRoot", &MemoryCardsGameActivator::PlayerRoot)
        .Field("charachterStun", &MemoryCardsGameActivator::charachterStun)
        .Field("cardTemplate", &MemoryCardsGameActivator::cardTemplate)
        .Field("layouts", &MemoryCardsGameActivator::layouts);
}
