/*
 * Opens the main interface on a made-up profile and checks what it shows and how it moves.
 * FakeProfileStarter hands the window its model while it is being created, so a test sets the
 * profile's fields first and then calls Open. Fades and slides are followed by stepping game time
 * in short frames and looking just before and just after the moment something should change. The
 * cases cover the experience bar and its popup, the button groups on a narrow screen, the avatar's
 * slide, the collection pads and the play button.
 */
#include "gui/town/MainInterfaceViewController.h"

#include <gtest/gtest.h>

#include <map>

#include "gui/town/TownTestSupport.h"
#include "platform/base/Strings.h"
#include "platform/ui/panels/UIRoot.h"

namespace {

// A profile with the curve XP(L) = 100 x (L - 1) x L / 2 from level 2 on.
class FakeProfile : public TownProfile {
public:
    int experience = 0, level = 1, coupons = 0;
    bool avatar = false;
    int Experience() const override { return experience; }
    int Level() override { return level; }
    // Experience at which a level begins: 0 for level 1, then 100, 300 and 600 for levels 2, 3 and
    // 4. Each step is 100 longer than the one before.
    int XPForLevel(int l) const override { return l < 2 ? 0 : 100 * (l - 1) * l / 2; }
    int Coupons() const override { return coupons; }
    std::string PlayerName() const override { return "Tess"; }
    bool AvatarWasChosen() const override { return avatar; }
    bool AvatarsShouldBeUpdated() const override { return false; }
    engine::Event<>& OnExperienceChanged() override { return changed; }
    engine::Event<>& OnLevelChanged() override { return changed; }
    engine::Event<>& OnPlayerNameChanged() override { return changed; }
    engine::Event<>& OnCouponsChanged() override { return changed; }
    engine::Event<>& OnAvatarChanged() override { return changed; }
    // One event answers for all five kinds of change, so raising it would reach the listeners of
    // every one of them.
    engine::Event<> changed;
};

class FakeProfileStarter : public MainInterfaceWindowStarter {
public:
    explicit FakeProfileStarter(std::shared_ptr<FakeProfile> p) : profile(std::move(p)) {}
    // The cast is unchecked. It holds because Open uses this starter for a
    // MainInterfaceViewController and nothing else.
    void SetupModels(ViewController* w) override { static_cast<MainInterfaceViewController*>(w)->model = profile; }
    std::shared_ptr<FakeProfile> profile;
};

class MainInterfaceTest : public towntest::TownFixture {
protected:
    // Returns null when the window could not be created, so callers assert on the result before
    // using it.
    MainInterfaceViewController* Open() {
        auto ref =
            wm->CreateWindow<MainInterfaceViewController>(nullptr, std::make_shared<FakeProfileStarter>(profile));
        auto* w = ref ? ref->View() : nullptr;
        if (w) w->Show();
        return w;
    }
    // Steps `seconds` of game time in 0.05-s frames.
    void Run(float seconds) { Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
    std::shared_ptr<FakeProfile> profile = std::make_shared<FakeProfile>();
};

TEST_F(MainInterfaceTest, TheBarAndTheLevelPopupShowTheExperienceWithinTheLevel) {
    struct Case {
        int experience, level;
        float bar;
        const char* values[4];  // {0}..{3}
    };
    const std::string format = LocalizationManager::GetLocalizedString(MainInterfaceViewController::LevelPopupTextId);
    // At 150 experience, level 2 began at 100 and level 3 begins at 300: 50 of 200 gained, 150 to
    // go, next level 3. At 300, level 3 has just begun and level 4 needs 600: 0 of 300, 300 to go.
    for (const Case& c :
         {Case{150, 2, 50.f / 200.f, {"50", "200", "150", "3"}}, Case{300, 3, 0.f, {"0", "300", "300", "4"}}}) {
        profile->experience = c.experience;
        profile->level = c.level;
        auto* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->experienceProgress.Get(w)->value(), c.bar, 1e-6f) << c.experience;
        w->OnProgressBarStartClick();
        std::string expected = format;
        for (int i = 0; i < 4; ++i)
            expected = engine::str::ReplaceAll(expected, "{" + std::to_string(i) + "}", c.values[i]);
        EXPECT_EQ(w->levelPopupLabel.Get(w)->text(), expected) << c.experience;
        auto* popup = w->levelPopupPanel.Get(w);
        EXPECT_TRUE(popup->gameObject()->activeSelf());
        w->OnProgressBarEndClick();
        // The two runs look at 4.9 s and 5.1 s, on either side of the 5 s fade. Afterwards the
        // tween id is back at -1.
        Run(4.9f);
        EXPECT_TRUE(popup->gameObject()->activeSelf()) << "fading for 5 s";
        EXPECT_GT(popup->alpha(), 0.f);
        Run(0.2f);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_EQ(w->hidePopupTween, -1);
        w->DestroyWindow(true);
    }
}

TEST_F(MainInterfaceTest, ANarrowScreenShrinksBothButtonGroupsTogetherToFit) {
    for (int screenWidth : {600, 1920}) {
        SetScreen(screenWidth, 1080);
        app().Step();
        auto* w = Open();
        ASSERT_NE(w, nullptr);
        auto* left = w->leftButtons.Get(w);
        auto* right = w->rightButtons.Get(w);
        auto* root = w->transform()->root()->gameObject()->GetComponent<engine::ui::UIRoot>();
        const float width = root->activeWidth();
        const float sum = static_cast<float>(left->width() + right->width());
        // Both groups share one factor. If the root were 800 wide and the groups 1000 together,
        // each would be scaled to 0.8; where they fit, the scale stays 1.
        const float expected = width < sum ? width / sum : 1.f;
        EXPECT_FLOAT_EQ(left->transform()->localScale().x, expected) << screenWidth;
        EXPECT_FLOAT_EQ(right->transform()->localScale().y, expected) << screenWidth;
        if (screenWidth == 600) {
            // Makes sure the narrow screen really is too narrow. Otherwise both rounds would
            // expect a scale of 1 and prove nothing.
            EXPECT_LT(expected, 1.f);
        }
        w->DestroyWindow(true);
    }
}

TEST_F(MainInterfaceTest, ShowAvatarTwiceWithinTheSlideMovesOnce) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    auto* pad = w->avatarPad.Get(w);
    EXPECT_FLOAT_EQ(pad->alpha(), 0.f) << "no avatar yet: hidden one width to the left";
    EXPECT_FLOAT_EQ(pad->transform()->localPosition().x, -static_cast<float>(pad->width()));
    w->ShowAvatar();
    Run(0.25f);
    // The second call comes 0.25 s into the slide and the check 0.3 s later, 0.55 s after the
    // first call. The pad has arrived by then only if the second call did not begin the slide
    // anew.
    w->ShowAvatar();
    Run(0.3f);
    EXPECT_FLOAT_EQ(pad->transform()->localPosition().x, 0.f) << "a restarted slide would still be moving";
    EXPECT_FLOAT_EQ(pad->alpha(), 1.f);
}

TEST_F(MainInterfaceTest, CollectionPadsComeOnePerCollectionAndRemovingThemFadesOneAfterAnother) {
    const std::map<std::string, std::string> collections = {
        {"Cup", "Tea"}, {"Pot", "Tea"}, {"Pen", "Desk"}, {"Map", "Trip"}};
    // Four items in three collections. An item that is not in the map yields an empty name, and no
    // pad is made for it.
    TownInterfaceHooks::findCollectionContainingItem = [&](const std::string& item) {
        auto it = collections.find(item);
        return it == collections.end() ? std::string() : it->second;
    };
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->AddCollectionForItem("Stone"), nullptr) << "an item in no collection";
    auto* tea = w->AddCollectionForItem("Cup");
    ASSERT_NE(tea, nullptr);
    EXPECT_EQ(w->AddCollectionForItem("Pot"), tea) << "one pad per collection";
    ASSERT_NE(w->AddCollectionForItem("Pen"), nullptr);
    ASSERT_NE(w->AddCollectionForItem("Map"), nullptr);
    ASSERT_EQ(w->CollectionObjects().size(), 3u);
    w->RemoveCollections();
    std::vector<std::size_t> left;
    // Moves the samples to 0.55, 1.05, 1.55 and 2.05 s, so none falls on the very frame in which a
    // pad goes.
    Run(0.05f);  // checks fall just after each half second
    for (int i = 0; i < 4; ++i) {
        Run(0.5f);
        left.push_back(w->CollectionObjects().size());
    }
    EXPECT_EQ(left, (std::vector<std::size_t>{2, 1, 0, 0})) << "gone after 0.5, 1 and 1.5 s";
}

TEST_F(MainInterfaceTest, PlayWithAnEmptyQuestColumnOpensNothing) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    int created = 0;
    WindowsManager::OnWindowCreated.Add([&](ViewController*) { ++created; });
    w->OnPlayButtonClick();
    app().Step();
    EXPECT_EQ(created, 0);
    // A quest name that is not known is reported through the return value, without a window.
    EXPECT_FALSE(MainInterfaceViewController::ShowQuestWindow("NoSuchQuest", true));
}

}  // namespace
