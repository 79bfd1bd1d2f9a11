// The dressing room's script and window: the shipped window opens on the kind asked for, one tab per clothing
// kind, and the asked kind goes back to hair for the next visit; leaving waits for the avatar's pictures.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/startup/LevelsManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/GameObject.h"
#include "quests/QuestTestSupport.h"
#include "store/avatar/AvatarShop.h"

namespace {

using Type = ItemModel::ItemType;

// Copies the window's template and loads a world, but leaves making the room to each test, because
// StartupPad has to be chosen before the room exists.
class AvatarShopTest : public questtest::QuestWorld {
protected:
    AvatarShopTest() {
        Copy("GUI/AvatarShop/AvatarShopWindow.json");
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
    }
    // StartupPad is static. A test that ended before a window used it up would otherwise pass its
    // kind on to the next test.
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
    // The tabs count from 0 in the order checked above: hair 0, hat 1, top 2.
    EXPECT_EQ(window->SelectedTab(), 2) << "the asked kind's tab";
    EXPECT_EQ(AvatarShop::StartupPad, Type::AvatarHair) << "the next visit opens on hair";
    for (const auto& tab : window->tabs) EXPECT_TRUE(tab.Button.Get(window)) << "every tab has its button";
}

TEST_F(AvatarShopTest, LeavingHoldsTheSceneChangeAtAFifthUntilThePicturesAreMade) {
    struct Case {
        const char* label;
        PlayerInfoModel::AvatarType type;
        bool pictures;
    };
    for (const Case& c : {Case{"a dressed figure", PlayerInfoModel::AvatarType::Female, true},
                          Case{"a body that never comes", PlayerInfoModel::AvatarType::None, false}}) {
        engine::Debug::SetConsoleEcho(false);
        const std::string picture = engine::Paths::PersistentDataPath() + "/avatar.png";
        // A picture left by an earlier case or run would make the Exists check below pass or fail
        // for the wrong reason.
        std::remove(picture.c_str());
        PlayerController::Instance()->PlayerInfo()->SetAvatar(c.type);
        auto* root = engine::GameObject::Create("CharCustomizationRoot");
        auto* shop = root->AddComponent<AvatarShop>();
        Step(2);
        // Exactly one handler: this room has added its own, and the room of the previous case has
        // taken its own away.
        ASSERT_EQ(LevelsManager::OnPreloadLevelBlocking.Count(), 1u) << c.label;
        float progress = 0.9f;
        // The handler gets progress by reference and lowers it, here from 0.9 to 0.2. That is why
        // the loop sets it back to 0.9 before each Raise.
        LevelsManager::OnPreloadLevelBlocking.Raise(progress);
        EXPECT_FLOAT_EQ(progress, 0.2f) << c.label;
        EXPECT_TRUE(shop->makingAvatar);
        // The studio's wait for a body is ten unscaled seconds: a quarter-second frame loop past it.
        for (int i = 0; i < 48 && !LevelsManager::OnPreloadLevelBlocking.Empty(); ++i) {
            progress = 0.9f;
            LevelsManager::OnPreloadLevelBlocking.Raise(progress);
            // The handler may remove itself during the Raise just made. Progress is then no longer
            // held, so it is checked only while a handler remains.
            if (!LevelsManager::OnPreloadLevelBlocking.Empty()) {
                EXPECT_FLOAT_EQ(progress, 0.2f) << c.label;
            }
            // At most 48 rounds of 0.25 seconds make 12 seconds, enough to outlast the ten-second
            // wait while still ending if the handler never goes.
            Frames(1, 0.25f);
        }
        EXPECT_TRUE(LevelsManager::OnPreloadLevelBlocking.Empty()) << c.label << ": the change goes on";
        EXPECT_EQ(engine::files::Exists(picture), c.pictures) << c.label;
        engine::GameObject::Destroy(root);
        Step(2);
    }
}

// Nothing raises the event here, so the pictures are never begun. The room's handler must go with
// the room, or it would hold later scene changes with no room left to finish the work.
TEST_F(AvatarShopTest, ARoomTakenDownBeforeLeavingLetsTheNextChangeGoOn) {
    auto* root = engine::GameObject::Create("CharCustomizationRoot");
    root->AddComponent<AvatarShop>();
    Step(2);
    ASSERT_FALSE(LevelsManager::OnPreloadLevelBlocking.Empty());
    engine::GameObject::Destroy(root);
    Step(2);
    EXPECT_TRUE(LevelsManager::OnPreloadLevelBlocking.Empty());
}
