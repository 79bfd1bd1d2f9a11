/*
 * Connects nine-patch-free window parts to one play: it builds the brush and opening masks,
 * creates the game and relays the cells' events to it. Cell openings pass through CellOpened,
 * which highlights matching prizes before the game hears of them. The game calls back to open the
 * leftover cells, to run delayed steps and to show the failure. Init has to succeed before the
 * window is usable, and a null game is the sign that it did not. OnDestroyed cuts the event links
 * before the game is freed.
 */
#include "ScratchCardView.h"

#include <algorithm>
#include <cmath>

#include "Cell.h"
#include "ScratchCardItemModel.h"
#include "core/text/Randomizer.h"
#include "gui/common/MessageBox.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerController.h"

using MiniGames::ScratchCard::Cell;
using MiniGames::ScratchCard::ScratchCardGame;

namespace {

// A soft disc: opaque inside, fading over its outer texel ring.
std::shared_ptr<engine::AlphaTexture> MakeBrush(int size) {
    auto brush = std::make_shared<engine::AlphaTexture>("ScratchBrush", size, size, 0.f);
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the texel's centre, hence the 0.5. For size 4 the radius is 2: texel
            // (1, 1) lies 0.71 away and is clamped to 1, (1, 0) lies 1.58 away and gets 0.42, and
            // the corner (0, 0) at 2.12 gets 0.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            brush->SetAlpha(x, y, std::clamp(r - d, 0.f, 1.f));
        }
    return brush;
}

// Three ways a cell opens: from the centre out, a sweep from the left, and a diagonal wipe. Each keeps a
// faint corner of the cap so the opening reads as torn off rather than vanished.
std::vector<std::shared_ptr<const engine::AlphaTexture>> MakeOpenMasks() {
    using MiniGames::ScratchCard::ScratchMask;
    std::vector<std::shared_ptr<const engine::AlphaTexture>> masks;
    for (int kind = 0; kind < 3; ++kind) {
        auto m = std::make_shared<engine::AlphaTexture>("ScratchOpen" + std::to_string(kind), ScratchMask::Width,
                                                        ScratchMask::Height, 0.f);
        for (int y = 0; y < ScratchMask::Height; ++y)
            for (int x = 0; x < ScratchMask::Width; ++x) {
                // u and v run from 0 to just under 1 across the mask. The alpha is what remains of
                // the cap, so 0 uncovers the prize.
                const float u = x / float(ScratchMask::Width), v = y / float(ScratchMask::Height);
                float a = 0;
                // Only the corners lie further than 0.62 from the centre: at u = v = 0 the
                // distance is 0.707, which leaves about 0.35. The middle of an edge, at 0.5, is
                // fully clear.
                if (kind == 0) a = std::max(0.f, std::hypot(u - 0.5f, v - 0.5f) - 0.62f) * 4;
                if (kind == 1) a = u > 0.96f ? 0.3f : 0.f;
                if (kind == 2) a = u + v > 1.9f ? 0.3f : 0.f;
                m->SetAlpha(x, y, a);
            }
        m->Apply();
        masks.push_back(std::move(m));
    }
    return masks;
}

}  // namespace

void ScratchCardView::Init(std::shared_ptr<ScratchCardItemModel> card) {
    QMViewController::Init();
    // Dropped before the checks, so that each early return leaves Game() null. The card's Launch
    // reads that as a refusal and destroys the window without spending the card.
    game.reset();
    if (!card) {
        engine::Debug::LogError("ScratchCardView: no card to play");
        return;
    }
    if (const std::string why = card->Unplayable(); !why.empty()) {
        engine::Debug::LogError("ScratchCardView: " + card->GetFullPath() + " " + why);
        return;
    }
    std::vector<Cell*> found;
    gameObject()->GetComponentsInChildren<Cell>(found, true);
    // The count must match exactly, with inactive cells included in the search.
    if (found.size() != CellCount) {
        engine::Debug::LogError("ScratchCardView: the window holds " + std::to_string(found.size()) +
                                " cells; a card needs " + std::to_string(CellCount));
        return;
    }
    // Must come before the cells are initialised, because Cell::Init fetches the brush from this
    // view. A size of zero or less becomes one texel.
    brush = MakeBrush(std::max(1, brushSize));
    if (OpenMasks.empty()) OpenMasks = MakeOpenMasks();
    cells = found;
    game = std::make_unique<ScratchCardGame>(this, card);
    for (auto* cell : cells) {
        cell->Init(this, *card);
        cell->OnScratchStart.Add([self = engine::Ref<ScratchCardView>(this)](Cell* c) {
            if (auto* v = self.Get()) v->OnCellScratchStart.Raise(c);
        });
        cell->OnScratchFinish.Add([self = engine::Ref<ScratchCardView>(this)](Cell* c) {
            if (auto* v = self.Get()) v->OnCellScratchFinish.Raise(c);
        });
        cell->OnOpen.Add([self = engine::Ref<ScratchCardView>(this)](Cell* c) {
            if (auto* v = self.Get()) v->CellOpened(c);
        });
    }
    // These handlers are bound to the game's plain address, so they must be cleared before the
    // game is destroyed, as OnDestroyed does.
    OnCellScratchStart.Add(game.get(), &ScratchCardGame::OnCellScratchStart);
    OnCellScratchFinish.Add(game.get(), &ScratchCardGame::OnCellScratchFinish);
    OnCellOpen.Add(game.get(), &ScratchCardGame::OnCellOpen);
    if (auto* bg = backgroundSprite.Get(this)) {
        const std::string sprite = ScratchCardItemModel::BackgroundSprite(card->Skin);
        if (!sprite.empty()) bg->SetSpriteName(sprite);
    }
    // Hooked once per window; a second handler would react twice to one click.
    if (auto* button = exitButton.Get(this); button && !exitHooked_) {
        exitHooked_ = true;
        engine::ui::UIEventListener::Get(button)->onClick.Add(
            [self = engine::Ref<ScratchCardView>(this)](engine::GameObject*) {
                if (auto* v = self.Get()) v->OnCloseButton();
            });
    }
    if (auto* label = failMessage.Get(this)) label->gameObject()->SetActive(false);
}

// Each call draws anew, so neighbouring cells may open differently. With no masks it returns null
// and the cell opens without changing its texture.
std::shared_ptr<const engine::AlphaTexture> ScratchCardView::GetOpenMask() const {
    if (OpenMasks.empty()) return nullptr;
    return Randomizer::GetRandomElement(OpenMasks);
}

// The highlight comes first because the event may end the play, and the last cell the player
// opened should still count. Cells that open by themselves afterwards find the play over and
// change no highlight.
void ScratchCardView::CellOpened(Cell* cell) {
    if (game && game->State() == ScratchCardGame::MiniGameState::Active) Highlight();
    OnCellOpen.Raise(cell);
}

void ScratchCardView::Highlight() {
    // Groups of equal prizes in cells order, each group in the order of its first cell.
    std::vector<std::vector<Cell*>> groups;
    // Only cells that have been given a prize take part. Opened prizes T, A, T make the groups {T,
    // T} and {A}, and both T cells are selected.
    for (auto* cell : cells) {
        if (!cell->HasItem()) continue;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const std::vector<Cell*>& g) { return g.front()->Item().Compare(cell->Item()); });
        if (it == groups.end())
            groups.push_back({cell});
        else
            it->push_back(cell);
    }
    const std::vector<Cell*>* chosen = nullptr;
    // A group whose first cell is already highlighted is preferred, even if another group has
    // grown larger.
    for (const auto& g : groups)
        if (g.front()->IsSelected()) {
            chosen = &g;
            break;
        }
    if (!chosen)
        for (const auto& g : groups)
            if (!chosen || g.size() > chosen->size()) chosen = &g;
    // A single prize is not a match and stays plain.
    if (chosen && chosen->size() > 1)
        for (auto* cell : *chosen) cell->Select();
}

// Prizes go to the closed cells in cell order, and k counts only those. With an openDelay of 0.2,
// the first three open after 0, 0.2 and 0.4 seconds. If the prizes run out, the cells left over
// stay closed.
void ScratchCardView::ShowClosedCards(const std::vector<InventoryModel::Item>& prizes) {
    std::size_t k = 0;
    for (auto* cell : cells) {
        if (cell->State() != Cell::StateType::Closed) continue;
        if (k >= prizes.size()) break;
        cell->SetItem(prizes[k]);
        cell->OpenDelayed(openDelay * static_cast<float>(k));
        ++k;
    }
}

void ScratchCardView::ShowFailMessage() {
    if (auto* t = tip.Get(this)) engine::TweenEngine::alphaWidget(t, 0.f, 0.25f);
    if (auto* label = failMessage.Get(this)) {
        label->gameObject()->SetActive(true);
        // Made transparent after activation, so the fade starts from nothing while the tip fades
        // out.
        label->SetAlpha(0.f);
        engine::TweenEngine::alphaWidget(label, 1.f, 0.25f);
    }
}

// A view without a game is treated like a failed play and closes at once. During an active play
// the player is asked first, since the card has already been spent.
void ScratchCardView::OnCloseButton() {
    const auto state = game ? game->State() : ScratchCardGame::MiniGameState::GameFail;
    if (state == ScratchCardGame::MiniGameState::GameFail) {
        Close();
        return;
    }
    // After a win the closing is left to the delayed step in the game, which closes this window
    // once the prize has been handed over.
    if (state == ScratchCardGame::MiniGameState::GameWin) return;
    auto info = std::make_shared<MessageBox::Info>(
        "ID_Text_MessageExitScratchCard",
        [self = engine::Ref<ScratchCardView>(this)](MessageBoxViewController::MessageBoxBag&) {
            if (auto* v = self.Get()) v->Close();
        },
        "ID_Text_MessageBox_OK", [](MessageBoxViewController::MessageBoxBag&) {}, "ID_Text_MessageBox_Cancel", false,
        true);
    MessageBox::ShowMessageBox(this, info);
}

void ScratchCardView::RunDelayed(float seconds, std::function<void(ScratchCardView&)> fn) {
    StartRoutine(Delayed(seconds, std::move(fn)));
}

// Both parameters are taken by value, so the coroutine keeps its own copy of fn across the wait; a
// reference would point to an argument that is gone by then.
engine::Routine ScratchCardView::Delayed(float seconds, std::function<void(ScratchCardView&)> fn) {
    co_await engine::WaitSeconds{seconds};
    fn(*this);
}

// Resources are added to the player's balance and other items go to the inventory with their
// count. Without a player nothing is granted.
void ScratchCardView::GrantDirectly(const InventoryModel::Item& prize) {
    if (!PlayerController::IsExists()) return;
    auto* player = PlayerController::Instance();
    if (PlayerController::IsItemResource(prize.ItemName))
        player->AddResourceByItem(prize);
    else
        player->AddBoughtItemToInventory(prize.ItemName, prize.Count, true);
}

// The events are cleared while the game still exists, because their handlers point into it.
// Dispose then makes the game forget this view before it is freed.
void ScratchCardView::OnDestroyed() {
    OnCellOpen.Clear();
    OnCellScratchStart.Clear();
    OnCellScratchFinish.Clear();
    if (game) game->Dispose();
    game.reset();
    cells.clear();
    QMViewController::OnDestroyed();
}

QM_COMPONENT(ScratchCardView, "ScratchCardView");

void ScratchCardView::Describe(engine::Schema<ScratchCardView>& s) {
    s.Base<QMViewController>()
        .Field("backgroundSprite", &ScratchCardView::backgroundSprite)
        .Field("tip", &ScratchCardView::tip)
        .Field("failMessage", &ScratchCardView::failMessage)
        .Field("exitButton", &ScratchCardView::exitButton)
        .Field("brushSize", &ScratchCardView::brushSize)
        .Field("openDelay", &ScratchCardView::openDelay);
}
