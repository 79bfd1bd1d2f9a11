/*
 * Joins the play's visual objects into pairs and starts each pair's animation when its turn comes.
 * The constructor hooks two events of the play: initialization builds the pairs, installs the win
 * check and starts the first pair, and each later change of object starts the pair that holds the
 * new one.
 */
#include "HOGameMorphAddition.h"

#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"

// One finished half is enough, and a half that no longer exists counts as finished, so it cannot
// hold up the win.
bool HOGameMorphAddition::MorphPair::IsFinished() const {
    auto *a = item1.Get(), *b = item2.Get();
    return !a || !b || a->State() == HOVisualObjectMorph::StateType::Finish ||
           b->State() == HOVisualObjectMorph::StateType::Finish;
}

void HOGameMorphAddition::MorphPair::StartAnimation() {
    // Either half can bring the pair's turn, so a second call must not restart the animation.
    if (isStarted) return;
    isStarted = true;
    if (auto* a = item1.Get()) a->StartAnimation();
    if (auto* b = item2.Get()) b->StartAnimation();
}

const std::vector<std::string>& HOGameMorphAddition::KeptTools() {
    static const std::vector<std::string> kept{"Items.HOTools.LightBulb", "Items.HOTools.Beetle"};
    return kept;
}

// Hooked at construction, so the addition has to exist before the play raises OnInitialized.
HOGameMorphAddition::HOGameMorphAddition(HOGame* game) : HOGameStandartSurveyAddition(game) {
    if (!game) return;
    initialized_ = game->OnInitialized.Add([this] { OnHoGameInitialized(); });
    changed_ = game->OnObjectChangedObject.Add(
        [this](HOObject* previous, HOObject* next) { OnObjectChanged(previous, next); });
}

HOGameMorphAddition::~HOGameMorphAddition() { Unsubscribe(); }

// Called from DestroyAddition and again from the destructor, so the play must still be alive at
// both times.
void HOGameMorphAddition::Unsubscribe() {
    if (hoGame) {
        hoGame->OnInitialized.Remove(initialized_);
        hoGame->OnObjectChangedObject.Remove(changed_);
    }
    initialized_ = changed_ = {};
}

void HOGameMorphAddition::DestroyAddition() {
    HOGameStandartSurveyAddition::DestroyAddition();
    Unsubscribe();
}

void HOGameMorphAddition::OnHoGameInitialized() {
    if (!hoGame) return;
    hoGame->SetCheckWin([this] { return CheckWin(); });
    const auto order = hoGame->HOVisualObjectsWithOrder;
    // Steps by two: five objects give the pairs 0-1 and 2-3, and object 4 stays unpaired and
    // outside CheckWin.
    for (std::size_t i = 0; i + 1 < order.size(); i += 2) {
        auto *first = order[i].Get(), *second = order[i + 1].Get();
        if (!first || !second) continue;
        auto* m1 = first->gameObject()->AddComponent<HOVisualObjectMorph>();
        auto* m2 = second->gameObject()->AddComponent<HOVisualObjectMorph>();
        // The halves start in opposite states, and each is given the other as its partner.
        m1->Init(first, second, HOVisualObjectMorph::AnimStateType::Show);
        m2->Init(second, first, HOVisualObjectMorph::AnimStateType::Hide);
        morphPairs.push_back(MorphPair{m1, m2});
    }
    if (!morphPairs.empty()) morphPairs.front().StartAnimation();
    DiasableHints();
}

void HOGameMorphAddition::OnObjectChanged(HOObject*, HOObject* next) {
    auto* visual = next ? next->VisualObject.Get() : nullptr;
    auto* morph = visual ? visual->gameObject()->GetComponent<HOVisualObjectMorph>() : nullptr;
    if (!morph) return;
    for (auto& pair : morphPairs)
        if (pair.Contains(morph)) pair.StartAnimation();
}

// With no pairs at all the result is true.
bool HOGameMorphAddition::CheckWin() const {
    for (const auto& pair : morphPairs)
        if (!pair.IsFinished()) return false;
    return true;
}

void HOGameMorphAddition::DiasableHints() {
    if (hideToolButtons) hideToolButtons(KeptTools());
}
