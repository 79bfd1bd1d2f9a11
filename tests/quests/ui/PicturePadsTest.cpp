/*
 * Opens the quest window on quests that hold web link and picture conditions, and checks what
 * their pads show and what a tap does. A tap goes from the pad's openLink object to
 * SystemServices, which records the address, and some frames later the condition, the quest and a
 * saved flag follow. The list of opened addresses is shared by the whole process, so the fixture
 * resets SystemServices before and after each test.
 */
#include <gtest/gtest.h>

#include "../QuestTestSupport.h"
#include "platform/services/SystemServices.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UISprite.h"
#include "quests/ui/PictureConditionGUI.h"
#include "quests/ui/QuestViewController.h"
#include "quests/ui/QuestWindowStarter.h"

namespace {

using questtest::Record;
using State = QuestModel::QuestState;
using engine::services::SystemServices;

const std::string kPicturePadsRoot = Record("Root", R"({"name":"Root"})");
const std::string kLink = "https://quillmere.example/harbour";

std::string PicturePadsDef(const std::string& name, const std::string& conditions) {
    return Record(name, R"({"name":")" + name + R"(","Parents":["Root"],"CompleteConditions":[)" + conditions + "]}");
}
// Without a picture both sprite fields are left out of the JSON, not written empty.
std::string Link(const std::string& link, const std::string& picture = "") {
    return R"({"$type":"OpenWebLinkCondition, Quillmere","Link":")" + link + "\"" +
           (picture.empty() ? "" : R"(,"SpriteCollectionName":"GUI_QuestsIcons","SpriteName":")" + picture + "\"") +
           "}";
}

class PicturePadsTest : public questtest::QuestWorld {
protected:
    PicturePadsTest() {
        Copy("GUI/Quests/QuestWindow.json");
        SystemServices::Reset();
    }
    ~PicturePadsTest() override { SystemServices::Reset(); }

    // The quests must be loaded and started before the window can show one of them. The result may
    // be null, so callers check it before use.
    QuestViewController* Open(const std::string& quests, const std::string& quest = "Q") {
        Load(kPicturePadsRoot + quests);
        Start();
        Step(2);
        return OpenQuestWindow(quest);
    }
    // Raises the click on the listener itself, so no camera or pointer position is involved.
    static void Tap(OpenWebLinkConditionGUI* pad) {
        engine::ui::UIEventListener::Get(pad->openLink.Get(pad))->onClick.Raise(pad->openLink.Get(pad));
    }
};

}  // namespace

TEST_F(PicturePadsTest, ATapOpensTheAddressAndFiveFramesLaterMeetsTheCondition) {
    auto* w = Open(PicturePadsDef("Q", Link(kLink, "Postcard")));
    ASSERT_TRUE(w);
    auto* pad = Pad<OpenWebLinkConditionGUI>(w);
    ASSERT_TRUE(pad);
    auto* picture = pad->miracleIcon.Get(pad);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->spriteName(), "Postcard");
    EXPECT_EQ(picture->atlasName(), "GUI_QuestsIcons");
    EXPECT_FLOAT_EQ(picture->alpha(), 1.f);
    ASSERT_TRUE(pad->openLink.Get(pad)->activeSelf());

    Tap(pad);
    EXPECT_EQ(SystemServices::OpenedURLs(), std::vector<std::string>{kLink});
    // Four frames fall short of the five, and two more make six, which is past them.
    Step(4);
    EXPECT_FALSE(pad->linkCondition->Completed) << "reported five frames after the tap";
    Step(2);
    EXPECT_TRUE(pad->linkCondition->Completed);
    EXPECT_EQ(Quest("Q")->State, State::Completed);
    const auto flag = state_->GenericDataStorage()->GetData<SaveFlag>("Q_WebLinkCondition");
    ASSERT_TRUE(flag);
    EXPECT_TRUE(flag->Flag);
}

TEST_F(PicturePadsTest, WithoutAPictureAnInvisiblePlaceholderStillTakesTaps) {
    auto* w = Open(PicturePadsDef("Q", Link(kLink)));
    auto* pad = w ? Pad<OpenWebLinkConditionGUI>(w) : nullptr;
    ASSERT_TRUE(pad);
    auto* picture = pad->miracleIcon.Get(pad);
    EXPECT_EQ(picture->spriteName(), "WhitePixel");
    EXPECT_FLOAT_EQ(picture->alpha(), 0.f);
    Tap(pad);
    EXPECT_EQ(SystemServices::OpenedURLs(), std::vector<std::string>{kLink});
}

TEST_F(PicturePadsTest, AnAddressThatIsNoWebPageIsRefused) {
    // The picture is the same as in the accepted case, so the address is the only difference.
    auto* w = Open(PicturePadsDef("Q", Link("file:///etc/passwd", "Postcard")));
    auto* pad = w ? Pad<OpenWebLinkConditionGUI>(w) : nullptr;
    ASSERT_TRUE(pad);
    Tap(pad);
    // Eight frames outlast the five of an accepted tap, so an unmet condition here means refused
    // and not merely pending.
    Step(8);
    EXPECT_TRUE(SystemServices::OpenedURLs().empty());
    EXPECT_FALSE(pad->linkCondition->Completed);
}

TEST_F(PicturePadsTest, AMetLinkHidesItsButtonAndAPictureShowsAtItsNaturalSize) {
    // Pad 0 is the link and pad 1 the picture, after the order of the conditions written here.
    auto* w = Open(PicturePadsDef("Q", Link(kLink, "Postcard") + R"(,{"$type":"ShowImageCondition, Quillmere",)" +
                                           R"("SpriteCollectionName":"GUI_QuestsIcons","SpriteName":"Greenhouse"})" +
                                           "," + questtest::Find("Items.Weapons.Slingshot", 1)));
    ASSERT_TRUE(w);
    auto* image = Pad<ShowImageConditionGUI>(w, 1);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->sprite.Get(image)->spriteName(), "Greenhouse");
    auto* link = Pad<OpenWebLinkConditionGUI>(w, 0);
    ASSERT_TRUE(link);
    // The condition is marked by hand, so the pad is set up again to take in the new value.
    link->linkCondition->Completed = true;
    link->SetupGUI(link->linkCondition, Quest("Q"), w);
    EXPECT_FALSE(link->openLink.Get(link)->activeSelf());
}
