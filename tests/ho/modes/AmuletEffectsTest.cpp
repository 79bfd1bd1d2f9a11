/*
 * Checks two effects switched on by player modifiers: shading of panel entries whose object leaves
 * the view, and pictures that fade in and out over the entries. The modifier flag is set first,
 * then StartWithPanel puts a recording panel into the play before its additions run, because the
 * pictures hang on the panel's slots. From there Tick moves time on, and the tests read the calls
 * the panel recorded or the alpha, size and scale of the pictures.
 */
#include <gtest/gtest.h>

#include "ModesSupport.h"
#include "ho/modes/HOPixelization.h"
#include "ho/modes/HOVisualObjectPositionObserver.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UIWidget.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"

using namespace modestest;

namespace {

// A find panel with one entry per listed object ("Slot<i>" holding its label) that records shading.
class EntriesPanel : public qmtest::TestFindPanel {
public:
    // Set by StartWithPanel; while it is null PlayableObjects answers with an empty list.
    HOGame* game = nullptr;
    std::vector<HOObject*> shadowed;
    std::vector<engine::Ref<engine::ui::UIWidget>> labels;
    void ToShadow(HOObject* o) override { shadowed.push_back(o); }
    std::vector<HOObject*> PlayableObjects() override {
        return game ? game->HOActiveObjects() : std::vector<HOObject*>{};
    }
    // The four slots are made on the first call and kept in labels, so later calls return the same
    // widgets. Each label sits under its slot, and the slots under the panel, where PixelizationOf
    // finds them by name.
    std::vector<engine::ui::UIWidget*> ControlWidgets() override {
        if (labels.empty())
            for (int i = 0; i < 4; ++i) {
                auto* slot = engine::GameObject::Create("Slot" + std::to_string(i), transform());
                auto* label = engine::GameObject::Create("Label", slot->transform());
                labels.emplace_back(label->AddComponent<engine::ui::UIWidget>());
            }
        std::vector<engine::ui::UIWidget*> out;
        for (auto& l : labels) out.push_back(l.Get());
        return out;
    }
};

class AmuletEffects : public ModesWorld {
protected:
    AmuletEffects() {
        modifiers = PlayerController::Instance()->Modifiers();
        sprites = true;
    }
    // The play with the panel in place before the additions run, as the activator makes it.
    void StartWithPanel(int objects) {
        // Start runs this hook after creating the game and before ApplyAdditions, so game is valid
        // here and the additions already meet the panel.
        beforeAdditions = [this] {
            panel = engine::GameObject::Create("Panel")->AddComponent<EntriesPanel>();
            panel->game = game.get();
            game->HOPanelViewController = panel;
        };
        Start(qmtest::GridObjects(objects));
    }
    // Null means either no such slot or a slot without the component; the differences test relies
    // on the second.
    HOPixelization* PixelizationOf(int slot) {
        auto* t = panel->transform()->Find("Slot" + std::to_string(slot));
        return t ? t->gameObject()->GetComponent<HOPixelization>() : nullptr;
    }
    std::shared_ptr<PlayerInfoModifiers> modifiers;
    EntriesPanel* panel = nullptr;
};

TEST_F(AmuletEffects, AnObjectOutOfViewIsShadedInThatFrameAndShownWhenBack) {
    ASSERT_TRUE(modifiers);
    modifiers->HOInvisibleItemsHidingMode = true;
    StartWithPanel(4);
    auto* observer = hoa->gameObject()->GetComponent<HOVisualObjectPositionObserver>();
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(observer->MainCamera(), SceneCam());
    Tick(1);
    EXPECT_TRUE(panel->shadowed.empty());
    auto* v = game->HOVisualObjects()[1];
    auto* owner = v->MyHOObject();
    v->transform()->SetPosition({700, 0, 0});
    Tick(1);
    EXPECT_EQ(panel->shadowed, std::vector<HOObject*>{owner});
    ASSERT_EQ(observer->CatchedObjects().size(), 1u);
    // Three more frames out of view must add no second entry, which shading by frame instead of by
    // change would do.
    Tick(3);
    EXPECT_EQ(panel->shadowed.size(), 1u) << "once per leave";
    v->transform()->SetPosition({100, 0, 0});
    Tick(1);
    EXPECT_EQ(panel->shown, std::vector<HOObject*>{owner});
    EXPECT_TRUE(observer->CatchedObjects().empty());
}

TEST_F(AmuletEffects, OraclePicturesFadeInWhilePressedAndOutFromWhereTheyAre) {
    modifiers->OracleMode = true;
    StartWithPanel(4);
    auto* pix = PixelizationOf(0);
    ASSERT_NE(pix, nullptr);
    ASSERT_TRUE(pix->Picture);
    auto* holder = pix->Picture->gameObject()->parentObject();
    EXPECT_EQ(holder->transform()->localPosition(), (engine::Vector3{0, 95, 0}));
    auto* widget = holder->GetComponent<engine::ui::UIWidget>();
    EXPECT_EQ(widget->depth(), 9);
    EXPECT_FLOAT_EQ(widget->alpha(), 0);
    Tick(3);
    EXPECT_EQ(pix->currentHOObject.Get(), game->GetTargetObject(0));
    EXPECT_EQ(PixelizationOf(3)->currentHOObject.Get(), game->GetTargetObject(3));

    // Ease-in cubic over 0.25 s; a release mid-way fades out from there.
    pix->Show();
    Tick(3);
    const float mid = widget->alpha();
    // Three frames of 0.05 s are 0.6 of the 0.25 s fade, and 0.6 cubed is 0.216.
    EXPECT_NEAR(mid, 0.6f * 0.6f * 0.6f, 0.02f);
    pix->Hide();
    Tick(1);
    EXPECT_LT(widget->alpha(), mid);
    EXPECT_GT(widget->alpha(), 0);
    // With the frame above this makes 0.3 s, longer than a whole fade, so alpha has reached 0.
    Tick(5);
    EXPECT_FLOAT_EQ(widget->alpha(), 0);
    pix->Show();
    Tick(6);
    EXPECT_FLOAT_EQ(widget->alpha(), 1);
    pix->Hide();
    Tick(6);

    // A picture wider than the square is fitted into it keeping its proportions.
    pix->Picture->SetDimensions(180, 120);
    pix->currentHOObject = nullptr;
    pix->SetPicture(game->GetTargetObject(0));
    // 180 x 120 is halved so that the longer side measures 90, which leaves 60 for the height.
    EXPECT_EQ(pix->Picture->width(), 90);
    EXPECT_EQ(pix->Picture->height(), 60);

    // The entry of an object being taken shows nothing.
    game->GetTargetObject(0)->VisualObject->objectInPickupProcess = true;
    pix->Show();
    Tick(6);
    EXPECT_FLOAT_EQ(widget->alpha(), 0);
}

TEST_F(AmuletEffects, DifferencesGetNoOracleAndAMirroredPlayFlipsThePicture) {
    modifiers->OracleMode = true;
    Mode({SM::HODiffGame});
    StartWithPanel(4);
    EXPECT_EQ(PixelizationOf(0), nullptr);
    // The first play, its scene and its panel go before the second start, which makes new ones and
    // overwrites hoa, game and panel.
    game->Dispose();
    engine::GameObject::DestroyImmediate(hoa->gameObject());
    engine::GameObject::DestroyImmediate(panel->gameObject());

    Mode({SM::HOMirrorGame});
    StartWithPanel(4);
    auto* pix = PixelizationOf(1);
    ASSERT_NE(pix, nullptr);
    Tick(3);
    ASSERT_TRUE(pix->currentHOObject);
    EXPECT_LT(pix->Picture->transform()->localScale().x, 0);
    pix->currentHOObject = nullptr;
    pix->SetPicture(game->GetTargetObject(1));
    // A second flip applied on top of the first would make x positive again.
    EXPECT_LT(pix->Picture->transform()->localScale().x, 0) << "flipped once, however often it is set";
}

}  // namespace
