/*
 * Follows the download of the game's resources through its messages. Text messages sent to an
 * object by name become static events of the bridge, and the view shows them. The last test enters
 * from the start-up code, which finds the resources missing and calls the native downloader,
 * played here by a lambda that sends its messages back. The events and the downloader are static,
 * so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "content/bundles/MainSceneAssetsPreloaderLink.h"
#include "content/bundles/ObbDownloaderBridge.h"
#include "content/bundles/ObbDownloaderView.h"
#include "online/QuillmereGameSettings.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Messages.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/NativePlugin.h"
#include "scene/InputManager.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::SendMessage;
using engine::services::NativePlugin;

namespace {

class ObbDownloaderTest : public qmtest::AppTest {
protected:
    ~ObbDownloaderTest() override {
        // The downloader may be a lambda that captures locals of the test by reference, so it must
        // not stay registered once the test has ended.
        NativePlugin::SetObbDownloader(nullptr);
        ObbDownloaderBridge::OnInitGUI.Clear();
        ObbDownloaderBridge::OnStateChanged.Clear();
        ObbDownloaderBridge::OnDownloadProgress.Clear();
    }
    // A view with its label and bar on one object.
    static ObbDownloaderView* MakeView() {
        auto* go = GameObject::Create("DownloaderView");
        auto* label = go->AddComponent<engine::ui::UILabel>();
        auto* bar = go->AddComponent<engine::ui::UIProgressBar>();
        auto* view = go->AddComponent<ObbDownloaderView>();
        view->stateLabel.Set(label);
        view->progress.Set(bar);
        return view;
    }
};

}  // namespace

TEST_F(ObbDownloaderTest, TheBridgeTurnsMessagesToItsNameIntoEvents) {
    auto* bridge = ObbDownloaderBridge::Ensure();
    EXPECT_EQ(bridge->gameObject()->name(), "ObbDownloader");
    EXPECT_EQ(ObbDownloaderBridge::Ensure(), bridge) << "one bridge";
    std::vector<bool> missing;
    ObbDownloaderBridge::OnInitGUI.Add([&](bool value) { missing.push_back(value); });
    // The message is delivered in every case, but only the exact text 1 means that the resources
    // are missing. The 2, the unreadable x and the empty text all give false.
    for (const char* state : {"1", "0", "2", "x", ""}) EXPECT_TRUE(SendMessage("ObbDownloader", "InitGUI", state));
    EXPECT_EQ(missing, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(log_.Contains("InitGUI: x"));
    // The object exists but has no such method, so the message is reported as not delivered.
    EXPECT_FALSE(SendMessage("ObbDownloader", "Unknown", "1"));
}

TEST_F(ObbDownloaderTest, TheViewShowsStateAndProgressAndTheBackKeyQuits) {
    ObbDownloaderBridge::Ensure();
    auto* view = MakeView();
    SendMessage("ObbDownloader", "StateChanged", "Downloading");
    // The message carries whole percent and the bar takes a fraction: 57 becomes 0.57.
    SendMessage("ObbDownloader", "DownloadProgress", "57");
    EXPECT_EQ(view->stateLabel.Get(view)->text(), "Downloading");
    EXPECT_FLOAT_EQ(view->progress.Get(view)->value(), 0.57f);
    // The bar stood at 0.57, so a zero here shows that the bad text resets it and does not leave
    // the last value.
    SendMessage("ObbDownloader", "DownloadProgress", "most");
    EXPECT_FLOAT_EQ(view->progress.Get(view)->value(), 0.f) << "an unreadable progress shows 0 %";
    EXPECT_FALSE(app().QuitRequested());
    InputManager::OnBackButtonPressed.Raise();
    EXPECT_TRUE(app().QuitRequested());

    // A destroyed bridge takes every subscription with it: a new one reaches no old view.
    GameObject::DestroyImmediate(GameObject::Find("ObbDownloader"));
    ObbDownloaderBridge::Ensure();
    SendMessage("ObbDownloader", "StateChanged", "Later");
    // The view and its label are still alive; the old text shows that only the subscription has
    // gone.
    EXPECT_EQ(view->stateLabel.Get(view)->text(), "Downloading");
    GameObject::DestroyImmediate(view->gameObject());
}

TEST_F(ObbDownloaderTest, WithoutResourcesTheStartUpWaitsForTheDownloader) {
    qmtest::TempDir empty;
    const std::string shipped = engine::Paths::ResourcesPath();
    // An empty folder makes the resources missing. The scene below is parsed from text, so it does
    // not depend on that folder.
    engine::Paths::SetResourcesPath(empty.path());
    // The main scene's asset list with its download view.
    const std::string scene(R"({"name":"Main","children":[
        {"name":"Link","components":[{"type":"MainSceneAssetsPreloaderLink","assetsPreloader":"Assets"}]},
        {"name":"Assets",
         "components":[{"type":"MainSceneAssetsPreloader","assets":[{"Name":"DownloaderView","Object":"View"}]}],
         "children":[{"name":"View","components":[{"type":"ObbDownloaderView"}]}]}]})");
    auto tpl = engine::Resources::ParseTemplate(scene, "test");
    ASSERT_TRUE(tpl);
    GameObject* main = engine::Resources::Instantiate(*tpl);
    ASSERT_TRUE(main);

    QuillmereGameSettings settings;
    settings.androidPublicKey = "the store's key";
    std::string keyGiven;
    // The messages are sent from inside the start call, before it returns. The bridge and its
    // listeners must therefore be in place before the start-up code calls the plugin, or these
    // messages are lost.
    NativePlugin::SetObbDownloader([&](const std::string& key) {
        keyGiven = key;
        SendMessage("ObbDownloader", "InitGUI", "1");
        SendMessage("ObbDownloader", "StateChanged", "Fetching");
    });
    // The counter runs on through the whole process, so the checks compare with its value here.
    const int starts = NativePlugin::ObbDownloadStarts();
    settings.OnBaseInit();
    EXPECT_EQ(NativePlugin::ObbDownloadStarts(), starts + 1);
    EXPECT_EQ(keyGiven, "the store's key");
    // The suffix marks a copy made from the scene's View object, so this does not find the
    // original in the tree.
    auto* shown = GameObject::Find("View(Clone)");
    ASSERT_TRUE(shown) << "the download view is shown";
    EXPECT_TRUE(shown->GetComponent<ObbDownloaderView>());

    // Reported present while the resources still do not load: one error, no second start.
    NativePlugin::SetObbDownloader([](const std::string&) { SendMessage("ObbDownloader", "InitGUI", "0"); });
    // Cleared so that the error looked for below can come only from the second start.
    log_.Clear();
    settings.OnBaseInit();
    EXPECT_EQ(NativePlugin::ObbDownloadStarts(), starts + 2);
    EXPECT_TRUE(log_.Contains("reported present but the resources are still missing"));
    engine::Paths::SetResourcesPath(shipped);
    GameObject::DestroyImmediate(shown);
    GameObject::DestroyImmediate(main);
    GameObject::DestroyImmediate(GameObject::Find("ObbDownloader"));
}
