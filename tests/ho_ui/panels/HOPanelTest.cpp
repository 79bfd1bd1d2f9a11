// The find panel over a real play, as the activator builds it with the shipped text panel: the found
// sequence through the layer's per-slot events, the wipe and spring of a found name, slots emptied once
// nothing is queued, the slot lookup by name, and the fallback to the plain text panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOGameActivator.h"
#include "ho/HOGameSupport.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho/modes/HOPixelization.h"
#include "ho_ui/panels/HOFlyingHOViewController.h"
#include "ho_ui/panels/HOTextPanelViewController.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/layout/SpringPosition.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"
#include "scene/InputSink.h"

namespace {

using GUIModifier = SceneAndGUIModifier::GUIModifier;

class HOPanelTest : public qmtest::HOGameWorld {
protected:
    // The play of `mode` as the activator builds it; frames run until it has started.
    void Build(int objects, GUIModifier mode = GUIModifier::TextMode) {
        UniversalController::Instance()->SetHOSceneAndGUIModifier(std::make_shared<SceneAndGUIModifier>(mode));
        hoa = qmtest::MakeScene("Harbour", qmtest::GridObjects(objects));
        ASSERT_NE(hoa, nullptr);
        ASSERT_NE(InstancesManager::WindowsManager(), nullptr);
        hoa->CreateGame(UniversalController::Instance()->HOSceneAndGUIModifier());
        game = hoa->HOGameShared();
        ASSERT_TRUE(game);
        panel = dynamic_cast<HOTextPanelViewController*>(game->HOPanelViewController.Get());
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < 120 && !game->Initialized(); ++i) Frames(1);
        ASSERT_TRUE(game->Initialized());
    }
    engine::ui::UILabel* Label(int slot) { return dynamic_cast<engine::ui::UILabel*>(panel->FindControlByIndex(slot)); }
    engine::ui::UIWidget* Entry(int slot) {
        return Label(slot)->transform()->parent()->gameObject()->GetComponent<engine::ui::UIWidget>();
    }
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
    HOTextPanelViewController* panel = nullptr;
};

TEST_F(HOPanelTest, TheFoundSequenceRunsThroughTheSlotEventsTheWipeAndTheSpring) {
    Build(8);
    auto* layer = panel->PanelLayer();
    auto* found = layer->At(0);
    ASSERT_NE(found, nullptr);
    auto* next = game->HOVisualObjectsWithOrder[4]->MyHOObject();
    auto* label = Label(0);
    ASSERT_NE(label, nullptr);
    auto* entry = Entry(0);
    auto* home = entry->transform()->parent();
    const auto drawnAt = entry->transform()->position();
    EXPECT_EQ(label->text(), found->LocalizationName());
    std::vector<std::string> events;
    layer->OnStartChangeOneItem.Add([&](int slot) { events.push_back("start " + std::to_string(slot)); });
    layer->OnEndChangeOneItem.Add([&](int slot) { events.push_back("end " + std::to_string(slot)); });
    layer->OnChangeOneItem.Add([&](int slot, HOObject* o) {
        events.push_back("change " + std::to_string(slot) + (o == next ? " next" : " other"));
    });

    Tap(found);
    EXPECT_EQ(events, std::vector<std::string>{"start 0"});
    ASSERT_GE(FramesUntil([&] { return events.size() == 2; }), 0);
    EXPECT_EQ(events.back(), "end 0");
    // Arrived: the wipe runs, the play has not been told yet.
    EXPECT_EQ(game->HOObjects().size(), 6u);
    EXPECT_TRUE(Played("ho_panel_erase"));
    auto* clip = engine::ui::UIPanel::Find(label->transform());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(entry->transform()->parent(), clip->transform()) << "the entry is wiped under a clipping panel";
    EXPECT_TRUE(clip->hasClipping());
    EXPECT_LT(engine::Vector3::Distance(clip->transform()->position(), drawnAt), 0.01f) << "the wipe covers it";
    auto effects = [&] {
        int n = 0;
        for (auto* t : home->parent()->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name().rfind("EraseEffect(Clone)", 0) == 0) ++n;
        return n;
    };
    EXPECT_EQ(effects(), 1);
    Frames(15);
    // Half way, the clip has run over half the entry from its right edge.
    EXPECT_NEAR(clip->clipOffset().x, -entry->width() / 2.f, entry->width() * 0.1f);
    EXPECT_EQ(game->HOObjects().size(), 6u);

    // After the wipe's half second the play retires the find and the next name takes the slot at once.
    const int rest = FramesUntil([&] { return game->HOObjects().size() == 5u; });
    EXPECT_GE(rest, 12);
    EXPECT_LE(rest, 18);
    EXPECT_EQ(events.back(), "change 0 next");
    EXPECT_EQ(layer->At(0), next);
    EXPECT_EQ(label->text(), next->LocalizationName());
    EXPECT_EQ(entry->transform()->parent(), home);
    EXPECT_LT(entry->transform()->localScale().x, 0.9f) << "the slot springs back from 0.75";
    EXPECT_EQ(effects(), 1) << "the sparks fade out first";
    Frames(21);
    EXPECT_EQ(effects(), 0) << "and go a third of a second after the wipe";
    Frames(50);
    EXPECT_NEAR(entry->transform()->localScale().x, 1.f, 0.01f);
}

TEST_F(HOPanelTest, OnceNothingIsQueuedAFoundNameHidesItsSlotAndTheLastWipeWins) {
    Build(8);
    auto* layer = panel->PanelLayer();
    int wins = 0;
    HOGame::onWin = [&] { ++wins; };
    // Six to find over four slots: the first two finds bring the last two in, the next four empty slots.
    for (int find = 0; find < 6; ++find) {
        const auto listed = layer->Objects();
        ASSERT_FALSE(listed.empty()) << find;
        auto* o = listed.front();
        const int slot = layer->GetIndex(o);
        const auto left = game->HOObjects().size();
        Tap(o);
        ASSERT_GE(FramesUntil([&] { return game->HOObjects().size() == left - 1; }), 0) << find;
        EXPECT_EQ(wins, find == 5 ? 1 : 0) << find;
        if (find >= 2) {
            EXPECT_EQ(layer->At(slot), nullptr) << find;
            EXPECT_FALSE(Entry(slot)->gameObject()->activeSelf()) << find;
        }
    }
    EXPECT_TRUE(game->IsComplete());
    HOGame::onWin = nullptr;
}

TEST_F(HOPanelTest, APlayOfFewerObjectsThanSlotsEmptiesTheRestAndStartsOnceFromThePanel) {
    int inits = 0;
    UniversalController::Instance()->SetHOSceneAndGUIModifier(
        std::make_shared<SceneAndGUIModifier>(GUIModifier::TextMode));
    settings->SkillLevels = {HOSettingsModel::HOSkillLevel(0, 2, 0)};
    hoa = qmtest::MakeScene("Harbour", qmtest::GridObjects(4));
    ASSERT_NE(hoa, nullptr);
    hoa->CreateGame(UniversalController::Instance()->HOSceneAndGUIModifier());
    game = hoa->HOGameShared();
    game->OnInitialized.Add([&] { ++inits; });
    EXPECT_FALSE(game->Initialized()) << "nothing starts before the panel is on screen";
    panel = dynamic_cast<HOTextPanelViewController*>(game->HOPanelViewController.Get());
    ASSERT_NE(panel, nullptr);
    Frames(10);
    EXPECT_EQ(inits, 1);
    panel->OnShown();  // shown again: the play is not started twice
    EXPECT_EQ(inits, 1);
    auto* layer = panel->PanelLayer();
    EXPECT_EQ(layer->Objects().size(), 2u);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(Entry(slot)->gameObject()->activeSelf(), slot < 2) << slot;
        if (slot < 2) {
            EXPECT_EQ(Label(slot)->text(), layer->At(slot)->LocalizationName()) << slot;
        }
    }
}

TEST_F(HOPanelTest, ThePanelBlocksNoInputOpensTheOverlayAndWarmsTheEffectForTwoFrames) {
    UniversalController::Instance()->SetHOSceneAndGUIModifier(
        std::make_shared<SceneAndGUIModifier>(GUIModifier::TextMode));
    hoa = qmtest::MakeScene("Harbour", qmtest::GridObjects(8));
    hoa->CreateGame(UniversalController::Instance()->HOSceneAndGUIModifier());
    game = hoa->HOGameShared();
    panel = dynamic_cast<HOTextPanelViewController*>(game->HOPanelViewController.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->InputBlockNeeded);
    EXPECT_FALSE(panel->AnimatedShow);
    EXPECT_FALSE(panel->AnimatedClose);
    auto* effect = panel->eraseEffectPrototype.Get(panel);
    ASSERT_NE(effect, nullptr);
    std::vector<bool> active;
    for (int i = 0; i < 4; ++i) {
        active.push_back(effect->activeSelf());
        Frames(1);
    }
    EXPECT_EQ(active, (std::vector<bool>{true, true, false, false}));
    auto* overlay = dynamic_cast<HOFlyingHOViewController*>(panel->FlyingPanelWindow());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Parent.Get(), panel);
    EXPECT_EQ(panel->FlyingPanel(), overlay->CachedPanel()) << "found objects fly under the overlay";
}

TEST_F(HOPanelTest, ASlotIsFoundByTheWholeNumberAfterItsPrefix) {
    Build(8);
    auto* holder = engine::GameObject::Create("Extra", panel->transform());
    std::vector<engine::ui::UIWidget*> made;
    for (const char* name : {"1Entry", "Entry10", "Entry1", "Entry"}) {
        auto* w = engine::GameObject::Create(name, holder->transform())->AddComponent<engine::ui::UIWidget>();
        made.push_back(w);
    }
    panel->Controls.clear();
    for (auto* w : made) panel->Controls.emplace_back().Set(w);
    struct Case {
        int n;
        engine::ui::UIWidget* expected;
    };
    // "1Entry" starts with the number and "Entry10" only contains it: neither is slot 1's.
    for (const Case& c : {Case{1, made[2]}, Case{10, made[1]}, Case{0, nullptr}, Case{-1, nullptr}})
        EXPECT_EQ(panel->FindControlByIndex(c.n), c.expected) << c.n;
}

TEST_F(HOPanelTest, DimmingTweensTheSlotUnlessTheObjectIsBeingPickedUp) {
    Build(8);
    auto* layer = panel->PanelLayer();
    auto* o = layer->At(1);
    auto* label = Label(1);
    panel->ToShadow(o);
    Frames(12);  // 0.2 s
    EXPECT_NEAR(label->alpha(), 0.3f, 0.01f);
    panel->ToShow(o);
    Frames(12);
    EXPECT_NEAR(label->alpha(), 1.f, 0.01f);
    o->VisualObject.Get()->objectInPickupProcess = true;
    panel->ToShadow(o);
    Frames(12);
    EXPECT_NEAR(label->alpha(), 1.f, 0.01f);
    o->VisualObject.Get()->objectInPickupProcess = false;
}

// A spring left running on an entry would carry it off while it is wiped.
TEST_F(HOPanelTest, TheWipeStopsTheEntrysSpring) {
    Build(8);
    auto* spring = engine::ui::SpringPosition::Begin(Entry(0)->gameObject(), {500, 0, 0}, 1);
    Tap(panel->PanelLayer()->At(0));
    ASSERT_GE(FramesUntil([&] { return !spring->enabled(); }), 0);
    EXPECT_LT(Entry(0)->transform()->localPosition().x, 499.f);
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
    for (int slot = 0; slot < static_cast<int>(panel->Controls.size()); ++slot) {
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

// A mode whose panel is not built, or whose window holds another kind, still plays: with the plain list.
TEST_F(HOPanelTest, AModeWithoutItsOwnPanelPlaysWithThePlainTextPanel) {
    qmtest::QuietLog quiet;
    // The shipped resources without the silhouette panel's template.
    qmtest::TempDir copy;
    const std::string shipped = engine::Paths::ResourcesPath();
    std::filesystem::copy(shipped, copy.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "GUI/HO/PicturePanel.json");
    engine::Paths::SetResourcesPath(copy.path());
    engine::Resources::UnloadUnusedAssets();
    Build(8, GUIModifier::PictureMode);
    engine::Paths::SetResourcesPath(shipped);
    engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(typeid(*panel), typeid(HOTextPanelViewController));
    EXPECT_TRUE(log_.Contains("Play mode PictureMode: GUI/HO/PicturePanel is missing; the plain text panel is shown"));
    EXPECT_EQ(Label(0)->text(), panel->PanelLayer()->At(0)->LocalizationName());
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
        EXPECT_EQ(windows->GetAllWindows("HO/TextPanels_TextPanel", false).empty(), !reached);
        if (auto play = scene->HOGameShared()) play->Dispose();
        engine::GameObject::Destroy(scene->gameObject());
        Frames(1);
    }
}

}  // namespace
