/*
 * Tests two progress windows: one that shows the size and share of a download, and one that loads
 * a named asset and closes itself. For the download window SetDownloadSize starts a pass and
 * clears the earlier bytes, bar and error, and SetDownloadedBytes then moves the bar and the text.
 * For the asset window the fixture installs a store whose operations stay pending until the test
 * calls Succeed or Fail. Both calls complete at once, so the results are checked without stepping
 * further.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gui/windows/WindowsTestSupport.h"
#include "content/localization/LocalizationManager.h"
#include "content/bundles/AddressableAssets.h"
#include "content/bundles/AssetBundlesManager.h"
#include "gui/common/AssetsLoadingProgressView.h"
#include "gui/common/DownloadProgressViewController.h"

namespace {

using Download = DownloadProgressViewController;

class DownloadWindow : public guitest::WindowsFixture {
protected:
    void SetUp() override {
        wm = Manager(false);
        InstancesManager::LocalizationInit();
        ASSERT_NE(LocalizationManager::Current(), nullptr);
        // The tests compare literal English texts, so the language is fixed before the window is
        // created.
        LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
        auto ref = wm->CreateWindow<Download>(nullptr, std::make_shared<DownloadProgressStarter>());
        ASSERT_TRUE(ref && ref->View());
        w = ref->View();
        w->Show();
        app().Step();
    }
    std::string SizeText() { return w->downloadSizeLabel.Get(w)->text(); }
    std::string InfoText() { return w->infoLabel.Get(w)->text(); }
    float Bar() { return w->progressBar.Get(w)->value(); }
    // A missing component counts as inactive, so a false result does not prove that the label
    // exists.
    bool Active(engine::Component* c) { return c && c->gameObject()->activeSelf(); }

    WindowsManager* wm = nullptr;
    Download* w = nullptr;
};

TEST_F(DownloadWindow, WaitsWithTheSpinnerUntilTheSizeIsKnown) {
    EXPECT_EQ(w->TypeInfo->GetGroup(), "Loading");
    EXPECT_EQ(w->TypeInfo->GetName(), "DownloadProgress");
    EXPECT_TRUE(w->loading.Get(w)->activeSelf());
    EXPECT_FALSE(Active(w->downloadSizeLabel.Get(w)));
    EXPECT_FALSE(Active(w->infoLabel.Get(w)));
    EXPECT_EQ(Bar(), 0.f);
    EXPECT_EQ(w->FormatString(), "Downloading... {0}% ({1} MB)");
}

TEST_F(DownloadWindow, PercentModeShowsTheTruncatedPercentAndWholeMegabytes) {
    struct Case {
        std::int64_t total, done;
        const char* text;
        float bar;
    };
    // 1572864 of 3145728 bytes is 50%, and 3145728 / 1048576 gives 3 MB. Percent and megabytes are
    // cut and not rounded: 999 of 1000 bytes reads 99% of 0 MB, while the bar keeps 0.999. A total
    // of 0 gives 0% and an empty bar even when bytes have arrived.
    for (const Case& c : {Case{3145728, 1572864, "Downloading... 50% (3 MB)", 0.5f},
                          Case{3145728, 0, "Downloading... 0% (3 MB)", 0.f},
                          Case{3145728, 3145728, "Downloading... 100% (3 MB)", 1.f},
                          Case{1000, 999, "Downloading... 99% (0 MB)", 0.999f},
                          Case{0, 0, "Downloading... 0% (0 MB)", 0.f},
                          Case{0, 500, "Downloading... 0% (0 MB)", 0.f}}) {
        w->SetDownloadSize(c.total, true);
        w->SetDownloadedBytes(c.done);
        EXPECT_EQ(SizeText(), c.text) << c.total << " " << c.done;
        // Dividing 0 by 0 in floating point would give NaN, which is what the cases with an empty
        // total could run into.
        EXPECT_FALSE(std::isnan(Bar()));
        EXPECT_NEAR(Bar(), c.bar, 1e-6f) << c.total << " " << c.done;
        // The raw count is kept as given, even the 500 bytes reported against a total of 0.
        EXPECT_EQ(w->DownloadedBytes(), c.done);
    }
    EXPECT_FALSE(w->loading.Get(w)->activeSelf());
    EXPECT_TRUE(Active(w->downloadSizeLabel.Get(w)));
}

TEST_F(DownloadWindow, KilobyteModeJoinsBothIntegerSizes) {
    w->SetDownloadSize(4096, false);
    // 1536 / 1024 is 1.5 and is cut to 1KB.
    w->SetDownloadedBytes(1536);
    EXPECT_EQ(SizeText(), "1KB / 4KB");
}

TEST_F(DownloadWindow, AnErrorReplacesTheInformationUntilTheNextPass) {
    w->SetDownloadSize(2048, true);
    // Taken after the size is set, because this is the text that has to come back when the next
    // pass clears the error.
    const std::string info = InfoText();
    w->SetDownloadedBytes(1024);
    w->SetErrorStatus("Unknown server error");
    EXPECT_EQ(InfoText(), "Unknown server error");
    EXPECT_TRUE(Active(w->infoLabel.Get(w)));
    w->SetDownloadSize(2048, true);
    EXPECT_EQ(InfoText(), info);
    EXPECT_EQ(Bar(), 0.f);
    EXPECT_EQ(w->DownloadedBytes(), 0);
}

TEST_F(DownloadWindow, WorksWithoutABar) {
    // With the bar gone the window has to skip it and still update the text.
    engine::GameObject::DestroyImmediate(w->progressBar.Get(w)->gameObject());
    w->SetDownloadSize(3145728, true);
    w->SetDownloadedBytes(1572864);
    EXPECT_EQ(SizeText(), "Downloading... 50% (3 MB)");
}

TEST(DownloadText, FormatPlacesBothArgumentsAndKeepsOtherBraces) {
    // Only {0} and {1} are filled in. An unknown {2} and a lone opening brace stay as they are, so
    // a translated text with odd braces does no harm.
    EXPECT_EQ(Download::FormatPercentText("{0}% of {1} MB {2} {", 7, 12), "7% of 12 MB {2} {");
    EXPECT_EQ(Download::FormatPercentText("", 1, 2), "");
    // Arguments may be repeated and stand in either order: with 1 and 2 this gives 2, 1, 2.
    EXPECT_EQ(Download::FormatPercentText("{1}{0}{1}", 1, 2), "212");
}

// Hands out operations that settle only when the test says so.
class HeldStore : public engine::IAssetStore {
public:
    engine::AsyncOperationHandle LoadAssetAsync(const std::string& name, engine::AssetType type) override {
        // A new load replaces the last one, so a test that needs an operation for longer takes its
        // own copy.
        last = std::make_shared<engine::AssetOperation>(name, type);
        ++loads;
        return last;
    }
    void GetDownloadSizeAsync(const std::string&, std::function<void(std::int64_t)> onKnown) override { onKnown(0); }
    void Release(const engine::AsyncOperationHandle& handle) override {
        // Counted first and then passed on, so the base class still does its own release.
        ++releases;
        IAssetStore::Release(handle);
    }
    void ClearCache() override {}
    engine::AsyncOperationHandle last;
    int loads = 0, releases = 0;
};

class AssetsLoadingWindow : public guitest::WindowsFixture {
protected:
    void SetUp() override {
        wm = Manager(false);
        engine::Addressables::SetStore(store);
    }
    // The store is set for the whole program, not for one fixture, so it is taken out again before
    // other tests run.
    ~AssetsLoadingWindow() override {
        engine::Addressables::SetStore(nullptr);
        AssetBundlesManager::ResetForTests();
    }
    AssetsLoadingProgressView* Open(const std::string& asset) {
        auto ref = wm->CreateWindow<AssetsLoadingProgressView>(nullptr, std::make_shared<AssetsLoadingProgressStarter>(asset));
        auto* w = ref ? ref->View() : nullptr;
        if (!w) return nullptr;
        // The listener is added before Show, because the load starts once the window is shown and
        // its result must not be missed. The wait for Visible then makes sure the store has been
        // asked.
        w->OnComplete.Add([this](bool ok) { results.push_back(ok); });
        w->Show();
        StepUntil([&] { return w->State() == ViewController::WindowState::Visible; });
        return w;
    }
    bool Active(engine::ui::ObjectRef<engine::GameObject>& r, AssetsLoadingProgressView* w) {
        return r.Get(w) && r.Get(w)->activeSelf();
    }
    std::shared_ptr<HeldStore> store = std::make_shared<HeldStore>();
    std::vector<bool> results;
    WindowsManager* wm = nullptr;
};

TEST_F(AssetsLoadingWindow, LoadsTheNamedAssetOnceShownAndClosesOnSuccess) {
    auto* w = Open("Rooms/Attic");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->AssetName, "Rooms/Attic");
    ASSERT_EQ(store->loads, 1);
    EXPECT_EQ(store->last->DebugName(), "Rooms/Attic");
    EXPECT_TRUE(Active(w->statusLabel, w));
    EXPECT_TRUE(Active(w->waitLabel, w));
    EXPECT_FALSE(Active(w->errorLabel, w));
    store->last->Succeed(nullptr, "");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(w->State(), ViewController::WindowState::Hiding);
}

TEST_F(AssetsLoadingWindow, AFailedLoadReportsFalseAndStaysWithTheError) {
    auto* w = Open("Rooms/Cellar");
    ASSERT_NE(w, nullptr);
    store->last->Fail({"missing", false});
    // A failure is reported through the same event as a success, with false. The window stays open
    // so that the player can read the error.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(w->State(), ViewController::WindowState::Visible);
    EXPECT_FALSE(Active(w->statusLabel, w));
    EXPECT_FALSE(Active(w->waitLabel, w));
    EXPECT_TRUE(Active(w->errorLabel, w));
    EXPECT_EQ(store->loads, 1) << "nothing retries";
}

TEST_F(AssetsLoadingWindow, DestroyedBeforeTheLoadEndsItReleasesAndNeverReports) {
    auto* w = Open("Rooms/Hall");
    ASSERT_NE(w, nullptr);
    // This copy keeps the operation alive after the window has released it, so that it can still
    // be completed below.
    auto op = store->last;
    w->DestroyWindow(true);
    EXPECT_EQ(store->releases, 1);
    // A late success must no longer reach the destroyed window, so the listener added in Open
    // records nothing.
    op->Succeed(nullptr, "");
    EXPECT_TRUE(results.empty());
}

TEST_F(AssetsLoadingWindow, AListenerThatDestroysTheWindowEndsTheCompletion) {
    auto* w = Open("Rooms/Tower");
    ASSERT_NE(w, nullptr);
    engine::Ref<AssetsLoadingProgressView> ref(w);
    // Runs after the listener from Open, which has already recorded the result. The window is
    // destroyed in the middle of its own completion, so that code must not touch it once the event
    // returns.
    w->OnComplete.Add([w](bool) { w->DestroyWindow(true); });
    store->last->Succeed(nullptr, "");
    EXPECT_FALSE(ref);
    EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
