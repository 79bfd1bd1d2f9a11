#pragma once
// The bingo HUD's card row: it makes the cards from the card template under the panel, side by side
// `cardSizeX` apart and centred, forwards their events, and shows the mark-number message while a
// mark-any-number use is in hand. The ball launcher sits on the same object.
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "ho/game/BaseGame.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class ViewController;
namespace engine::ui {
class UIPanel;
}

namespace MiniGames::Bingo {

class BingoGame;
class BingoGameActivator;
class Card;
class CardCell;

class BingoView : public SceneBehaviourEx {
public:
    static inline const std::string MarkNumberWindow = "BingoTargetTutorialMessageWindow";  // of "Tutorial/Messages"
    static inline const std::string MarkNumberText = "ID_Text_BingoGameMarkNumberHint";

    engine::Event<Card*> OnCardFigureFound;
    engine::Event<CardCell*> OnCellClicked;
    engine::Event<CardCell*> OnCellSelected;

    std::string cardTemplate;  // resource path
    float cardSizeX = 400.f;
    engine::ui::ObjectRef<engine::ui::UIPanel> panel;
    // Interface units: the span left of the HUD column the cards and the ball row were laid out in (a
    // 1920x1080 screen's).
    float designLeft = -910.f;
    float designRight = 670.f;

    struct Fit {
        float scale = 1.f;  // never above 1
        float x = 0.f;      // interface units
    };
    // The scale and shift that put the span [designL, designR] inside [left, right], centred there.
    static Fit FitSpan(float designL, float designR, float left, float right);
    // Fits this object (cards and balls) to the screen left of its HUD's screen area.
    void FitToScreen();

    // Makes the cards; false, logged, when the template is missing or does not hold 25 cells.
    bool Init(int count, BingoGameActivator* activator);
    // The first card x of `count` cards `size` apart in a view `viewWidth` wide; one card sits at -panelX.
    static float FirstCardX(int count, float size, float viewWidth, float panelX);

    const std::vector<engine::Ref<Card>>& Cards() const { return cards; }
    std::vector<Card*> GetActiveCards() const;
    ViewController* TutorialView() const { return tutorialView.Get(); }

    static void Describe(engine::Schema<BingoView>& s);

protected:
    void OnDestroyed() override;

private:
    BingoGame* Game() const;
    void OnTakeMarkNumberHint();
    void OnUseMarkNumberHint();
    void Unsubscribe();

    std::vector<engine::Ref<Card>> cards;
    BaseGame::Link game;
    int cardsCount = 0;
    engine::Ref<ViewController> tutorialView;
    engine::Connection take_{}, use_{};
};

}  // namespace MiniGames::Bingo
