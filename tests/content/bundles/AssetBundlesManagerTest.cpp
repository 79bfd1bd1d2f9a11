/*
 * Tests asset loading at two levels. First the manager runs on a fake store whose operations stay
 * pending until Finish settles them, so a test decides the order in which loads end and reads
 * counts, queue and message boxes in between. Then the real bundle store reads folders and zip
 * files written into the test's data folder. The manager, its store and its message box opener are
 * global, so the first fixture sets them up before each test and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <map>
#include <stdexcept>

#include "content/bundles/AddressableAssets.h"
#include "content/bundles/AssetBundlesManager.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

using engine::AssetLoadError;
using engine::AsyncOperationHandle;
using engine::AsyncOperationStatus;

namespace {

// A store whose loads finish only when the test says so.
class FakeStore : public engine::IAssetStore {
public:
    AsyncOperationHandle LoadAssetAsync(const std::string& name, engine::AssetType type) override {
        auto op = std::make_shared<engine::AssetOperation>(name, type);
        ops.push_back(op);
        return op;
    }
    // Answers within the call, and not at all for a name without an entry in sizes. A size of 0
    // stands for an asset that needs no download.
    void GetDownloadSizeAsync(const std::string& name, std::function<void(std::int64_t)> onKnown) override {
        auto it = sizes.find(name);
        if (it != sizes.end() && onKnown) onKnown(it->second);
    }
    void ClearCache() override { ++clears; }

    // Finishes the oldest unfinished load of `name`.
    void Finish(const std::string& name, bool ok, bool io = false) {
        for (auto& op : ops) {
            if (op->DebugName() != name || op->IsDone()) continue;
            if (ok)
                op->Succeed(nullptr, "");
            else
                op->Fail(AssetLoadError{io ? "ID_Text_DiskFull" : "missing", io});
            // Finishing a load can start the next one at once, which appends to ops and may move
            // its storage, so the loop must end here.
            return;
        }
        ADD_FAILURE() << "no pending load of " << name;
    }
    int Loads(const std::string& name) const {
        int n = 0;
        for (auto& op : ops) n += op->DebugName() == name;
        return n;
    }

    std::vector<AsyncOperationHandle> ops;
    std::map<std::string, std::int64_t> sizes;
    int clears = 0;
};

class AssetBundlesManagerTest : public qmtest::AppTest {
protected:
    AssetBundlesManagerTest() {
        store_ = std::make_shared<FakeStore>();
        engine::Addressables::SetStore(store_);
        AssetBundlesManager::ResetForTests();
        // Takes the place of a window: it notes the text, keeps the callback in closeBox_ and
        // reports the box as opened. Calling closeBox_ then plays the user closing it.
        AssetBundlesManager::SetMessageBoxOpener([this](const std::string& text, std::function<void()> onDestroyed) {
            boxes_.push_back(text);
            closeBox_ = std::move(onDestroyed);
            return true;
        });
    }
    ~AssetBundlesManagerTest() override {
        // The opener refers to this fixture and must be gone before the fixture is.
        AssetBundlesManager::SetMessageBoxOpener(nullptr);
        AssetBundlesManager::ResetForTests();
        engine::Addressables::SetStore(nullptr);
    }
    AssetBundlesManager& M() { return AssetBundlesManager::Instance(); }

    std::shared_ptr<FakeStore> store_;
    std::vector<std::string> boxes_;
    std::function<void()> closeBox_;
};

}  // namespace

TEST_F(AssetBundlesManagerTest, TwoLoadsOfANameCountTwoAndTheAssetIsNotCachedUntilBothFinish) {
    // Size 0 alone would mean cached, but pending loads come first: with 2 and then 1 still
    // running the answer is false, and with 0 it is true.
    store_->sizes["Forest"] = 0;
    auto h1 = M().LoadAsset("Forest");
    auto h2 = M().LoadAsset("Forest");
    EXPECT_NE(h1, h2);
    EXPECT_EQ(store_->Loads("Forest"), 2);
    EXPECT_EQ(M().RefCount("Forest"), 2);

    std::vector<bool> answers;
    auto ask = [&] { M().IsCached("Forest", [&](const std::string& n, bool cached) { answers.push_back(cached); }); };
    ask();
    store_->Finish("Forest", true);
    EXPECT_EQ(M().RefCount("Forest"), 1);
    ask();
    store_->Finish("Forest", true);
    EXPECT_EQ(M().RefCount("Forest"), 0);
    ask();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(log_.Contains("Loading asset: Forest"));
    EXPECT_TRUE(log_.Contains("Loading asset complete(Succeeded): Forest"));
}

TEST_F(AssetBundlesManagerTest, ProgressIsThatOfTheFirstLoadAndZeroWithoutOne) {
    EXPECT_EQ(M().GetLoadingProgress("Nothing"), 0.f);
    auto h = M().LoadAsset("Map");
    h->SetPercent(0.25f);
    EXPECT_FLOAT_EQ(M().GetLoadingProgress("Map"), 0.25f);
    store_->Finish("Map", true);
    // A finished load no longer counts, so progress falls back to 0 and does not stay at 1.
    EXPECT_EQ(M().GetLoadingProgress("Map"), 0.f);
}

TEST_F(AssetBundlesManagerTest, ReleaseInvalidatesAValidHandleOnly) {
    auto h = M().LoadAsset("Room");
    store_->Finish("Room", true);
    M().Release(h);
    EXPECT_FALSE(engine::IsValid(h));
    EXPECT_TRUE(log_.Contains("Releasing asset:Room"));
    log_.Clear();
    M().Release(h);
    M().Release(nullptr);
    EXPECT_FALSE(log_.Contains("Releasing asset"));
}

TEST_F(AssetBundlesManagerTest, AThrowingCachedAnswerIsDropped) {
    store_->sizes["A"] = 5;
    EXPECT_NO_THROW(M().IsCached("A", [](const std::string&, bool) { throw std::runtime_error("caller"); }));
    M().LoadAsset("A");
    EXPECT_NO_THROW(M().IsCached("A", [](const std::string&, bool) { throw std::runtime_error("caller"); }));
}

TEST_F(AssetBundlesManagerTest, InitClearsTheDownloadCacheOnlyAfterAnUpdate) {
    M().Init(false);
    EXPECT_EQ(store_->clears, 0);
    M().Init(true);
    EXPECT_EQ(store_->clears, 1);
}

TEST_F(AssetBundlesManagerTest, PreloadsRunBoundedInOrderAndAFailedOneRetriesAfterTenSeconds) {
    // With room for one load, A runs while B and C wait in order. The second request for A adds
    // nothing, neither a load nor a place in the queue.
    M().SetQueueLength(1);
    for (const char* n : {"A", "B", "C"}) store_->sizes[n] = 100;
    store_->sizes["Cached"] = 0;
    M().Preload("Cached");
    EXPECT_EQ(store_->Loads("Cached"), 0);

    M().Preload("A");
    M().Preload("B");
    M().Preload("C");
    M().Preload("A");  // already being preloaded
    EXPECT_EQ(store_->Loads("A"), 1);
    EXPECT_EQ(store_->Loads("B"), 0);
    EXPECT_EQ(M().WaitingForLoad(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(M().LoadingQueue(), 1);

    store_->Finish("A", true);  // starts B
    EXPECT_EQ(store_->Loads("B"), 1);
    EXPECT_EQ(M().WaitingForLoad(), std::vector<std::string>{"C"});
    EXPECT_FALSE(engine::IsValid(store_->ops.back() == nullptr ? nullptr : store_->ops[0]));  // preload released A

    // The failed B gives up its running slot but keeps its turn: LoadingQueue is 0, and still C
    // does not start until B has succeeded.
    store_->Finish("B", false);  // retried later; C still waits
    EXPECT_EQ(M().LoadingQueue(), 0);
    EXPECT_EQ(store_->Loads("C"), 0);
    Frames(9 * 10, 0.1f);  // 9 s
    EXPECT_EQ(store_->Loads("B"), 1);
    // 9 s and 1.2 s more make 10.2 s, which passes the 10 s delay with a margin for rounding in
    // the summed frame times.
    Frames(12, 0.1f);  // past 10 s
    EXPECT_EQ(store_->Loads("B"), 2);
    EXPECT_EQ(M().WaitingForLoad(), std::vector<std::string>{"C"});

    store_->Finish("B", true);
    EXPECT_EQ(store_->Loads("C"), 1);
    EXPECT_TRUE(M().WaitingForLoad().empty());
}

TEST_F(AssetBundlesManagerTest, StorageFailuresOpenOneMessageBoxAtATime) {
    for (int i = 0; i < 2; ++i) M().LoadAsset("Big");
    store_->Finish("Big", false, true);
    store_->Finish("Big", false, true);
    EXPECT_EQ(boxes_, std::vector<std::string>{"ID_Text_DiskFull"});
    EXPECT_TRUE(M().DiskFullMessageOpen());

    M().LoadAsset("Other");
    store_->Finish("Other", false, false);  // not a storage failure
    EXPECT_EQ(boxes_.size(), 1u);

    closeBox_();
    EXPECT_FALSE(M().DiskFullMessageOpen());
    M().LoadAsset("Big");
    store_->Finish("Big", false, true);
    EXPECT_EQ(boxes_.size(), 2u);
}

TEST_F(AssetBundlesManagerTest, WithoutAWindowFrameworkAStorageFailureIsLogged) {
    AssetBundlesManager::SetMessageBoxOpener(nullptr);
    M().LoadAsset("Big");
    store_->Finish("Big", false, true);
    EXPECT_TRUE(log_.Contains("Storage failure while loading Big: ID_Text_DiskFull"));
    EXPECT_FALSE(M().DiskFullMessageOpen());
}

// ---- the bundle store over real folders and zip files

namespace {
void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // The map hands out entries sorted by name, which fixes their order in the archive. With 0 as
    // the last argument libzip does not take over the buffers, and it reads them in zip_close, so
    // entries must live until then.
    for (const auto& [name, data] : entries) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

class BundleAssetStoreTest : public qmtest::AppTest {
protected:
    BundleAssetStoreTest() { engine::files::CreateDirectories(data_ / "Bundles"); }
    // Waits for the read, then runs two frames in which the result is handed over. The returned
    // reference stays valid across later calls because handles_ keeps the operations alive, even
    // when the vector moves its storage.
    engine::AssetOperation& LoadNow(const std::string& name, engine::AssetType type = engine::AssetType::Template) {
        handles_.push_back(store_.LoadAssetAsync(name, type));
        EXPECT_FALSE(handles_.back()->IsDone());  // completes in a later frame
        store_.WaitForPendingReads();
        Frames(2);
        return *handles_.back();
    }
    engine::BundleAssetStore store_;
    std::vector<AsyncOperationHandle> handles_;
};
}  // namespace

TEST_F(BundleAssetStoreTest, AssetsComeFromZipAndFolderBundlesByName) {
    WriteZip(
        data_ / "Bundles/b_locations.bundle",
        {{"Locations/Forest.json", R"({"name":"Forest","children":[{"name":"Tree"}]})"}, {"Notes.txt", "zip text"}});
    // Assets are asked for without an extension: a template is found as .json, a text as .txt.
    // Notes.txt is in both bundles, and a_windows sorts before b_locations.
    engine::files::WriteAtomic(data_ / "Bundles/a_windows/Windows/Offer.json", R"({"name":"Offer"})");
    engine::files::WriteAtomic(data_ / "Bundles/a_windows/Notes.txt", "folder text");

    auto& forest = LoadNow("Locations/Forest");
    ASSERT_EQ(forest.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_TRUE(forest.TemplateResult());
    EXPECT_EQ(forest.TemplateResult()->root.name, "Forest");
    auto& offer = LoadNow("Windows/Offer");
    EXPECT_EQ(offer.Status(), AsyncOperationStatus::Succeeded);
    // The first bundle in name order wins.
    EXPECT_EQ(LoadNow("Notes", engine::AssetType::Text).TextResult(), "folder text");

    std::vector<std::int64_t> sizes;
    store_.GetDownloadSizeAsync("Locations/Forest", [&](std::int64_t s) { sizes.push_back(s); });
    store_.GetDownloadSizeAsync("Nowhere", [&](std::int64_t s) { sizes.push_back(s); });
    // An unknown asset is answered too: a caller waiting on the size must not wait for ever.
    EXPECT_EQ(sizes, (std::vector<std::int64_t>{0, engine::IAssetStore::kUnknownSize}));
}

TEST_F(BundleAssetStoreTest, BadNamesAndBadDataFailWithoutCrashing) {
    // The file lies beside Bundles, so "../secret" and "a/../../secret" would both lead to it if
    // names were joined to the folder as they are.
    engine::files::WriteAtomic(data_ / "secret.json", R"({"name":"Secret"})");
    engine::files::WriteAtomic(data_ / "Bundles/f/NotATemplate.json", "[1, 2");
    engine::files::WriteAtomic(data_ / "Bundles/broken.bundle", std::string("PK\x03\x04garbage", 11));
    struct Case {
        std::string name;
        bool io;
    };
    // Only "Missing", a well-formed name that no bundle holds, counts as a storage failure. Bad
    // names and a template that does not parse fail with io false. broken.bundle lies in the
    // folder during all of these loads.
    const Case cases[] = {{"../secret", false}, {"/etc/hostname", false}, {"a/../../secret", false}, {"", false},
                          {"a\\b", false},      {"Missing", true},        {"NotATemplate", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& op = LoadNow(c.name);
        EXPECT_EQ(op.Status(), AsyncOperationStatus::Failed);
        ASSERT_TRUE(op.OperationException());
        EXPECT_EQ(op.OperationException()->io, c.io) << op.OperationException()->message;
    }
}

TEST_F(BundleAssetStoreTest, AnEntryDeclaringAHugeSizeFailsWithItsRealReason) {
    const std::string path = data_ / "Bundles/hostile.bundle";
    WriteZip(path, {{"Big.txt", std::string(1000, 'b')}, {"Small.txt", "ok"}});
    // Claim 2 GB for the first entry in its local and central headers.
    std::string bytes = engine::files::ReadAll(path).value_or("");
    // The uncompressed size is at byte 22 of a local header and at byte 24 of a central one. The
    // first match of each belongs to Big.txt, since WriteZip adds entries in name order.
    for (const auto& [magic, offset] :
         {std::pair{std::string("PK\x03\x04", 4), 22}, {std::string("PK\x01\x02", 4), 24}}) {
        const auto at = bytes.find(magic);
        ASSERT_NE(at, std::string::npos);
        // Four bytes replace four, so the offsets stored elsewhere in the archive still hold.
        bytes.replace(at + offset, 4, std::string("\xf0\xff\xff\x7f", 4));
    }
    ASSERT_TRUE(engine::files::WriteAtomic(path, bytes));
    auto& big = LoadNow("Big", engine::AssetType::Text);
    EXPECT_EQ(big.Status(), AsyncOperationStatus::Failed);
    ASSERT_TRUE(big.OperationException());
    EXPECT_NE(big.OperationException()->message.find("larger than"), std::string::npos)
        << big.OperationException()->message;

    // Under the ceiling the declared size is still not trusted.
    store_.maxAssetBytes = std::int64_t{4} << 30;
    auto& again = LoadNow("Big", engine::AssetType::Text);
    EXPECT_EQ(again.Status(), AsyncOperationStatus::Failed);
    ASSERT_TRUE(again.OperationException());
    EXPECT_EQ(again.OperationException()->message.find("No error"), std::string::npos)
        << again.OperationException()->message;
    // One bad entry spoils only itself: its neighbour in the same archive still loads.
    EXPECT_EQ(LoadNow("Small", engine::AssetType::Text).TextResult(), "ok");
}
