/*
 * Tests the board and its cards as scene objects: slots filled from a card template, sprites,
 * positions, sounds and input. The fixture builds a 20-slot board by hand and records the name of
 * each sound played, and the tests step frames of 0.1 s to let the animations run. Taps are made
 * on the card directly or through its input sink, and the results are read from the board's events
 * and the cards' states.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/Randomizer.h"
#include "ho/HOSounds.h"
#include "minigames/memorycards/Board.h"
#include "minigames/memorycards/Card.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/InputSink.h"
#include "support/TestSupport.h"

namespace {

using MiniGames::MemoryCards::Board;
using MiniGames::MemoryCards::Card;
using CardState = Card::StateType;

// A board of `slots` bare slots and an inactive card template with a front, a back and a highlight.
class MemoryCardsBoardTest : public qmtest::AppTest {
protected:
    // The order matters here. The seed is set before the deal so that it repeats, the sprites are
    // set on the template before cards are made from it, and the slots exist before Create, which
    // puts a card in each of them.
    MemoryCardsBoardTest() {
        sounds = HOSounds::OnPlayed.Add([this](const std::string& name) { played.push_back(name); });
        Randomizer::InitState(5);
        tpl = engine::GameObject::Create("CardTemplate");
        auto* card = tpl->AddComponent<Card>();
        auto side = [&](const char* name) {
            return engine::GameObject::Create(name, tpl->transform())->AddComponent<engine::ui::UISprite>();
        };
        card->frontSprite.Set(side("Front"));
        card->backSprite.Set(side("Back"));
        card->activeSprite.Set(side("Active"));
        tpl->SetActive(false);
        root = engine::GameObject::Create("Board-4x5");
        board = root->AddComponent<Board>();
        for (int i = 0; i < 20; ++i) engine::GameObject::Create("Slot" + std::to_string(i), root->transform());
        board->Create(card);
    }
    // The sound event is shared and its handler holds this, so it is removed before the fixture
    // goes away; a sound played later would otherwise write to a dead list.
    ~MemoryCardsBoardTest() override {
        HOSounds::OnPlayed.Remove(sounds);
        engine::GameObject::DestroyImmediate(root);
        engine::GameObject::DestroyImmediate(tpl);
    }
    long Count(const std::string& s) const { return std::count(played.begin(), played.end(), s); }

    engine::Connection sounds{};
    std::vector<std::string> played;
    engine::GameObject* tpl = nullptr;
    engine::GameObject* root = nullptr;
    Board* board = nullptr;
};

}  // namespace

TEST_F(MemoryCardsBoardTest, CardsFallInTurnOnTapsAndAMatchRaisesOnce) {
    ASSERT_EQ(board->Cards().size(), 20u);
    EXPECT_EQ(board->MatchCount(), 10);
    for (const auto& ref : board->Cards()) {
        Card* c = ref.Get();
        ASSERT_TRUE(c);
        // A card's picture is chosen by naming the sprite after its id: the card with id 7 shows
        // sprite "7".
        EXPECT_EQ(c->frontSprite.Get(c)->spriteName(), std::to_string(c->Id()));
        EXPECT_EQ(c->transform()->parent()->parent(), root->transform()) << "each card stands in a slot";
    }
    int matches = 0, clicks = 0;
    board->OnMatch.Add([&] { ++matches; });
    board->OnCardClick.Add([&](Card*) { ++clicks; });
    Frames(1, 0.1f);
    EXPECT_EQ(Count("Appearance"), 1);
    Card* first = board->Cards()[0].Get();
    first->Tap();
    EXPECT_EQ(clicks, 0) << "no taps while the cards fall in";
    // Three seconds in total, enough for the wave and the landing of the last cards.
    Frames(30, 0.1f);
    EXPECT_EQ(board->State(), Board::StateType::Idle);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().y, 0.f) << "landed on its slot";

    Card* twin = nullptr;
    // Twenty slots hold ten pictures twice, so exactly one other card has this id.
    for (const auto& ref : board->Cards())
        if (ref.Get() != first && ref->Id() == first->Id()) twin = ref.Get();
    ASSERT_TRUE(twin);
    first->Tap();
    // Both taps come before the first card has finished turning: the board takes the second one
    // without waiting.
    twin->Tap();
    EXPECT_EQ(Count("TurnOver"), 2);
    // 0.3 s, just over the quarter second of a turn, so the pair has been judged.
    Frames(3, 0.1f);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(first->State(), CardState::Matched);
    EXPECT_TRUE(first->frontSprite.Get(first)->gameObject()->activeSelf());
    EXPECT_FALSE(first->backSprite.Get(first)->gameObject()->activeSelf());

    int hidden = 0;
    board->HideAnimation([&] { ++hidden; });
    Frames(20, 0.1f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Count("Disappearance"), 1);
}

// The cards stand under the scene camera: the input manager's click on a card's sink is the tap that counts.
TEST_F(MemoryCardsBoardTest, ASceneClickOnACardsSinkTapsIt) {
    int clicks = 0;
    board->OnCardClick.Add([&](Card*) { ++clicks; });
    Frames(30, 0.1f);
    ASSERT_EQ(board->State(), Board::StateType::Idle);
    Card* card = board->Cards()[3].Get();
    auto* sink = card->GetInputSink();
    ASSERT_TRUE(sink) << "the card listens through an input sink";
    // The three calls follow the order of a real click: press, release over the same object,
    // release. The tap is counted by the time the release is through, not on the press.
    sink->CallMethod(InputSink::InputMethod::OnMouseDownFromIM);
    EXPECT_EQ(clicks, 0) << "a press alone is no tap";
    sink->CallMethod(InputSink::InputMethod::OnMouseUpAsButtonFromIM);
    sink->CallMethod(InputSink::InputMethod::OnMouseUpFromIM);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(card->State(), CardState::OpenAnimation);
}
