// The use button: enabled only when the item can be used now and is held, and one OnUsed per click however
// often it is updated.
#include <gtest/gtest.h>

#include "inventory/window/ButtonUse.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/PublisherBridge.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UIButton.h"
#include "quests/QuestTestSupport.h"

namespace {

// Drives a use button made of a plain button, a label and the component under test, inside a
// minimal quest world. Entry sets up the item and how many are held, Init or UpdateButton applies
// that to the button, and Click raises the click event. Uses are counted through OnUsed in used_,
// which starts at 0 for each test. The publisher bridge is shared beyond one test, so it is reset
// both before and after.
class ButtonUseTest : public questtest::QuestWorld {
protected:
    ButtonUseTest() {
        engine::services::PublisherBridge::Reset();
        // The world's records are loaded before the controllers are initialised.
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
        auto* go = engine::GameObject::Create("Use");
        button_ = go->AddComponent<engine::ui::UIButton>();
        auto* label = engine::GameObject::Create("Label");
        label->transform()->SetParent(go->transform(), false);
        label_ = label->AddComponent<engine::ui::UILabel>();
        use_ = go->AddComponent<ButtonUse>();
        use_->OnUsed.Add([this](engine::GameObject*) { ++used_; });
    }
    ~ButtonUseTest() override { engine::services::PublisherBridge::Reset(); }

    // Brings the inventory to the wanted number and returns a separate entry for the button. That
    // entry's own count of 1 is not the held count.
    std::shared_ptr<InventoryModel::Item> Entry(const std::string& path, bool usable, int held) {
        auto model = state_->GetModel<ItemModel>(path);
        model->Usable = usable;
        auto inventory = PlayerController::Instance()->Inventory();
        // An existing entry is overwritten, even with 0. Without one, items are added just for a
        // positive number, so none held can also mean no entry.
        if (auto old = inventory->GetInventoryItem(path))
            old->Count = held;
        else if (held > 0)
            PlayerController::Instance()->AddBoughtItemToInventory(model, held, false);
        auto entry = std::make_shared<InventoryModel::Item>(path, 1);
        entry->Model = model;
        return entry;
    }
    // Raises the listener's event directly, without going through pointer input.
    void Click() { engine::ui::UIEventListener::Get(use_->gameObject())->onClick.Raise(use_->gameObject()); }

    engine::ui::UIButton* button_ = nullptr;
    engine::ui::UILabel* label_ = nullptr;
    ButtonUse* use_ = nullptr;
    int used_ = 0;
};

}  // namespace

TEST_F(ButtonUseTest, AnItemHeldNoneIsDisabledEvenWhenTreatedAsUsable) {
    struct Case {
        const char* what;
        bool usable, setUsable;
        int held;
        bool enabled;
    };
    // The middle case has both switches on and still ends disabled, because nothing is held; in
    // the third, setUsable makes up for an item that is not usable.
    for (const Case& k : {Case{"usable, held", true, false, 2, true}, Case{"usable, none held", true, true, 0, false},
                          Case{"set usable, held", false, true, 1, true}}) {
        // Starts from the opposite state, so the check passes only if Init really changes the
        // button.
        button_->SetIsEnabled(!k.enabled);
        use_->Init(Entry("Items.HOTools.LightBulb", k.usable, k.held), k.setUsable);
        EXPECT_EQ(button_->isEnabled(), k.enabled) << k.what;
        EXPECT_EQ(use_->GetInventoryCount(), k.held) << k.what;
        if (!k.enabled) {
            EXPECT_EQ(label_->color(), button_->disabledColor) << k.what;
        }
    }
    // Not usable and not set usable: left as it was.
    button_->SetIsEnabled(true);
    use_->Init(Entry("Items.HOTools.LightBulb", false, 0), false);
    EXPECT_TRUE(button_->isEnabled());
}

TEST_F(ButtonUseTest, UpdatingTwiceStillRaisesOneUsePerClick) {
    use_->Init(Entry("Items.HOTools.LightBulb", true, 3), false);
    // If each update added another click handler, one click would be counted several times.
    use_->UpdateButton();
    use_->UpdateButton();
    Click();
    EXPECT_EQ(used_, 1);
    Click();
    EXPECT_EQ(used_, 2);
    // After this the button no longer listens, so another click leaves the count at 2.
    use_->DeInit();
    Click();
    EXPECT_EQ(used_, 2);
}
