// The friends button: when it opens the friends window, on which tab, and its check every 20 s.
#include "social/FriendsButton.h"

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "gui/town/InterfaceActivator.h"
#include "platform/base/Files.h"
#include "social/GiftsController.h"
#include "social/friends/FriendsWindowFixture.h"

namespace {

using friendswindowtest::FriendsWindowFixture;

class FriendsButtonTest : public FriendsWindowFixture {
protected:
    // One test ends the start-up window sequence through a static call, so the state is reset
    // here; otherwise the next button made would schedule its check at once.
    ~FriendsButtonTest() override { InterfaceActivator::ResetForTests(); }
    // Builds a bare button without the window template: two children play the badge and the
    // loading mark. The references are set before the step, so the button's first frame already
    // finds them.
    FriendsButton* MakeButton() {
        auto* go = engine::GameObject::Create("FriendsButton");
        auto* alert = engine::GameObject::Create("Alert");
        alert->SetActive(false);  // as the template has it
        auto* loading = engine::GameObject::Create("Loading");
        alert->transform()->SetParent(go->transform());
        loading->transform()->SetParent(go->transform());
        auto* button = go->AddComponent<FriendsButton>();
        button->alert.Set(alert);
        button->loadingGO.Set(loading);
        app().Step();
        return button;
    }
    // Type names of the windows the manager holds, in its own order. Comparing the whole list also
    // proves that no second window came up beside the expected one.
    std::vector<std::string> Opened() {
        std::vector<std::string> out;
        for (auto* v : wm->GetAllWindows()) out.push_back(WindowsManager::GetFullWindowTypeName(v->TypeInfo));
        return out;
    }
    void CloseAll() {
        for (auto* v : wm->GetAllWindows()) v->DestroyWindow(true);
        app().Step();
    }
};

TEST_F(FriendsButtonTest, OfflineOrBeforeTheFirstLoginTheNoInternetWindowOpensInstead) {
    auto* button = MakeButton();
    EXPECT_TRUE(button->loadingGO.Get(button)->activeSelf()) << "online and not logged in yet";
    // A null return tells the caller that the friends window did not open; the no-internet window
    // is found only through the manager.
    EXPECT_EQ(button->ShowWindow(), nullptr);
    EXPECT_EQ(Opened(), std::vector<std::string>{"Common_NoInternetMessage"});
    CloseAll();

    // The button was made before this login, so it is the login that has to hide the mark on a
    // button already there.
    Start({});
    EXPECT_FALSE(button->loadingGO.Get(button)->activeSelf()) << "the login hid the mark";
    // Now logged in but offline, so this reason is tested apart from the missing login above.
    app().device().internetReachable = false;
    EXPECT_EQ(button->ShowWindow(), nullptr);
    EXPECT_EQ(Opened(), std::vector<std::string>{"Common_NoInternetMessage"});
    CloseAll();
    app().device().internetReachable = true;
    ASSERT_NE(button->ShowWindow(), nullptr);
    EXPECT_EQ(Opened(), std::vector<std::string>{"FriendsWindow_FriendsWindow"});
}

TEST_F(FriendsButtonTest, TheBadgeChoosesTheGiftsTabAndTheCheckPausesWhileTheWindowIsOpen) {
    Start({});
    auto* button = MakeButton();
    // The login is already done here, so the end of the window sequence is the one condition still
    // open.
    EXPECT_FALSE(button->CheckScheduled()) << "not before the start-up windows have ended";
    InterfaceActivator::OnWindowsSequenceEnded();
    EXPECT_TRUE(button->CheckScheduled());
    // Lets the first update finish before the flag is set by hand below, so a late answer cannot
    // interfere with it.
    Settle();  // the first check's update

    // The check shows what the previous update found, then asks again.
    const auto& data = GiftsController::Instance()->GetFriendRequestGiftsData();
    ASSERT_TRUE(data);
    // Set by hand, as if the previous update had found something. The badge must not follow until
    // the next check runs.
    data->ShowMyGiftRequestAlert = true;
    bool updated = false;
    auto c = GiftsController::Instance()->OnUpdateGiftsCacheComplete.Add([&] { updated = true; });
    // Nineteen steps of 1 s stay short of the 20 s period, so the badge is still hidden. The two
    // steps after them make 21 s, which leaves a frame to spare for the check to run.
    for (int i = 0; i < 19; ++i) app().Step(1.f);
    EXPECT_FALSE(button->alert.Get(button)->activeSelf());
    app().Step(1.f);
    app().Step(1.f);
    EXPECT_TRUE(button->alert.Get(button)->activeSelf());
    // Then it updates the cache again.
    EXPECT_TRUE(Pump([&] { return updated; }));
    // The handler writes to a local by reference, so it is taken off before that local goes out of
    // scope.
    GiftsController::Instance()->OnUpdateGiftsCacheComplete.Remove(c);
    EXPECT_TRUE(button->CheckScheduled());

    for (const bool badge : {true, false}) {
        // The badge is forced in both rounds, so the start tab depends on it alone and not on what
        // the last update found.
        button->alert.Get(button)->SetActive(badge);
        auto* w = dynamic_cast<FriendsView*>(button->ShowWindow());
        ASSERT_TRUE(w);
        EXPECT_EQ(w->CurrentTab(), badge ? 1 : 0);
        EXPECT_FALSE(button->CheckScheduled()) << "no check while the window is open";
        // The friends fetch that the opening began is finished before the close, so nothing of it
        // is left to answer into the next round.
        Loaded();
        CloseWindow(w);
        EXPECT_TRUE(button->CheckScheduled()) << "the close checks and schedules the next";
    }
}

// The shipped town interface's button has the mark it shows while the first login is out, hidden at the start.
TEST(FriendsButtonTemplate, TheTownButtonHasAHiddenLoadingMark) {
    using nlohmann::json;
    const auto text =
        engine::files::ReadAll(qmtest::FixturePath("../../resources/GUI/MainInterface/MainInterfaceWindow.json"));
    ASSERT_TRUE(text);
    // With exceptions off, broken JSON gives a discarded value instead of a throw. It is no
    // object, so the search below finds nothing and the assertion on the button fails.
    const json window = json::parse(*text, nullptr, false);
    // Static because the helper returns a reference; an empty array made inside it would be gone
    // before the caller's loop reads it.
    static const json kNone = json::array();
    const auto list = [](const json& node, const char* key) -> const json& {
        return node.is_object() && node.contains(key) && node[key].is_array() ? node[key] : kNone;
    };
    // Depth first, returning the first node with the component. It is a std::function because a
    // lambda held in auto cannot call itself by name. The pointer returned points into the parsed
    // document, which must outlive it.
    std::function<const json*(const json&)> find = [&](const json& node) -> const json* {
        for (const auto& c : list(node, "components"))
            if (c.value("type", "") == "FriendsButton") return &node;
        for (const auto& child : list(node, "children"))
            if (const json* found = find(child)) return found;
        return nullptr;
    };
    const json* button = find(window);
    ASSERT_TRUE(button);
    // The component refers to its mark by the child's name, so the name read here is looked up
    // among the direct children below.
    std::string mark;
    for (const auto& c : list(*button, "components"))
        if (c.value("type", "") == "FriendsButton") mark = c.value("loadingGO", "");
    ASSERT_FALSE(mark.empty()) << "the button names its loading mark";
    bool found = false;
    for (const auto& child : list(*button, "children"))
        if (child.value("name", "") == mark) {
            found = true;
            // The default is true, so a mark without an "active" entry fails: the template has to
            // say false outright.
            EXPECT_FALSE(child.value("active", true)) << "hidden until a login is out";
        }
    EXPECT_TRUE(found) << mark;
}

}  // namespace
