/*
 * Decides the outcome in the constructor and then hands out the prepared prizes as cells report
 * in. The view relays cell events here: a start gives the cell its prize, a finish opens it, and
 * the opening comes back as OnCellOpen, which advances the sequence. activeCell ties these three
 * steps together and lets one cell play at a time. When the count reaches sequenceEnd, the
 * remaining cells are handed to the view and the result is shown after a delay.
 */
#include "ScratchCardGame.h"

#include "Cell.h"
#include "ScratchCardItemModel.h"
#include "ScratchCardView.h"
#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "gui/windows/WindowsManager.h"
#include "player/ResourceAnalytics.h"
#include "player/windows/BoughtWindowStarter.h"
#include "player/windows/BoughtWindowViewController.h"

namespace MiniGames::ScratchCard {

// Indexes the first three shuffled prizes without a check, so the caller must have rejected a card
// for which Unplayable gives a reason.
ScratchCardGame::ScratchCardGame(ScratchCardView* v, std::shared_ptr<ScratchCardItemModel> card)
    : scratchCardItem(std::move(card)), view(v) {
    for (const auto& prize : scratchCardItem->Items)
        if (prize) items.push_back(*prize);
    auto shuffled = items;
    Randomizer::RandomizeList(shuffled);
    targetItem = shuffled[0];
    // Percentage is compared as a fraction of 1: at 0.25 a draw of 0.2 wins and a draw of 0.3
    // loses.
    isWin = Randomizer::GetRandValue(0.f, 1.f) <= targetItem.Percentage;
    anotherItems = {shuffled[1], shuffled[2]};
    const auto order = ScratchSequence::Generate(isWin);
    // The generated order holds indices into this array: 0 is the target, 1 and 2 the fillers. An
    // order starting 0, 1, 0 gives target, first filler, target.
    const InventoryModel::Item* byPrize[] = {&targetItem, &anotherItems[0], &anotherItems[1]};
    for (auto p : order.order) sequence.push_back(*byPrize[p]);
    sequenceEnd = order.sequenceEnd;
}

void ScratchCardGame::Dispose() {
    view = nullptr;
    activeCell = nullptr;
}

// The index does not move here but when the cell opens, so a start that is refused uses up no
// prize.
void ScratchCardGame::OnCellScratchStart(Cell* cell) {
    if (state != MiniGameState::Active || activeCell || !cell) return;
    if (sequenceIndex >= static_cast<int>(sequence.size())) return;
    activeCell = cell;
    cell->SetItem(sequence[static_cast<std::size_t>(sequenceIndex)]);
    cell->StartScratch();
}

void ScratchCardGame::OnCellScratchFinish(Cell* cell) {
    // Open raises the cell's OnOpen, which returns through the view to OnCellOpen before this call
    // ends.
    if (state == MiniGameState::Active && cell && cell == activeCell) cell->Open();
}

void ScratchCardGame::OnCellOpen(Cell* cell) {
    // Cells that open by themselves after the end also arrive here and are turned away, since the
    // play is no longer active.
    if (state != MiniGameState::Active || !cell || cell != activeCell) return;
    activeCell = nullptr;
    // Counts the cell just opened. With a sequenceEnd of 5, the first four openings return here
    // and the fifth goes on to the result.
    if (++sequenceIndex != sequenceEnd) return;
    if (view)
        view->ShowClosedCards(std::vector<InventoryModel::Item>(sequence.begin() + sequenceIndex, sequence.end()));
    if (isWin)
        Win();
    else
        Fail();
}

// The state changes at once, although the window comes later; from then on the view's close button
// does nothing, so the player cannot leave before the prize is given.
void ScratchCardGame::Win() {
    state = MiniGameState::GameWin;
    if (!view) return;
    const std::string cardName = scratchCardItem->Name();
    const InventoryModel::Item prize = targetItem;
    // Name and prize are captured by value and the view arrives as an argument, so the delayed
    // code does not use the game object.
    view->RunDelayed(showMessageDelay, [cardName, prize](ScratchCardView& v) {
        ResourceAnalytics::NewDesignEvent(
            "Scratchcards:Win", {},
            {{"ItemName", cardName}, {"Reward", prize.ItemName}, {"Count", std::to_string(prize.Count)}});
        bool shopOpen = false;
        if (auto* wm = InstancesManager::WindowsManager())
            shopOpen = !wm->GetAllWindows(
                              WindowsManager::GetFullWindowTypeName(SimpleWindowStarter("Shop", "ShopWindow")), true)
                            .empty();
        auto* bought =
            BoughtWindowStarter::ShowList(&v, {prize}, ResourceAnalytics::ItemType::ScratchCard, shopOpen, false);
        if (!bought) {
            // Without the window nothing would grant the prize: grant it here, once.
            engine::Debug::LogError("ScratchCard: the received-items window did not open; " + prize.ItemName +
                                    " is granted directly");
            v.GrantDirectly(prize);
            v.Close();
            return;
        }
        // The spent card and its prize, recorded as drops by the window, reach the save together.
        if (auto* players = InstancesManager::Container() ? InstancesManager::PlayersManager() : nullptr)
            players->SaveAsync();
        bought->OnHideWindow.Add([self = engine::Ref<ScratchCardView>(&v)](ViewController*) {
            if (auto* w = self.Get()) w->Close();
        });
    });
}

// The view may be closed without a question as soon as this state is set, even before the message
// appears.
void ScratchCardGame::Fail() {
    state = MiniGameState::GameFail;
    if (!view) return;
    const std::string cardName = scratchCardItem->Name();
    view->RunDelayed(showMessageDelay, [cardName](ScratchCardView& v) {
        ResourceAnalytics::NewDesignEvent("Scratchcards:Fail", {}, {{"ItemName", cardName}});
        v.ShowFailMessage();
    });
}

}  // namespace MiniGames::ScratchCard
