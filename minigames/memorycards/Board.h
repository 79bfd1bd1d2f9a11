#pragma once
// The memory-card board of one board template: its slots (direct children) get a card each, the model
// deals and runs the rules, and this script advances the model by scaled frame time and plays the board's
// sounds. Events name what happened on the board; damage, winning and losing belong to the battle.
#include <functional>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "minigames/memorycards/BoardModel.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"

namespace MiniGames::MemoryCards {

class Card;

class Board : public SceneBehaviourEx {
public:
    using StateType = BoardModel::StateType;
    static constexpr int MaxCardId = BoardModel::MaxCardId;

    engine::Event<Card*> OnCardClick;  // a closed card was tapped and is about to turn over
    engine::Event<Card*> OnCardOpen;   // a card finished turning up by a tap or the open-pair tool
    engine::Event<> OnMatch;
    engine::Event<> OnMismatch;
    engine::Event<> OnShowAnimationFinished;  // the appearance wave is over and the board accepts taps

    int CountX = 4, CountY = 5;
    float PlayerHealthMultipler = 5;  // player health = this x pairs
    engine::Vector3 Offset{};         // local position under the battle's activator

    // Puts a copy of `cardTemplate` in every slot and deals; once, right after the template is placed.
    void Create(const Card* cardTemplate);
    // The disappearance wave; `onCompleted` runs once it is over.
    void HideAnimation(std::function<void()> onCompleted);
    void UseOpenPairHint() { model_.UseOpenPairHint(); }
    void UseShowAllHint() { model_.UseShowAllHint(); }
    // Tutorial rigging while `card` is still closed; false when no card to swap with stands yet.
    bool SetTutorMatch(const Card* selectedCard, const Card* card);
    bool SetTutorMismatch(const Card* selectedCard, const Card* card);
    void Match() { model_.Match(); }
    void Mismatch() { model_.Mismatch(); }

    int MatchCount() const { return model_.MatchCount(); }
    StateType State() const { return model_.State(); }
    // In dealt order; entry k shows the model's card k.
    const std::vector<engine::Ref<Card>>& Cards() const { return cards_; }
    const BoardModel& Model() const { return model_; }
    BoardModel& Model() { return model_; }
    // A card's tap; false when it does not count.
    bool Tap(const Card* card);

    static void Describe(engine::Schema<Board>& s);

protected:
    void Start() override;
    void Update() override;

private:
    void RefreshPictures();
    Card* CardAt(int index) const;

    BoardModel model_;
    std::vector<engine::Ref<Card>> cards_;
};

}  // namespace MiniGames::MemoryCards
