#pragma once
// One memory card in a slot of the board: shows the board model's card, its picture side or its back, and
// plays the fall, turn, match and vanish animations the model's state changes ask for. A tap (a touch
// released on the card where it began, through its input sink) goes to the board, which decides whether it
// counts.
#include "core/scripts/SceneBehaviourEx.h"
#include "minigames/memorycards/BoardModel.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UISprite;
}

namespace MiniGames::MemoryCards {

class Board;

class Card : public SceneBehaviourEx {
public:
    using StateType = CardModel::StateType;

    engine::Event<Card*> OnClick;  // a valid tap, before the card turns
    engine::Event<Card*> OnOpen;   // a turn-over that reports completion ended

    // The picture side (its sprite is named after the id, "1" to "12") and the back; one of them shows.
    engine::ui::ObjectRef<engine::ui::UISprite> frontSprite, backSprite;
    engine::ui::ObjectRef<engine::ui::UISprite> activeSprite;  // highlight while a tapped card is open
    engine::ui::ObjectRef<engine::ui::UISprite> shineSprite;   // flash of a match
    engine::ui::ObjectRef<engine::GameObject> matchEffect;     // particles of a match

    // Binds the card to its board's model entry `index` (dealt order) and shows its picture.
    void Init(Board* board, int index);
    int Index() const { return index_; }
    StateType State() const;
    int Id() const;
    bool IsHinted() const;
    int X() const;
    int Y() const;
    // The picture's sprite name on the front side.
    void ShowPicture();

    // The model's notices, sent by the board.
    void StateChanged(StateType s);
    void TurnStarted(bool up);
    // A tap on the card, from its input sink.
    void Tap();

    static void Describe(engine::Schema<Card>& s);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    const CardModel* Model() const;
    void Fall();
    void MatchAnimation();
    void Vanish();
    void OnSinkUp(engine::GameObject*);

    engine::Ref<Board> board_;
    int index_ = -1;
    engine::Vector3 target_{};  // local position the card lands on
    bool listening_ = false;
};

}  // namespace MiniGames::MemoryCards
