/*
 * Checks lookups over the parallel lists of a layer model, where one index describes one layer
 * across names, ids, sprites, localization ids and locks. Two builds a small consistent model that
 * the first two tests query and then damage. The last test reads the demo node through a full game
 * state instead.
 */
#include <gtest/gtest.h>

#include "core/state/QuillmereCGS.h"
#include "core/timers/BaseGameController.h"
#include "player/LayerListModel.h"
#include "support/TestSupport.h"

namespace {

// Layer A is at position 0 and unlocked, B at position 1 and locked, so a mixed-up index shows in
// the answers.
std::shared_ptr<LayerListModel> Two() {
    auto p = std::make_shared<LayerListModel>();
    LayerListModel& m = *p;
    m.layerNames = {"A", "B"};
    m.layerIDs = {"x", "y"};
    m.spriteNames = {"a.png", "b.png"};
    m.layerLocalizationIDs = {"ID_A", "ID_B"};
    m.layerLocks = {false, true};
    return p;
}

TEST(LayerList, LooksUpBetweenNamesIdsAndPositions) {
    const auto p = Two();
    const LayerListModel& m = *p;
    EXPECT_EQ(m.GetIDFromName("B"), "y");
    EXPECT_EQ(m.GetCurnumFromName("B"), 1);
    // A miss gives 0, which is also the position of "A". A caller that must tell the two apart
    // needs IsNameExist or IsIDExist.
    EXPECT_EQ(m.GetCurnumFromName("C"), 0);
    EXPECT_EQ(m.GetNameFromID("z"), "");
    EXPECT_EQ(m.GetNameFromID("x"), "A");
    EXPECT_EQ(m.GetIDFromName("C"), "");
    EXPECT_EQ(m.GetLocIDFromName("B"), "ID_B");
    EXPECT_EQ(m.GetCurnumFromID("y"), 1);
    EXPECT_EQ(m.GetCurnumFromID("z"), 0);
    EXPECT_TRUE(m.IsNameExist("A"));
    EXPECT_FALSE(m.IsIDExist("A"));
    EXPECT_TRUE(m.IsLocked(1));
    EXPECT_TRUE(m.IsIDLocked("y"));
    EXPECT_FALSE(m.IsIDLocked("x"));
}

TEST(LayerList, OutsideTheListsIsLoggedAndFalse) {
    qmtest::LogCapture log;
    qmtest::QuietLog quiet;
    const auto p = Two();
    LayerListModel& m = *p;
    EXPECT_FALSE(m.IsLocked(2));
    EXPECT_FALSE(m.IsLocked(-1));
    EXPECT_FALSE(m.IsIDLocked("z"));
    EXPECT_EQ(log.Count("no layer at position"), 2);
    EXPECT_TRUE(log.Contains("no layer with the id \"z\""));

    m.layerLocks = {true};  // shorter than the rest
    // The lock list now has one entry, so the usable length falls from 2 to 1 and B is no longer
    // found, although its name is still in layerNames.
    EXPECT_EQ(m.GetIDFromName("B"), "") << "read only as far as the shortest list";
    EXPECT_FALSE(m.IsLocked(1));
    EXPECT_TRUE(m.IsLocked(0));
    EXPECT_EQ(log.Count("lists differ in length"), 1) << "said once";
}

using ShippedLayerList = qmtest::AppTest;

TEST_F(ShippedLayerList, TheDemoNodeIsStaticData) {
    auto state = std::make_shared<QuillmereCGS>();
    state->Init(false);
    auto m = state->GetModel<LayerListModel>("Settings.LayerListModel");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->StorageType(), DataNode::NodeStorageType::AlwaysStatic);
    EXPECT_EQ(m->GetIDFromName("Roof"), "layer_roof");
    EXPECT_TRUE(m->IsIDLocked("layer_roof"));
    EXPECT_FALSE(log_.Contains("differ in length"));
    // These static calls end instances that outlive the local pointers, so the next test does not
    // start with this state or its timers.
    CurrentGameState::Dispose();
    BaseGameController::Dispose();
}

}  // namespace
