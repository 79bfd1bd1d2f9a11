// The dressing room's script and window: the shipped window opens on the kind asked for, one tab per clothing
// kind, and the asked kind goes back to hair for the next visit.
#include <gtest/gtest.h>

#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "quests/QuestTestSupport.h"
#include "store/avatar/AvatarShop.h"

namespace {

using Type = ItemModel::ItemType;

class AvatarShopTest : public questtest::QuestWorld {
protected:
    AvatarShopTest() {
        Copy("GUI/AvatarShop/AvatarShopWindow.json");
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
    }
    ~AvatarShopTest() override { AvatarShop::StartupPad = Type::AvatarHair; }
};

}  // namespace

TEST_F(AvatarShopTest, TheRoomOpensItsWindowOnTheAskedKindWithATabPerClothingKind) {
    AvatarShop::StartupPad = Type::AvatarTop;
    auto* shop = engine::GameObject::Create("CharCustomizationRoot")->AddComponent<AvatarShop>();
    Step(90);
    auto* window = shop->Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->State(), ViewController::WindowState::Visible);
    std::vector<Type> kinds;
    for (const auto& tab : window->tabs) kinds.push_back(tab.Type);
    EXPECT_EQ(kinds, (std::vector<Type>{Type::AvatarHair, Type::AvatarHat, Type::AvatarTop, Type::AvatarBottom,
                                        Type::AvatarBoots, Type::AvatarAccessory, Type::AvatarGender}));
    EXPECT_EQ(window->SelectedTab(), 2) << "the asked kind's tab";
    EXPECT_EQ(AvatarShop::StartupPad, Type::AvatarHair) << "the next visit opens on hair";
    for (const auto& tab : window->tabs) EXPECT_TRUE(tab.Button.Get(window)) << "every tab has its button";
}
