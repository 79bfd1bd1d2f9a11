#include <gtest/gtest.h>

#include "HUDSupport.h"
#include "ho/modes/HOGameMorphAddition.h"
#include "ho_ui/tools/HOPendantHint.h"
#include "ho/tools/HOTimedHint.h"
#include "ho_ui/tools/HOFlareHint.h"
#include "ho_ui/tools/HOBulbHint.h"

namespace {

class MorphToolButtonsTest : public qmtest::HUDWorld {};

// A morph play keeps only the bulb and the flare: the others go inactive to the end of the grid.
TEST_F(MorphToolButtonsTest, OnlyTheBulbAndTheFlareStayAndTheRestMoveToTheEndOfTheGrid) {
    Open(60);
    ASSERT_TRUE(HOGameMorphAddition::hideToolButtons) << "installed by the HUD";
    auto* grid = hud->HintArea.Get(hud);
    ASSERT_NE(grid, nullptr);
    HOGameMorphAddition::hideToolButtons(HOGameMorphAddition::KeptTools());
    std::vector<std::string> active, inactive;
    const auto* t = grid->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* child = t->GetChild(i)->gameObject();
        (child->activeSelf() ? active : inactive).push_back(child->name());
        if (!child->activeSelf()) continue;
        EXPECT_TRUE(inactive.empty()) << child->name() << " comes after a hidden button";
    }
    EXPECT_EQ(active, (std::vector<std::string>{HOBulbHint::Path, HOFlareHint::Path}));
    EXPECT_EQ(inactive.size(), 4u);
    // Re-laid: the two kept buttons take the first two cells.
    auto* bulb = t->GetChild(0);
    auto* flare = t->GetChild(1);
    EXPECT_NE(bulb->localPosition(), flare->localPosition());
    EXPECT_EQ(bulb->localPosition(), (engine::Vector3{0, 0, 0}));
}

}  // namespace
