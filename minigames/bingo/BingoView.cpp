#include "BingoView.h"

#include <algorithm>

#include "BingoGame.h"
#include "BingoGameActivator.h"
#include "BingoTutorialStep.h"
#include "Card.h"
#include "gui/tutorial/TutorialMessage.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/panels/UIPanel.h"

QM_COMPONENT(MiniGames::Bingo::BingoView, "BingoView");

namespace MiniGames::Bingo {

float BingoView::FirstCardX(int count, float size, float viewWidth, float panelX) {
    if (count == 1) return -panelX;
    return std::max(-(static_cast<float>(count) - 1) * size / 2, -viewWidth / 2);
}

BingoGame* BingoView::Game() const { return static_cast<BingoGame*>(game.Get()); }

bool BingoView::Init(int count, BingoGameActivator* activator) {
    cardsCount = count;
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
        card->OnFigureFound.Add([this](Card* c) { OnCardFigureFound.Raise(c); });
        card->OnCellClicked.Add([this](CardCell* c) { OnCellClicked.Raise(c); });
        card->OnCellSelected.Add([this](CardCell* c) { OnCellSelected.Raise(c); });
        cards.emplace_back(card);
    }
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
    for (const auto& ref : cards)
        if (auto* c = ref.Get(); c && !c->IsFigureFound()) out.push_back(c);
    return out;
}

void BingoView::OnTakeMarkNumberHint() {
    if (tutorialView.Get()) return;
    tutorialView = TutorialMessage::ShowWindow(MarkNumberWindow, MarkNumberText);
}

void BingoView::OnUseMarkNumberHint() {
    auto* window = tutorialView.Get();
    tutorialView.Reset();
    if (window) window->Close();
}

void BingoView::Unsubscribe() {
    if (auto* g = Game()) {
        g->OnTakeMarkNumberHint.Remove(take_);
        g->OnUseMarkNumberHint.Remove(use_);
    }
    game = BaseGame::Link();
}

void BingoView::OnDestroyed() {
    Unsubscribe();
    SceneBehaviourEx::OnDestroyed();
}

}  // namespace MiniGames::Bingo

void MiniGames::Bingo::BingoView::Describe(engine::Schema<BingoView>& s) {
    s.Field("cardTemplate", &BingoView::cardTemplate)
        .Field("cardSizeX", &BingoView::cardSizeX)
        .Field("panel", &BingoView::panel);
}
