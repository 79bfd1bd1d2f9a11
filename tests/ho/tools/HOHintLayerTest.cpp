#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ho/HOGameSupport.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho/tools/HOTimedHint.h"
#include "ho_ui/tools/HOFlareHint.h"
#include "ho/tools/SteeredToolStandIn.h"
#include "ho/tools/TimedToolStandIns.h"
#include "platform/services/Analytics.h"
#include "player/InventoryModel.h"
#include "player/PlayerController.h"

namespace {

using R = HOHintLayer::ReturnType;

class HOHintLayerTest : public qmtest::HOGameWorld {
protected:
    qmtest::SteeredToolInstalled steered_;  // the pendant's place, before the play's registry is made
    qmtest::TimedToolsInstalled timed_;     // the boomerang's and the magnet's, likewise
    HOHintLayerTest() {
        PlayerController::Instance();
        inventory = PlayerController::Instance()->Inventory();
        Start(qmtest::GridObjects(8));
        layer = game->HintLayer();
        engine::services::Analytics::ClearSent();
    }
    // Removes first and adds afterwards; a count of zero stops after the removal. UpdateHints
    // follows so that the layer's counters match the new stock before a test reads them.
    void Hold(const std::string& path, int count) {
        inventory->RemoveInventoryItem(path, 0, ResourceAnalytics::ItemSpentType::Other);
        if (count > 0)
            inventory->AddInventoryItem(CurrentGameState::Instance()->GetModel<ItemModel>(path), count, false);
        layer->UpdateHints();
    }
    // A tool with no inventory entry counts as zero held.
    int Held(const std::string& path) const {
        const auto e = inventory->GetInventoryItem(path);
        return e ? e->Count : 0;
    }
    static std::vector<engine::services::AnalyticsEvent> Sent(const std::string& name) {
        std::vector<engine::services::AnalyticsEvent> out;
        for (auto& e : engine::services::Analytics::Sent())
            if (e.name == name) out.push_back(e);
        return out;
    }
    std::shared_ptr<InventoryModel> inventory;
    std::shared_ptr<HOHintLayer> layer;
};

}  // namespace

TEST_F(HOHintLayerTest, CountersOfAHiddenObjectPlayFollowTheInventory) {
    std::vector<std::string> order;
    for (const auto& c : layer->HintCount) order.push_back(c.HintType);
    // This order is the layer's own: the hint manager lists the same seven tools starting with
    // LightBulb.
    EXPECT_EQ(order, (std::vector<std::string>{"Items.HOTools.Magnet", "Items.HOTools.Hammer", "Items.HOTools.Pendant",
                                               "Items.HOTools.Boomerang", "Items.HOTools.LightBulb",
                                               "Items.HOTools.TimeHint", "Items.HOTools.Beetle"}));
    Hold(qmtest::TimedMagnet::Path, 4);
    EXPECT_EQ(layer->GetHintCount(qmtest::TimedMagnet::Path), 4);
    EXPECT_EQ(layer->GetHintCount("Items.HOTools.Unknown"), 0);
    std::vector<std::pair<std::string, int>> changed;
    layer->OnHintChanged.Add([&](std::string p, int c) { changed.emplace_back(p, c); });
    // Hold has already brought the counters up to date, so no count changes here, yet one event
    // must still come for each of the seven counters. The listener was added after Hold and hears
    // this call alone.
    layer->UpdateHints();
    ASSERT_EQ(changed.size(), 7u);
    EXPECT_EQ(changed[0], (std::pair<std::string, int>{qmtest::TimedMagnet::Path, 4}));
}

TEST_F(HOHintLayerTest, APressSpendsOneItemAndStartsTheTool) {
    Hold(HOFlareHint::Path, 2);
    game->GetTimer();
    EXPECT_EQ(layer->OnHintPress(HOFlareHint::Path), R::NormalPress);
    EXPECT_EQ(layer->GetHintCount(HOFlareHint::Path), 1);
    EXPECT_EQ(Held(HOFlareHint::Path), 1);
    EXPECT_FALSE(game->HintManager()->IsProcess()) << "the flare ends at once; its countdown runs by itself";
    // Exactly one spend event is expected, so the removal inside Hold, made after the fixture
    // cleared the events, must not show up here.
    const auto spend = Sent("ItemSpend");
    ASSERT_EQ(spend.size(), 1u);
    EXPECT_EQ(spend[0].strings.at("Action"), ResourceAnalytics::Name(ResourceAnalytics::ItemSpentType::Use));
    const auto used = Sent("HO:Hint:Used");
    ASSERT_EQ(used.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& p : used[0].parameters) keys.push_back(p.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Location", "HintName", "Mastery"})) << "no saved mode: no anomalies";
    EXPECT_EQ(used[0].strings.at("Location"), "Harbour");
    EXPECT_EQ(used[0].strings.at("HintName"), HOFlareHint::Path);
}

TEST_F(HOHintLayerTest, TheUsedReportNamesTheSavedMode) {
    auto mode = std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::SceneModifier::HOMirrorGame);
    mode->Add(SceneAndGUIModifier::GUIModifier::TextMode);
    // The mode has to be on the location's data before the press that reports it. Two more keys
    // then stand between HintName and Mastery, and each of their values ends with a space after
    // the name.
    location->HOData()->CurrentMode = mode;
    Hold(qmtest::TimedBoomerang::Path, 1);
    EXPECT_EQ(layer->OnHintPress(qmtest::TimedBoomerang::Path), R::NormalPress);
    const auto used = Sent("HO:Hint:Used");
    ASSERT_EQ(used.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& p : used[0].parameters) keys.push_back(p.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Location", "HintName", "Anomalies", "GuiMods", "Mastery"}));
    EXPECT_EQ(used[0].strings.at("Anomalies"), "HOMirrorGame ");
    EXPECT_EQ(used[0].strings.at("GuiMods"), "TextMode ");
}

TEST_F(HOHintLayerTest, PressesThatStartNothing) {
    EXPECT_EQ(layer->OnHintPress(qmtest::TimedBoomerang::Path), R::NeedToBuy) << "none held";
    Hold(qmtest::TimedBoomerang::Path, 2);
    Hold(HOFlareHint::Path, 2);
    ASSERT_EQ(layer->OnHintPress(qmtest::TimedBoomerang::Path), R::NormalPress);
    EXPECT_EQ(layer->OnHintPress(HOFlareHint::Path), R::Idle) << "a timed tool runs";
    EXPECT_EQ(Held(HOFlareHint::Path), 2);
    // Ending the boomerang rules out a running tool as the cause of the next Idle. That one must
    // come from the objects being cut off from input, and it spends nothing either.
    game->HintManager()->FinishHint();
    for (auto* o : game->HOActiveObjects()) o->DisconnectInputSink();
    EXPECT_FALSE(game->Playable());
    EXPECT_EQ(layer->OnHintPress(HOFlareHint::Path), R::Idle) << "not playable";
    EXPECT_EQ(Held(HOFlareHint::Path), 2);
}

TEST_F(HOHintLayerTest, APressWhileAHandSteeredToolRunsEndsItFirst) {
    Hold(qmtest::SteeredTool::Path, 1);
    Hold(HOFlareHint::Path, 1);
    ASSERT_EQ(layer->OnHintPress(qmtest::SteeredTool::Path), R::NormalPress);
    // This press only ends the pendant, so the flare's count stays at 1 until the second press
    // takes it to 0. The pendant's own item was spent when it started and does not come back.
    EXPECT_EQ(layer->OnHintPress(HOFlareHint::Path), R::NeedToPressAgain);
    EXPECT_FALSE(game->HintManager()->IsProcess());
    EXPECT_EQ(Held(HOFlareHint::Path), 1);
    EXPECT_EQ(layer->OnHintPress(HOFlareHint::Path), R::NormalPress);
    EXPECT_EQ(Held(HOFlareHint::Path), 0);
    EXPECT_EQ(Held(qmtest::SteeredTool::Path), 0);
}
