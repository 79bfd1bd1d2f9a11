// The find panel window over a real play: a found name is wiped out before the play hears of the find,
// then the slot springs back with the next name; once nothing is queued, a found name leaves its slot empty.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOGameActivator.h"
#include "ho/HOGameSupport.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho/modes/HOPixelization.h"
#include "ho_ui/HOPanelViewController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"
#include "scene/InputSink.h"

namespace {

class HOPanelTest : public qmtest::HOGameWorld {
protected:
    // The play as the activator builds it, with the shipped text panel; frames run until it has started.
    void Build(int objects) {
        hoa = qmtest::MakeScene("Harbour", qmtest::GridObjects(objects));
        ASSERT_NE(hoa, nullptr);
        ASSERT_NE(InstancesManager::WindowsManager(), nullptr);
        hoa->CreateGame(UniversalController::Instance()->HOSceneAndGUIModifier());
        game = hoa->HOGameShared();
        ASSERT_TRUE(game);
        panel = dynamic_cast<HOPanelViewController*>(game->HOPanelViewController.Get());
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < 120 && !game->Initialized(); ++i) Frames(1);
        ASSERT_TRUE(game->Initialized());
    }
    engine::ui::UILabel* Label(int slot) { return dynamic_cast<engine::ui::UILabel*>(panel->FindControlByIndex(slot)); }
    static void Tap(HOObject* o) {
        o->VisualObject.Get()->gameObject()->GetComponent<InputSink>()->OnMouseUpAsButtonFromIM();
    }
    // Frames until `done` holds; how many ran, or -1 when it never did.
    template <typename F>
    int FramesUntil(F done, int most = 300) {
        for (int i = 0; i < most; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return done() ? most : -1;
    }
    HOPanelViewController* panel = nullptr;
};

TEST_F(HOPanelTest, AFoundNameIsWipedOutBeforeThePlayHearsOfItAndTheNextNameSpringsIn) {
    Build(8);
    auto* layer = panel->PanelLayer();
    auto* found = layer->At(0);
    ASSERT_NE(found, nullptr);
    auto* next = game->HOVisualObjectsWithOrder[4]->MyHOObject();
    auto* label = Label(0);
    ASSERT_NE(label, nullptr);
    auto* home = label->transform()->parent();
    const auto drawnAt = label->transform()->position();
    EXPECT_EQ(label->text(), found->LocalizationName());
    int arrived = 0;
    game->OnObjectEndAction.Add([&](HOObject*) { ++arrived; });

    Tap(found);
    ASSERT_GE(FramesUntil([&] { return arrived == 1; }), 0);
    // Arrived: the wipe runs, the play has not been told yet.
    EXPECT_EQ(game->HOObjects().size(), 6u);
    EXPECT_TRUE(Played("ho_panel_erase"));
    auto* clip = engine::ui::UIPanel::Find(label->transform());
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->transform(), home) << "the name is wiped under a clipping panel of its own";
    EXPECT_TRUE(clip->hasClipping());
    EXPECT_LT(engine::Vector3::Distance(clip->transform()->position(), drawnAt), 0.01f) << "the wipe covers the name";
    Frames(15);
    // Half way, the clip has run over half the name from its right edge.
    EXPECT_NEAR(clip->clipOffset().x, -label->width() / 2.f, label->width() * 0.1f);
    EXPECT_EQ(label->text(), found->LocalizationName());
    EXPECT_EQ(game->HOObjects().size(), 6u);

    // After the wipe's half second the play retires the find and the next name takes the slot.
    const int rest = FramesUntil([&] { return game->HOObjects().size() == 5u; });
    EXPECT_GE(rest, 12);
    EXPECT_LE(rest, 18);
    EXPECT_EQ(layer->At(0), next);
    EXPECT_EQ(label->text(), next->LocalizationName());
    EXPECT_EQ(label->transform()->parent(), home);
    EXPECT_LT(label->transform()->localScale().x, 0.9f) << "the slot springs back from 0.75";
    Frames(70);
    EXPECT_NEAR(label->transform()->localScale().x, 1.f, 0.01f);
}

TEST_F(HOPanelTest, OnceNothingIsQueuedAFoundNameLeavesItsSlotEmptyAndTheLastWipeWins) {
    Build(8);
    auto* layer = panel->PanelLayer();
    int wins = 0;
    HOGame::onWin = [&] { ++wins; };
    // Six to find over four slots: the first two finds bring the last two in, the next four empty slots.
    for (int find = 0; find < 6; ++find) {
        const auto listed = layer->Objects();
        ASSERT_FALSE(listed.empty()) << find;
        auto* o = listed.front();
        const int slot = layer->IndexOf(o);
        const auto left = game->HOObjects().size();
        Tap(o);
        ASSERT_GE(FramesUntil([&] { return game->HOObjects().size() == left - 1; }), 0) << find;
        EXPECT_EQ(wins, find == 5 ? 1 : 0) << find;
        if (find >= 2) {
            EXPECT_EQ(layer->At(slot), nullptr) << find;
            EXPECT_EQ(Label(slot)->text(), "") << find;
        }
    }
    EXPECT_TRUE(game->IsComplete());
    HOGame::onWin = nullptr;
}

// With the oracle amulet every entry of the shipped panel gets a picture of its own object.
TEST_F(HOPanelTest, WithTheOracleEachEntryShowsThePictureOfItsOwnObject) {
    auto modifiers = PlayerController::Instance()->Modifiers();
    ASSERT_TRUE(modifiers);
    modifiers->OracleMode = true;
    Build(8);
    Frames(3);
    auto* layer = panel->PanelLayer();
    std::vector<HOPixelization*> pictures;
    for (int slot = 0; slot < 6; ++slot) {
        auto* label = Label(slot);
        ASSERT_NE(label, nullptr) << slot;
        auto* holder = label->gameObject()->parentObject();
        auto* pix = holder ? holder->GetComponent<HOPixelization>() : nullptr;
        ASSERT_NE(pix, nullptr) << slot;
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), pix), 0) << "one picture per entry";
        pictures.push_back(pix);
        EXPECT_EQ(pix->currentHOObject.Get(), layer->At(slot)) << slot;
    }
    modifiers->OracleMode = false;
}

// Only a scene reached through a level change builds its play (and its panel); one opened directly shows
// the drops waiting for it and nothing else.
TEST_F(HOPanelTest, ASceneOpenedWithoutALevelBeforeItBuildsNoPlay) {
    auto* levels = InstancesManager::LevelsManager();
    ASSERT_NE(levels, nullptr);
    auto* windows = InstancesManager::WindowsManager();
    for (const bool reached : {false, true}) {
        levels->SetPrevLevel(reached ? levels->GetLevel("Map") : nullptr);
        ASSERT_EQ(levels->PrevLevel() != nullptr, reached);
        auto* scene = qmtest::MakeScene("Harbour", qmtest::GridObjects(8));
        ASSERT_NE(scene, nullptr);
        Frames(2);
        EXPECT_EQ(scene->GetHOGame() != nullptr, reached);
        EXPECT_EQ(windows->GetAllWindows("HO_HOTextPanel", false).empty(), !reached);
        if (auto play = scene->HOGameShared()) play->Dispose();
        engine::GameObject::Destroy(scene->gameObject());
        Frames(1);
    }
}

}  // namespace
