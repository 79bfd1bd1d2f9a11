#pragma once
// The friends window of the shipped template against a local game server: a logged-in player, other players
// seeded with their tags toward the player, the window manager and the English texts. The gifts cache's own
// fetch at the login is left to go stale first, so the window's fetch reads the seed.
#include <map>
#include <string>
#include <vector>

#include "content/localization/LocalizationManager.h"
#include "core/startup/Settings.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/WindowsManager.h"
#include "gui/windows/WindowsQueue.h"
#include "online/friends/FriendsFixture.h"
#include "platform/services/Analytics.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "scene/InputHelper.h"
#include "social/friends/FriendPosition.h"
#include "social/friends/FriendsList.h"
#include "social/friends/FriendsStarter.h"
#include "social/friends/FriendsView.h"
#include "social/friends/InviteFriends.h"

namespace friendswindowtest {

using friendstest::Json;

class FriendsWindowFixture : public friendstest::FriendsFixture {
protected:
    FriendsWindowFixture() {
        WindowsManager::ResetForTests();
        WindowsQueue::ResetForTests();
        InputHelper::ResetForTests();
        engine::services::Analytics::ClearSent();
        FriendsList::IsLoading = false;
        InstancesManager::LocalizationInit();
        LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
        settings = std::make_shared<Basalt::Settings>();
        settings->blockOrientation = true;
        settings->productName = "Quillmere of the test";
        InstancesManager::Container()->settings = settings;
        auto manager = std::make_shared<WindowsManager>(settings.get());
        InstancesManager::Container()->windowsManager = manager;
        manager->Init();
        wm = manager.get();
    }
    ~FriendsWindowFixture() override {
        FriendsList::IsLoading = false;
        WindowsManager::ResetForTests();
        WindowsQueue::ResetForTests();
        InputHelper::ResetForTests();
    }

    // Logs in, seeds the others and lets the login's own friends fetch go stale.
    std::string Start(const std::vector<std::pair<std::string, std::string>>& others) {
        const std::string me = LogInWith(others);
        for (int i = 0; i < 61; ++i) app().Step(1.f);
        Settle();
        server->ClearRequests();
        return me;
    }
    FriendsView* Open(int startTab = 0, int innerTab = 0) {
        auto ref = wm->CreateWindow<FriendsView>(nullptr, std::make_shared<FriendsStarter>(startTab, innerTab));
        auto* w = ref ? ref->View() : nullptr;
        if (w) w->Show();
        app().Step();
        return w;
    }
    // Closes the window and steps until it has closed.
    void CloseWindow(ViewController* w) {
        bool closed = false;
        auto c = w->OnWindowClosed.Add([&](ViewController*) { closed = true; });
        w->Close();
        Pump([&] { return closed; }, 1.f / 60.f);
        app().Step();
        (void)c;
    }
    static FriendsList* FriendsTab(FriendsView* w) {
        return w->transform()->Find("Body/Tabs/Friends")->gameObject()->GetComponent<FriendsList>();
    }
    static InviteFriends* InviteTab(FriendsView* w) {
        return w->transform()->Find("Body/Tabs/Invite")->gameObject()->GetComponent<InviteFriends>();
    }
    // Waits for the friends tab's list and for the levels it asked for.
    void Loaded() {
        Pump([] { return !FriendsList::IsLoading; });
        Settle();
    }
    static std::vector<std::string> Ids(const std::vector<FriendPosition*>& rows) {
        std::vector<std::string> out;
        for (auto* r : rows) out.push_back(r && r->FriendData() ? r->FriendData()->ID : "<gone>");
        return out;
    }
    // The custom events "Friends" sent, each as its text parameters.
    static std::vector<std::map<std::string, std::string>> FriendsEvents() {
        std::vector<std::map<std::string, std::string>> out;
        for (const auto& e : engine::services::Analytics::Sent()) {
            if (e.name != "Friends") continue;
            std::map<std::string, std::string> p;
            for (const auto& a : e.parameters)
                if (const auto* s = std::get_if<std::string>(&a.value)) p[a.key] = *s;
            out.push_back(std::move(p));
        }
        return out;
    }
    // Message boxes open with the text of the id.
    int Boxes(const std::string& id) {
        int n = 0;
        const std::string text = LocalizationManager::GetLocalizedString(id);
        for (auto* v : wm->GetAllWindows("Common_MessageBox", true))
            if (auto* box = dynamic_cast<MessageBoxViewController*>(v))
                if (auto* label = box->messageLabel.Get(box); label && label->text().find(text) != std::string::npos)
                    ++n;
        return n;
    }
    static bool Busy() { return InputHelper::State() == InputHelper::StateOfInput::OFF; }
    static bool Shown(engine::Component* owner, const std::string& path) {
        auto* t = owner->transform()->Find(path);
        return t && t->gameObject()->activeSelf();
    }
    std::shared_ptr<PlayerInfoModel> Profile() { return PlayerController::Instance()->PlayerInfo(); }
    Json TagsOf(const std::string& who, const std::string& other) {
        const Json friends = server->State()["players"][who]["Friends"];
        return friends.contains(other) ? friends[other] : Json();
    }

    // Tags of an invitation either way.
    static bool Pending(const Json& tags) {
        for (const auto& t : tags)
            if (t == "Invite" || t == "Request") return true;
        return false;
    }

    std::shared_ptr<Basalt::Settings> settings;
    WindowsManager* wm = nullptr;
};

}  // namespace friendswindowtest
