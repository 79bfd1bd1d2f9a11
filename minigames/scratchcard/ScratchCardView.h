#pragma once
// The scratch-card window: nine cells over a background chosen by the card's skin, a tip, a fail message and
// a close button that asks before a card in play is given up. It owns the play and forwards its cells'
// scratch and open events to it.
#include <functional>
#include <memory>
#include <vector>

#include "ScratchCardGame.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/AlphaTexture.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UISprite;
class UILabel;
}  // namespace engine::ui

class ScratchCardView : public QMViewController {
public:
    static constexpr int CellCount = 9;

    engine::Event<MiniGames::ScratchCard::Cell*> OnCellScratchStart;
    engine::Event<MiniGames::ScratchCard::Cell*> OnCellScratchFinish;
    engine::Event<MiniGames::ScratchCard::Cell*> OnCellOpen;

    engine::ui::ObjectRef<engine::ui::UISprite> backgroundSprite;
    engine::ui::ObjectRef<engine::ui::UIWidget> tip;
    engine::ui::ObjectRef<engine::ui::UILabel> failMessage;
    engine::ui::ObjectRef<engine::GameObject> exitButton;  // asks before a card in play is given up
    int brushSize = 16;                                    // texels; the brush is a soft disc of that width
    float openDelay = 0.2f;                                // scaled seconds between the cells that open at the end

    // Makes the play; refused (logged, no game) for an unplayable card or a template without nine cells.
    void Init(std::shared_ptr<ScratchCardItemModel> card);
    MiniGames::ScratchCard::ScratchCardGame* Game() const { return game.get(); }
    const std::vector<MiniGames::ScratchCard::Cell*>& Cells() const { return cells; }
    const std::shared_ptr<const engine::AlphaTexture>& Brush() const { return brush; }
    // One of the opening masks, chosen uniformly.
    std::shared_ptr<const engine::AlphaTexture> GetOpenMask() const;

    // The k-th closed cell takes the k-th prize and opens after openDelay * k.
    void ShowClosedCards(const std::vector<InventoryModel::Item>& prizes);
    void ShowFailMessage();
    void OnCloseButton();
    // The back key asks as the close button does: a card in play is not given up without a question.
    void OnBackButton() override { OnCloseButton(); }
    // Runs `fn` after `seconds` of scaled time while the window lives.
    void RunDelayed(float seconds, std::function<void(ScratchCardView&)> fn);
    // The prize into the profile or inventory, for when the received-items window cannot open.
    static void GrantDirectly(const InventoryModel::Item& prize);

    static void Describe(engine::Schema<ScratchCardView>& s);

protected:
    void OnDestroyed() override;

private:
    void CellOpened(MiniGames::ScratchCard::Cell* cell);
    void Highlight();
    engine::Routine Delayed(float seconds, std::function<void(ScratchCardView&)> fn);

    std::unique_ptr<MiniGames::ScratchCard::ScratchCardGame> game;
    std::vector<MiniGames::ScratchCard::Cell*> cells;  // children of the window: they live as long as it
    std::shared_ptr<const engine::AlphaTexture> brush;
    std::vector<std::shared_ptr<const engine::AlphaTexture>> OpenMasks;
    bool exitHooked_ = false;
};
