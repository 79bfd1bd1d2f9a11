// The avatar selector over the demo world: a look's button gives the type, the look's gender item and its
// default hair, reports the choice to both analytics services, and keeps input locked until the studio's
// pictures are made; the window then closes by itself, also when the studio ends without pictures.
#include <gtest/gtest.h>

#include <string>

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/LaunchTestSupport.h"
#include "platform/base/Files.h"
#include "platform/services/Analytics.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/StartUpWindows.h"
#include "scene/InputHelper.h"
#include "town/avatar/AvatarCameraShot.h"
#include "town/avatar/AvatarImageData.h"
#include "town/avatar/AvatarSelectorViewController.h"

namespace {

using Type = PlayerInfoModel::AvatarType;
using engine::services::Analytics;
using engine::services::AnalyticsService;

// The tests choose a look through the window's button, through the static SelectAvatar or through
// ChooseAvatar, and follow the effects into the profile, the inventory, the analytics list and the
// input lock. After a choice in the window, the studio works over the following frames, and its
// report is what closes the window and unlocks input. The input state is static and is reset
// around each test. A window may be destroyed while frames run, so the tests follow it through a
// Ref afterwards.
class AvatarSelectorTest : public qmtest::LaunchWorld {
protected:
    AvatarSelectorTest() { InputHelper::ResetForTests(); }
    ~AvatarSelectorTest() override { InputHelper::ResetForTests(); }
    static PlayerInfoModel& Info() { return *PlayerController::Instance()->PlayerInfo(); }
    AvatarSelectorViewController* Open() {
        auto ref = InstancesManager::WindowsManager()->CreateWindow(
            std::make_shared<AvatarSelectorWindowStarter>(PlayerController::Instance()->PlayerInfo()));
        auto* w = ref ? dynamic_cast<AvatarSelectorViewController*>(ref->View()) : nullptr;
        if (w) w->Show();
        Frames(40);
        return w;
    }
    // An item not held counts as 0, so a test can expect "one more than before" whether or not the
    // item was there.
    int HeldCount(const std::string& path) {
        const auto item = PlayerController::Instance()->Inventory()->GetInventoryItem(path);
        return item ? item->Count : 0;
    }
};

TEST_F(AvatarSelectorTest, ALooksButtonDressesTheLookReportsItAndClosesOnceThePicturesAreMade) {
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Model, PlayerController::Instance()->PlayerInfo()) << "the starter hands the profile over";
    ASSERT_EQ(window->femaleButtons.size(), 3u);
    auto* tan = window->femaleButtons[1].Get(window);
    ASSERT_NE(tan, nullptr);
    // Buttons and keywords share their order, and a button's name is its look's keyword.
    ASSERT_EQ(tan->name(), AvatarSelectorViewController::LookKeywords[1]);
    const std::string hair = "Items.Clothes.Female.Hair.Hair_004";
    const int held = HeldCount(hair);
    // Emptied just before the press, so that events from opening the window cannot satisfy the
    // checks.
    Analytics::ClearSent();
    engine::ui::UIEventListener::Get(tan)->onClick.Raise(tan);

    EXPECT_EQ(Info().Avatar(), Type::Female);
    EXPECT_EQ(
        Info().GetDressed(ItemModel::ItemType::AvatarGender),
        std::vector<std::string>{"Items.Clothes.Genders.Female_" + AvatarSelectorViewController::LookKeywords[1]});
    EXPECT_EQ(HeldCount(hair), held + 1);
    EXPECT_EQ(Info().GetDressed(ItemModel::ItemType::AvatarHair), std::vector<std::string>{hair});
    bool design = false, custom = false;
    for (const auto& e : Analytics::Sent()) {
        // The results are gathered over all events, so neither their order nor any extra ones
        // matter. The name is compared before the parameters are looked up, as other events may
        // not have them.
        design |= e.service == AnalyticsService::GameAnalytics &&
                  e.name == "Avatar:Female:" + AvatarSelectorViewController::LookKeywords[1];
        custom |= e.service == AnalyticsService::DevToDev && e.name == "Avatar" && e.strings.at("Gender") == "Female" &&
                  e.strings.at("Race") == AvatarSelectorViewController::LookKeywords[1];
    }
    EXPECT_TRUE(design);
    EXPECT_TRUE(custom);
    EXPECT_TRUE(window->MakingPictures());
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF) << "taps do nothing while the pictures are made";
    // A second press meanwhile changes nothing.
    auto* male = window->maleButtons[0].Get(window);
    // Raising the event directly goes around the input lock, so the window itself has to refuse
    // the second choice.
    engine::ui::UIEventListener::Get(male)->onClick.Raise(male);
    EXPECT_EQ(Info().Avatar(), Type::Female);

    engine::Ref<AvatarSelectorViewController> ref(window);
    // Allows up to two seconds at the default frame length and stops as soon as the window is gone
    // or leaves the Visible state.
    for (int i = 0; i < 120 && ref && ref->State() == ViewController::WindowState::Visible; ++i) Frames(1);
    ASSERT_TRUE(!ref || ref->State() != ViewController::WindowState::Visible) << "the window closes by itself";
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
    const auto record = Info().GetDynamicModelData<AvatarImageData>(AvatarImageData::DataTypeName);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsFileExists());
    EXPECT_EQ(engine::GameObject::Find("AvatarMaker"), nullptr) << "the studio is gone";
}

TEST_F(AvatarSelectorTest, EachLookHasItsHairAndAnUnknownLookGivesNone) {
    struct Case {
        Type type;
        std::size_t look;  // index into the keywords; 3: an unknown keyword
        const char* hair;
    };
    // Index 3 lies past the keywords and is turned into "Purple". Such a look still sets the type
    // and dresses its gender item; only the hair is left out.
    for (const Case& c : {Case{Type::Female, 0, "Items.Clothes.Female.Hair.Hair_001"},
                          Case{Type::Female, 2, "Items.Clothes.Female.Hair.Hair_010"},
                          Case{Type::Male, 1, "Items.Clothes.Male.Hair.Hair_002"},
                          Case{Type::Male, 2, "Items.Clothes.Male.Hair.Hair_010"}, Case{Type::Male, 3, ""}}) {
        const std::string look = c.look < 3 ? AvatarSelectorViewController::LookKeywords[c.look] : "Purple";
        const std::string gender = c.type == Type::Female ? "Female" : "Male";
        // The unknown look comes after a male one, so the hair worn by then is Hair_010, and it
        // must still be worn afterwards.
        const auto hairBefore = Info().GetDressed(ItemModel::ItemType::AvatarHair);
        const int held = c.hair[0] ? HeldCount(c.hair) : 0;
        AvatarSelectorViewController::SelectAvatar(Info(), c.type, look);
        EXPECT_EQ(Info().Avatar(), c.type) << look;
        EXPECT_EQ(Info().GetDressed(ItemModel::ItemType::AvatarGender),
                  std::vector<std::string>{"Items.Clothes.Genders." + gender + "_" + look});
        if (c.hair[0]) {
            EXPECT_EQ(HeldCount(c.hair), held + 1) << c.hair;
            // The whole list is compared, so the new hair must replace the one from the previous
            // case and not join it.
            EXPECT_EQ(Info().GetDressed(ItemModel::ItemType::AvatarHair), std::vector<std::string>{c.hair});
        } else {
            EXPECT_EQ(Info().GetDressed(ItemModel::ItemType::AvatarHair), hairBefore) << "no hair for " << look;
        }
    }
}

TEST_F(AvatarSelectorTest, AStudioThatEndsWithoutPicturesStillClosesTheWindowAndUnlocksInput) {
    qmtest::QuietLog quiet;
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    // The body's load fails: the studio gives up after its wait.
    const auto saved = AvatarCameraShot::bodyArrived;
    // The hook is static and stays in force for later tests until it is put back. Only EXPECT
    // checks stand between here and the restoring line, because a failed ASSERT would return early
    // and skip it.
    AvatarCameraShot::bodyArrived = [](Type) { return false; };
    window->ChooseAvatar(static_cast<int>(Type::Female), "Light");
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF);
    engine::Ref<AvatarSelectorViewController> ref(window);
    // Fifteen seconds in all, well beyond the studio's ten-second wait, which leaves time for the
    // window to close as well.
    Frames(60, 0.25f);
    EXPECT_TRUE(!ref || ref->State() != ViewController::WindowState::Visible);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
    // Confirms that the studio did end without pictures, so the closing above was not the ordinary
    // one.
    EXPECT_EQ(Info().GetDynamicModelData<AvatarImageData>(AvatarImageData::DataTypeName), nullptr);
    AvatarCameraShot::bodyArrived = saved;
}

}  // namespace
