/*
 * Makes the row of cards, fits it to the screen and stands between the cards and the game. Init
 * creates each card, forwards its events as the view's own and then links to the activator's game
 * for the mark-number events. Those open and close the message window. The link to the game is cut
 * again when the view is destroyed or initialised anew.
 */
#include "BingoView.h"

#include <algorithm>

#include "BingoGame.h"
#include "BingoGameActivator.h"
#include "BingoTutorialStep.h"
#include "Card.h"
#include "gui/tutorial/TutorialMessage.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"

QM_COMPONENT(MiniGames::Bingo::BingoView, "BingoView");

namespace MiniGames::Bingo {

// Centres the row on the panel: 3 cards of 300 start at -300 and end at 300. A row too wide starts
// at the panel's left edge, so 10 such cards in a width of 1000 start at -500, not -1350. A single
// card cancels the panel's own offset instead.
float BingoView::FirstCardX(int count, float size, float viewWidth, float panelX) {
    if (count == 1) return -panelX;
    return std::max(-(static_cast<float>(count) - 1) * size / 2, -viewWidth / 2);
}

// Shrinks but never enlarges, then lines up the two centres. A design of -500 to 500 in a room of
// -400 to 300 gets scale 0.7 and x -50, which lands its edges on -400 and 300. An empty or
// reversed span gives the default Fit.
BingoView::Fit BingoView::FitSpan(float designL, float designR, float left, float right) {
    const float design = designR - designL, room = right - left;
    if (design <= 0 || room <= 0) return {};
    const float scale = std::min(1.f, room / design);
    return {scale, (left + right) * 0.5f - scale * (designL + designR) * 0.5f};
}

void BingoView::FitToScreen() {
    auto* root = gameObject()->GetComponentInParent<engine::ui::UIRoot>();
    auto* hud = gameObject()->GetComponentInParent<HOMainPanelViewController>();
    auto* area = hud ? hud->screenArea.Get(hud) : nullptr;
    if (!root || !area) return;
    // The screen area's right anchor is its offset from the screen's right edge (negative: the column).
    const float half = root->activeWidth() * 0.5f;
    // At a width of 1280 and an offset of -200 the free span runs from -640 to 440.
    const Fit fit = FitSpan(designLeft, designRight, -half, half + area->rightAnchor.absolute);
    transform()->SetLocalScale({fit.scale, fit.scale, 1});
    auto p = transform()->localPosition();
    transform()->SetLocalPosition({fit.x, p.y, p.z});
}

// The downcast holds because Init stores nothing here but the bingo activator's game.
BingoGame* BingoView::Game() const { return static_cast<BingoGame*>(game.Get()); }

bool BingoView::Init(int count, BingoGameActivator* activator) {
    cardsCount = count;
    FitToScreen();
    auto* step = BingoTutorialStep::Instance();
    const bool tutorialCard = step && step->IsActive();
    auto* p = panel.Get(this);
    engine::Transform* parent = p ? p->transform() : transform();
    const float viewWidth = p ? p->width() : 0.f;
    const float panelX = p ? p->transform()->localPosition().x : 0.f;
    const float x0 = FirstCardX(count, cardSizeX, viewWidth, panelX);

    const auto tpl = engine::Resources::Exists(cardTemplate) ? engine::Resources::LoadTemplate(cardTemplate) : nullptr;
    if (!tpl) {
        engine::Debug::LogError("Bingo: no card template " + cardTemplate);
        return false;
    }
    // A card whose Init fails does not stop the loop: the rest are still made and the result is
    // false. A template without a Card component ends it at once, leaving the earlier cards in
    // place.
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        auto* go = engine::Resources::Instantiate(*tpl, parent);
        auto* card = go ? go->GetComponent<Card>() : nullptr;
        if (!card) {
            engine::Debug::LogError("Bingo: the card template " + cardTemplate + " has no card");
            if (go) engine::GameObject::Destroy(go);
            return false;
        }
        go->SetName("Card" + std::to_string(i));
        if (!card->Init(tutorialCard && i == 0)) ok = false;
        go->transform()->SetLocalPosition({x0 + cardSizeX * static_cast<float>(i), 0, 0});
        // Connected after the card's Init, so events it raises while setting up are not forwarded.
        card->OnFigureFound.Add([this](Card* c) { OnCardFigureFound.Raise(c); });
        card->OnCellClicked.Add([this](CardCell* c) { OnCellClicked.Raise(c); });
        card->OnCellSelected.Add([this](CardCell* c) { OnCellSelected.Raise(c); });
        cards.emplace_back(card);
    }
    // Cuts an earlier link first, so a repeated Init does not leave handlers on the old game.
    Unsubscribe();
    game = activator ? static_cast<BaseGame*>(activator->Game()) : nullptr;
    if (auto* g = Game()) {
        take_ = g->OnTakeMarkNumberHint.Add([this] { OnTakeMarkNumberHint(); });
        use_ = g->OnUseMarkNumberHint.Add([this] { OnUseMarkNumberHint(); });
    }
    return ok;
}

std::vector<Card*> BingoView::GetActiveCards() const {
    std::vector<Card*> out;
    // Cards that are gone or already have their figure are left out, so the hint and the random
    // tool work on open cards only.
    for (const auto& ref : cards)
        if (auto* c = ref.Get(); c && !c->IsFigureFound()) out.push_back(c);
    return out;
}

void BingoView::OnTakeMarkNumberHint() {
    // Taking the tool again while the message is up keeps the one window.
    if (tutorialView.Get()) return;
    tutorialView = TutorialMessage::ShowWindow(MarkNumberWindow, MarkNumberText);
}

void BingoView::OnUseMarkNumberHint() {
    auto* window = tutorialView.Get();
    // Forgotten before it is closed, so a call arriving during Close finds no window to close
    // again.
    tutorialView.Reset();
    if (window) window->Close();
}

void BingoView::Unsubscribe() {
    if (auto* g = Game()) {
        g->OnTakeMarkNumberHint.Remove(take_);
        g->OnUseMarkNumberHint.Remove(use_);
    }
    // The empty link makes a second call do nothing.
    game = BaseGame::Link();
}

void BingoView::OnDestroyed() {
    // The game may outlive the view, and its handlers here capture a raw this.
    Unsubscribe();
    SceneBehaviourEx::OnDestroyed();
}

}  // namespace MiniGames::Bingo

void MiniGames::Bingo::BingoView::Describe(engine::Schema<BingoView>& s) {
    s.Field("cardTemplate", &BingoView::cardTemplate)
        .Field("cardSizeX", &BingoView::cardSizeX)
        .Field("panel", &BingoView::panel)
        .Field("designLeft", &BingoView::designLeft)
        .Field("designRight", &BingoView::designRight);
}
