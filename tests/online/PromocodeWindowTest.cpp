// The promo-code window against a local game server: what it asks, what it shows, when it closes.
#include "online/PromocodeViewController.h"

#include <gtest/gtest.h>

#include <ctime>

#include "backend/BackendFixture.h"
#include "content/localization/LocalizationManager.h"
#include "core/save/PlayersManager.h"
#include "core/startup/Settings.h"
#include "core/state/CurrentGameState.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/WindowsManager.h"
#include "gui/windows/WindowsQueue.h"
#include "online/PromocodeWindowStarter.h"
#include "online/storage/AzureManager.h"
#include "platform/services/BlobClient.h"
#include "platform/services/server/StorageToken.h"
#include "player/PlayerInfoModel.h"
#include "player/windows/BoughtWindowViewController.h"

namespace {

using engine::services::BlobClient;

// Runs the real window manager, save data and localization against the server, with one code,
// WINDOW, worth 100 coins. The tests drive the window as a player would and judge it by the other
// windows it opens and the requests it sends.
class PromocodeWindow : public backendtest::BackendFixture {
protected:
    // The order matters: login comes before the player's save is loaded, and the manager is put
    // into the container before its Init. The code is stored last, and the requests are cleared so
    // that the tests see only their own.
    PromocodeWindow() {
        WindowsManager::ResetForTests();
        WindowsQueue::ResetForTests();
        server->Seed({{"players", {{{"PlayFabId", "WIN1"}, {"DeviceId", "window-device"}}}}});
        app().device().deviceUniqueIdentifier = "window-device";
        EXPECT_TRUE(LogIn());
        players = InstancesManager::PlayersManager();
        EXPECT_TRUE(players->Load(true));
        InstancesManager::LocalizationInit();
        // The tests find message boxes by their translated text, so the language is fixed before a
        // window is created.
        LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
        settings = std::make_shared<Basalt::Settings>();
        settings->blockOrientation = true;
        auto manager = std::make_shared<WindowsManager>(settings.get());
        InstancesManager::Container()->windowsManager = manager;
        manager->Init();
        wm = manager.get();
        const std::string token = engine::services::server::SignStorageToken(
            server->StorageKey(), "quillmere", {"promocodes", "", "rcwd", std::time(nullptr) + 600});
        EXPECT_EQ(BlobClient::Run(BlobClient(server->BaseUrl() + "/quillmere")
                                      .PutBlob(token, "promocodes", "WINDOW.txt", "Items.Resources.Coins;100",
                                               "text/plain", {{"count", "5"}, {"p_count", "1"}}))
                      .status,
                  201);
        server->ClearRequests();
    }
    ~PromocodeWindow() override {
        CurrentGameState::WaitForAsyncSaves();
        AzureManager::ResetForTests();
        WindowsManager::ResetForTests();
        WindowsQueue::ResetForTests();
        PlayersManager::ResetForTests();
        CurrentGameState::Dispose();
    }
    // Returns null when the window could not be created, which the tests assert on. One frame is
    // stepped after Show so that the window has started before its input is used.
    PromocodeViewController* Open() {
        auto ref = wm->CreateWindow<PromocodeViewController>(nullptr, std::make_shared<PromocodeWindowStarter>());
        auto* w = ref ? ref->View() : nullptr;
        if (w) w->Show();
        app().Step();
        return w;
    }
    // Compares the shown label with the translation of the id, so other message boxes that happen
    // to be open are not counted. The cast skips views of another type.
    int Boxes(const std::string& id) {
        int n = 0;
        for (auto* v : wm->GetAllWindows("Common_MessageBox", true))
            if (auto* box = dynamic_cast<MessageBoxViewController*>(v);
                box && box->messageLabel.Get(box)->text() == LocalizationManager::GetLocalizedString(id))
                ++n;
        return n;
    }
    int Coins() { return players->SaveData()->GetModel<PlayerInfoModel>(PlayerInfoModel::Path)->Coins(); }

    PlayersManager* players = nullptr;
    // The window manager is given a plain pointer to these settings, so the fixture keeps them
    // alive.
    std::shared_ptr<Basalt::Settings> settings;
    WindowsManager* wm = nullptr;
};

TEST_F(PromocodeWindow, AnEmptyInputOrNoNetworkAsksNothing) {
    // Each round has one reason to stay silent: online with an input of blanks, then offline with
    // a code that exists. Only the offline round may show the no-internet message.
    for (const bool online : {true, false}) {
        app().device().internetReachable = online;
        auto* w = Open();
        ASSERT_TRUE(w);
        w->PromoInput.Get(w)->SetValue(online ? "   " : "WINDOW");
        w->OnEnterPromoClick();
        // A few frames give a request that was wrongly started the chance to reach the server
        // before the count is checked.
        for (int i = 0; i < 5; ++i) app().Step();
        EXPECT_EQ(Count("GetStorageToken") + Count("GetBlob"), 0) << online;
        EXPECT_FALSE(w->Waiting()) << online;
        app().device().internetReachable = true;
        EXPECT_EQ(wm->GetAllWindows("Common_NoInternetMessage", true).size(), online ? 0u : 1u) << online;
        // Windows of the first round would be counted in the second, so all are destroyed and one
        // more frame is stepped.
        for (auto* v : wm->GetAllWindows()) v->DestroyWindow(true);
        app().Step();
    }
}

TEST_F(PromocodeWindow, ARefusedCodeShowsTheFailBoxAndTheWindowStays) {
    auto* w = Open();
    ASSERT_TRUE(w);
    // The reference turns false when the window is destroyed, so the check after the pump does not
    // have to touch a plain pointer that may no longer be valid.
    engine::Ref<PromocodeViewController> ref(w);
    w->PromoInput.Get(w)->SetValue("NOSUCHCODE");
    w->OnEnterPromoClick();
    ASSERT_TRUE(Pump([&] { return Boxes(PromocodeViewController::FailTextId) == 1; }));
    EXPECT_TRUE(ref);
    EXPECT_FALSE(ref->Waiting());
    EXPECT_FALSE(BoughtWindowViewController::Instance());
}

TEST_F(PromocodeWindow, AnAcceptedCodeOpensTheReceivedItemsAndCloses) {
    // Read before the window opens, since the check is on the gain of 100 and not on a fixed
    // balance.
    const int coins = Coins();
    auto* w = Open();
    ASSERT_TRUE(w);
    engine::Ref<PromocodeViewController> ref(w);
    w->PromoInput.Get(w)->SetValue("WINDOW");
    w->OnEnterPromoClick();
    ASSERT_TRUE(Pump([&] { return BoughtWindowViewController::Instance() != nullptr; }));
    EXPECT_EQ(BoughtWindowViewController::Instance()->ResourceOrigin, ResourceAnalytics::ItemType::PromoCode);
    EXPECT_EQ(Coins(), coins + 100);
    // Closing may take several frames, so it is pumped in steps of a sixtieth of a second. A
    // destroyed window and an inactive one both count as closed, and the reference is tested first
    // because only a live one may be followed.
    EXPECT_TRUE(Pump([&] { return !ref || !ref->gameObject()->activeInHierarchy(); }, 1.f / 60.f));
    EXPECT_EQ(Boxes(PromocodeViewController::FailTextId), 0);
}

}  // namespace
