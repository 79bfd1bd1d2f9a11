/*
 * Plays scratch cards from the inventory through the real window: Use on a card spends one and
 * opens the view, whose cells are then pressed, dragged and released like a finger would do. The
 * game counts opened cells up to its sequence end, then becomes won or lost, and stepping the
 * world lets the fades, the remaining cells and the prize window follow. The tests share one
 * window manager and player, so they read results back as open windows, inventory counts, coins
 * and sent analytics names. A chance of 1 or 0 on the prizes steers a card to a win or a loss.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gui/common/MessageBox.h"
#include "minigames/scratchcard/Cell.h"
#include "minigames/scratchcard/ScratchCardItemModel.h"
#include "minigames/scratchcard/ScratchCardStarter.h"
#include "minigames/scratchcard/ScratchCardView.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/services/Analytics.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/drops/DropsTestSupport.h"
#include "player/windows/BoughtWindowStarter.h"
#include "player/windows/BoughtWindowViewController.h"

namespace {

using MiniGames::ScratchCard::Cell;
using Game = MiniGames::ScratchCard::ScratchCardGame;
using ScratchWindowState = ViewController::WindowState;

// Supplies the card, the open view and the finger gestures that the tests below combine.
class ScratchCardGameTest : public droptest::DropsWorld {
protected:
    ScratchCardGameTest() {
        // The window and its two particle templates have to be in place before a card is used,
        // since using it builds the view from them.
        for (const char* f :
             {"GUI/MiniGames/ScratchCard/ScratchCardView.json", "GUI/MiniGames/ScratchCard/MoveParticles.json",
              "GUI/MiniGames/ScratchCard/SplashParticles.json"})
            CopyShipped(f);
        // Needed for the question asked when a card in play is left.
        CopyShipped("GUI/Common/MessageBox.json");
    }

    // A card whose prizes all share one chance of winning; held twice in the inventory.
    std::shared_ptr<ScratchCardItemModel> Card(float percentage, int prizes = 3) {
        // Cards made here share one name, so a second call adds to the same inventory count: 2 and
        // 2 give 4.
        auto card = std::make_shared<ScratchCardItemModel>("TestCard");
        // Three paths are listed, so prizes must not exceed 3.
        const char* paths[] = {"Items.Resources.Coins", "Items.HOTools.Magnet", "Items.HOTools.LightBulb"};
        for (int i = 0; i < prizes; ++i) {
            // Coins come as 40 and the tools as a single piece, which the winning test relies on
            // when it checks what was granted.
            auto prize = std::make_shared<InventoryModel::Item>(paths[i], i == 0 ? 40 : 1, percentage);
            // The model is set by hand because a card with a prize that has no model refuses to be
            // used.
            prize->Model = Item(paths[i]);
            card->Items.push_back(prize);
        }
        Player()->Inventory()->AddInventoryItem(card, 2, false);
        return card;
    }
    // Looks the window up by type name on each call and gives null when there is none, so it
    // serves both to fetch the view and to check that it is gone. The starter built here merely
    // supplies the type for the name.
    ScratchCardView* OpenView() {
        auto views = wm_->GetAllWindows(WindowsManager::GetFullWindowTypeName(ScratchCardStarter(nullptr)), false);
        return views.empty() ? nullptr : dynamic_cast<ScratchCardView*>(views.back());
    }
    // Gives null once no cell is closed. The play loops stay clear of that, as a game ends after
    // at most four of its nine cells.
    Cell* NextClosed(ScratchCardView* v) {
        for (auto* c : v->Cells())
            if (c->State() == Cell::StateType::Closed) return c;
        return nullptr;
    }
    // Press, a short drag and a release on the next closed cell.
    void Scratch(Cell* c) {
        // The press makes the cell the active one, the drag erases along its way, and the release
        // opens the cell whatever is left of its cap.
        c->OnPress(true);
        c->OnDrag({20, 0});
        c->OnPress(false);
    }
    bool Sent(const std::string& name) {
        const auto names = engine::services::Analytics::SentNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(ScratchCardGameTest, AWinningCardIsSpentShowsTheTripleAndGrantsItsPrize) {
    BindScene();
    auto card = Card(1.f);
    const int coins = Player()->PlayerInfo()->Coins();
    ASSERT_TRUE(card->Use());
    EXPECT_EQ(InventoryCount("TestCard"), 1) << "one card spent";
    auto* v = OpenView();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->Game(), nullptr);
    ASSERT_EQ(v->Cells().size(), 9u);
    EXPECT_TRUE(v->Game()->IsWin());
    // A winning order ends after 3 or 4 cells, depending on where the one odd prize falls, so the
    // loop asks the game and does not fix a number.
    const int end = v->Game()->SequenceEnd();
    for (int i = 0; i < end; ++i) {
        // Checked before each scratch: the game must stay active until the last cell of the
        // sequence is open, and not end earlier.
        EXPECT_EQ(v->Game()->State(), Game::MiniGameState::Active);
        auto* c = NextClosed(v);
        Scratch(c);
        EXPECT_EQ(c->State(), Cell::StateType::Open);
        // Texel (64, 32) is the middle of the 128 by 64 mask.
        EXPECT_LT(c->Mask()->Texture().GetAlpha(64, 32), 1.f) << "the press and drag erased the mask";
    }
    EXPECT_EQ(v->Game()->State(), Game::MiniGameState::GameWin);
    // Copied now, because the view is closed by the time the granted prize is compared with it.
    const auto target = v->Game()->TargetItem();
    int selected = 0;
    // IsSelected counts as 1 or 0, so the sum is the number of highlighted cells.
    for (auto* c : v->Cells()) selected += c->IsSelected();
    EXPECT_EQ(selected, 3) << "the triple is highlighted";
    EXPECT_EQ(BoughtWindowViewController::Instance(), nullptr) << "the win window waits a second";
    // Long enough for the untouched cells to open, the mask panels to fade and the delayed win
    // window to appear.
    Step(8);
    for (auto* c : v->Cells()) {
        EXPECT_EQ(c->State(), Cell::StateType::Open) << "the rest opened by themselves";
        EXPECT_FLOAT_EQ(c->mask.Get(c)->alpha(), 1.f) << "the mask panel faded back in";
    }
    EXPECT_TRUE(Sent("Scratchcards:Win"));
    auto* bought = BoughtWindowViewController::Instance();
    ASSERT_NE(bought, nullptr);
    ASSERT_EQ(bought->Items.size(), 1u);
    EXPECT_TRUE(bought->Items[0].Compare(target));
    EXPECT_EQ(bought->ResourceOrigin, ResourceAnalytics::ItemType::ScratchCard);
    v->OnCloseButton();
    EXPECT_NE(OpenView(), nullptr) << "closing does nothing after a win";
    // The prize window is still opening here, so the test waits until it is fully visible before
    // closing it.
    ASSERT_TRUE(StepUntil([&] { return bought->State() == ScratchWindowState::Visible; }));
    bought->Close();
    Step(30);
    EXPECT_EQ(OpenView(), nullptr) << "the scratch window closes with the win window";
    // Which of the three prizes wins is random. Coins go to the player's balance, so they are
    // measured against the amount read before play, while a tool shows up as one inventory item.
    if (target.ItemName == "Items.Resources.Coins")
        EXPECT_EQ(Player()->PlayerInfo()->Coins(), coins + 40);
    else
        EXPECT_EQ(InventoryCount(target.ItemName), 1);
}

TEST_F(ScratchCardGameTest, OneCellScratchesAtATimeAndALossClosesAtOnce) {
    BindScene();
    auto card = Card(0.f);
    ASSERT_TRUE(card->Use());
    auto* v = OpenView();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->Game(), nullptr);
    // Even a chance of 0 can win when the random draw is exactly 0, and the checks below hold for
    // a loss only.
    if (v->Game()->IsWin()) GTEST_SKIP() << "an exact 0 draw";
    auto* first = v->Cells()[0];
    auto* second = v->Cells()[1];
    first->OnPress(true);
    EXPECT_EQ(first->State(), Cell::StateType::Scratch);
    // The whole press and release on the second cell falls between the first cell's press and
    // release, so the first still holds the scratch.
    second->OnPress(true);
    second->OnPress(false);
    EXPECT_EQ(second->State(), Cell::StateType::Closed) << "another cell meanwhile does nothing";
    // A refused press must not hand the cell a prize either, or the order of the sequence would
    // move on by one.
    EXPECT_FALSE(second->HasItem());
    first->OnPress(false);
    EXPECT_EQ(first->State(), Cell::StateType::Open) << "a release opens the active cell fully";
    while (v->Game()->State() == Game::MiniGameState::Active) Scratch(NextClosed(v));
    EXPECT_EQ(v->Game()->State(), Game::MiniGameState::GameFail);
    // The index counts the cells opened in play, so a finished game has it equal to the end, 3 or
    // 4.
    EXPECT_EQ(v->Game()->SequenceIndex(), v->Game()->SequenceEnd());
    Step(8);
    EXPECT_TRUE(Sent("Scratchcards:Fail"));
    EXPECT_FLOAT_EQ(v->failMessage.Get(v)->alpha(), 1.f) << "the fail message faded in";
    EXPECT_FLOAT_EQ(v->tip.Get(v)->alpha(), 0.f);
    EXPECT_EQ(BoughtWindowViewController::Instance(), nullptr);
    // After a loss the close button works straight away, with no question, unlike during play or
    // after a win.
    v->OnCloseButton();
    Step(30);
    EXPECT_EQ(OpenView(), nullptr);
}

TEST_F(ScratchCardGameTest, DustFollowsTheScratchingFingerAsMuchAsItErasesAndTheOpeningSplashes) {
    BindScene();
    auto card = Card(0.f);
    ASSERT_TRUE(card->Use());
    auto* v = OpenView();
    ASSERT_NE(v, nullptr);
    auto* cell = v->Cells()[0];
    auto* move = cell->MoveParticles();
    auto* splash = cell->SplashParticles();
    ASSERT_TRUE(move && splash);
    auto* dust = move->GetComponent<engine::ParticleSystem>();
    auto* burst = splash->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(dust && burst);
    // Read before the press, because scratching changes this rate and the later checks compare
    // with the untouched value.
    const float rate = dust->rateOverDistance;  // the template's, while idle
    EXPECT_GT(rate, 0.f);
    EXPECT_FALSE(dust->isEmitting());
    EXPECT_FALSE(burst->isPlaying());

    cell->OnPress(true);
    ASSERT_EQ(cell->State(), Cell::StateType::Scratch);
    EXPECT_TRUE(dust->isEmitting());
    EXPECT_FLOAT_EQ(dust->rateOverDistance, rate) << "intensity 1 at the press";
    // Drags are moves relative to the last point: this one goes 30 units to the right, and the {0,
    // 0} further down stays where it is.
    cell->OnDrag({30, 0});
    const float stroke = dust->rateOverDistance;
    EXPECT_GT(stroke, 0.f);
    EXPECT_LT(stroke, rate) << "a stroke over fresh cap erases less than the disc's full area";
    cell->OnDrag({0, 0});
    EXPECT_LT(dust->rateOverDistance, stroke * 0.5f) << "the same spot again: little left to erase, little dust";
    // Far outside the cell, the dust stays on its edge.
    cell->OnDrag({5000, 5000});
    const auto at = move->transform()->localPosition();
    EXPECT_LT(at.x, 5000.f);
    EXPECT_LT(at.y, 5000.f);
    // Together with the upper bounds this shows that the dust is held on the side where the finger
    // left, and not put back to the middle.
    EXPECT_GT(at.x, 0.f);
    cell->OnPress(false);
    EXPECT_FALSE(dust->isEmitting()) << "the release stops the dust";
    EXPECT_EQ(cell->State(), Cell::StateType::Open);
    EXPECT_TRUE(burst->isPlaying()) << "the opening splashes";
    EXPECT_GT(burst->particleCount(), 0);
}

TEST_F(ScratchCardGameTest, LeavingACardInPlayAsksFirstAndOKForfeitsIt) {
    BindScene();
    auto card = Card(1.f);
    ASSERT_TRUE(card->Use());
    auto* v = OpenView();
    ASSERT_NE(v, nullptr);
    // Back is pressed once the opening has finished, so the question comes from a window in its
    // normal state.
    ASSERT_TRUE(StepUntil([&] { return v->State() == ScratchWindowState::Visible; }));
    // A tap beside the window must not end a card that is already paid for.
    EXPECT_FALSE(v->CloseByTapOnBackground);
    v->OnBackButton();
    Step(4);
    EXPECT_EQ(MessageBox::ActiveMessages(), 1) << "the back key asks as the close button does";
    EXPECT_NE(OpenView(), nullptr);
    // The question is one window among those open, so it is found by its type.
    MessageBoxViewController* box = nullptr;
    for (auto* w : wm_->GetAllWindows())
        if (auto* b = dynamic_cast<MessageBoxViewController*>(w)) box = b;
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->MessageInfo());
    EXPECT_EQ(box->MessageInfo()->idMessageText, "ID_Text_MessageExitScratchCard");
    EXPECT_TRUE(box->MessageInfo()->UseRedColor);
    MessageBoxViewController::MessageBoxBag bag;
    // Runs the first button's action directly, which stands for the player choosing OK.
    box->MessageInfo()->OnFirstButtonAction(bag);
    Step(20);
    EXPECT_EQ(OpenView(), nullptr) << "OK closes the card";
    // Two were held and Use took one. Leaving gives nothing back.
    EXPECT_EQ(InventoryCount("TestCard"), 1) << "and it stays spent";
}

TEST_F(ScratchCardGameTest, ACellShowsItsCountFromTwoAndIsHighlightedOnce) {
    auto card = Card(1.f);
    ASSERT_TRUE(card->Use());
    auto* v = OpenView();
    ASSERT_NE(v, nullptr);
    auto* cell = v->Cells()[0];
    auto* label = cell->Label.Get(cell);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "hidden until a prize is set";
    // The order matters: 5 shows the label, 1 has to hide a label that is already shown, and 2 has
    // to bring it back. A null text means there is nothing to compare while the label is hidden.
    const struct {
        int count;
        bool shown;
        const char* text;
    } cases[] = {{5, true, "x5"}, {1, false, nullptr}, {2, true, "x2"}};
    for (const auto& c : cases) {
        cell->SetItem(InventoryModel::Item("Items.HOTools.Magnet", c.count));
        EXPECT_EQ(label->gameObject()->activeSelf(), c.shown) << c.count;
        if (c.text) {
            EXPECT_EQ(label->text(), c.text);
        }
    }
    auto* own = cell->GetUISprite();
    ASSERT_NE(own, nullptr);
    cell->Select();
    EXPECT_TRUE(cell->IsSelected());
    EXPECT_EQ(own->spriteName(), "ltr_scratch_bg2");
    // A name that Select would not set itself, so a second write of the highlight sprite would be
    // noticed.
    own->SetSpriteName("changed");
    cell->Select();
    EXPECT_EQ(own->spriteName(), "changed") << "a second Select changes nothing";
}

TEST_F(ScratchCardGameTest, AnUnplayableCardIsRefusedAndKept) {
    ExpectErrors();
    // A card needs three prizes, and this one has two.
    auto twoPrizes = Card(1.f, 2);
    EXPECT_FALSE(twoPrizes->Use());
    EXPECT_EQ(InventoryCount("TestCard"), 2);
    auto unknown = Card(1.f);  // four held now
    // One prize without a model is enough for a refusal, and the check has to come before the card
    // is spent, so the count stays at 4.
    unknown->Items[1]->Model = nullptr;
    EXPECT_FALSE(unknown->Use());
    EXPECT_EQ(InventoryCount("TestCard"), 4);
    EXPECT_EQ(OpenView(), nullptr);
}

TEST_F(ScratchCardGameTest, AnInstantCardWaitsForTheReceivedItemsWindowToClose) {
    BindScene();
    auto card = Card(1.f);
    card->InstantlyLaunch = true;
    // Opened by hand as a received items window from a quest, so that the card finds one on screen
    // when it is used.
    auto ref = wm_->CreateWindow<BoughtWindowViewController>(
        nullptr, std::make_shared<BoughtWindowStarter>(InventoryModel::Item("Items.Resources.Coins", 5),
                                                       ResourceAnalytics::ItemType::Quest, true, true));
    auto* bought = ref ? ref->View() : nullptr;
    ASSERT_NE(bought, nullptr);
    bought->Show();
    // True means that the card was accepted, not that it has opened: the view and the spending
    // both come after the other window closes.
    ASSERT_TRUE(card->Use());
    EXPECT_EQ(OpenView(), nullptr);
    EXPECT_EQ(InventoryCount("TestCard"), 2) << "nothing spent while waiting";
    ASSERT_TRUE(StepUntil([&] { return bought->State() == ScratchWindowState::Visible; }));
    bought->Close();
    Step(10);
    EXPECT_NE(OpenView(), nullptr);
    EXPECT_EQ(InventoryCount("TestCard"), 1);
}

TEST(ScratchCardSkinTest, SkinsChooseTheirSpritePairs) {
    using Skin = ScratchCardItemModel::SkinType;
    // The pairs cannot be derived from the skin's name: Emerald takes the energy cap and Ruby the
    // random one. The last row casts 9, which is none of the skins named before it.
    const struct {
        Skin skin;
        const char *background, *cap;
    } cases[] = {
        {Skin::Crystals, "ltr_b_cristal", "ltr_scratch_cristal"}, {Skin::Coins, "ltr_b_coin", "ltr_scratch_coin"},
        {Skin::Emerald, "ltr_b_emerald", "ltr_scratch_energy"},   {Skin::Ruby, "ltr_b_ruby", "ltr_scratch_random"},
        {Skin::Silver, "ltr_b_silver", "ltr_scratch_silver"},     {static_cast<Skin>(9), "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(ScratchCardItemModel::BackgroundSprite(c.skin), c.background);
        EXPECT_EQ(ScratchCardItemModel::CapSprite(c.skin), c.cap);
    }
}

}  // namespace
