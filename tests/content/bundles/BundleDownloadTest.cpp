/*
 * Runs whole download passes against a local HTTP server and checks what ends up on disk, in the
 * index file, in the log and in the recorded callbacks. A typical test lists files on server_, may
 * give one a fault, builds a preloader with Make, and drives it with RunPass, or with Start and
 * RunUntil when it has to look in mid-pass. rec_ gathers results over all passes of a test, so
 * tests that loop over cases reset it. The later tests take the file providers, the name rule and
 * the list parser on their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "content/bundles/BundleTestSupport.h"
#include "content/bundles/ShippedBundlesFilesProvider.h"
#include "platform/base/Files.h"

using namespace bundletest;
using AssetBundlesProvider::BundleFile;
using engine::services::Analytics;
namespace fs = std::filesystem;

namespace {

// A missing file parses as JSON null and malformed text gives a discarded value, because
// exceptions are turned off; either way the comparison in the test fails instead of throwing.
nlohmann::json IndexJson(const std::string& path) {
    return nlohmann::json::parse(engine::files::ReadAll(path).value_or("null"), nullptr, false);
}

std::vector<std::string> Names(const AssetBundlesProvider::AssetsPreloader& p) { return p.index().LoadedBundles; }

std::string Content(char c, std::size_t n) { return std::string(n, c); }

}  // namespace

// ---- full passes and the index

TEST_F(BundleTest, AFirstPassDownloadsEveryListedFileAndWritesAnIndentedIndex) {
    server_.AddFile("a.bundle", Content('a', 100));
    server_.AddFile("b.bundle", Content('b', 200));
    auto p = Make();
    EXPECT_FALSE(p->CheckContent());
    ASSERT_TRUE(RunPass(*p));

    EXPECT_EQ(rec_.completed, std::vector<bool>{true});
    // The size is announced once for the whole pass: 100 + 200 = 300.
    EXPECT_EQ(rec_.sizes, std::vector<std::int64_t>{300});
    EXPECT_EQ(engine::files::ReadAll(Bundle("a.bundle")).value_or(""), Content('a', 100));
    EXPECT_EQ(engine::files::ReadAll(Bundle("b.bundle")).value_or(""), Content('b', 200));
    const std::string text = engine::files::ReadAll(p->bundlesIndexFile()).value_or("");
    // Layout and key order are checked on the raw text, since a parsed nlohmann::json object keeps
    // neither.
    EXPECT_EQ(text.rfind("{\n", 0), 0u) << text;
    const auto index = IndexJson(p->bundlesIndexFile());
    EXPECT_EQ(index, nlohmann::json::parse(R"({"LoadedBundles":["a.bundle","b.bundle"],"Completed":true})"));
    EXPECT_LT(text.find("LoadedBundles"), text.find("Completed"));
    // The server joins the two query parameters with a bar: the game id, then the prefix that
    // carries the application version.
    EXPECT_EQ(server_.LastListQuery(), "game 7|quillmere/2.9.0/Android/");

    std::vector<std::string> events;
    for (const auto& e : Analytics::Sent()) events.push_back(e.name);
    EXPECT_EQ(events, (std::vector<std::string>{"BundlesDownloadStarted", "BundlesDownloadFinished"}));
    EXPECT_EQ(Analytics::Sent().back().strings.at("Complete"), "True");
    EXPECT_EQ(p->state(), Preloader::State::Finished);
}

TEST_F(BundleTest, AChangedAppVersionWipesTheFolderEvenWhenTheIndexWasComplete) {
    server_.AddFile("a.bundle", Content('a', 100));
    auto first = Make();
    first->CheckContent();
    ASSERT_TRUE(RunPass(*first));
    ASSERT_TRUE(first->index().Completed);
    // This file is not in the index, so its removal further down shows that the whole folder is
    // wiped and not just the indexed bundles.
    engine::files::WriteAtomic(Bundle("leftover.bin"), "x");

    // Same version: nothing changes.
    EXPECT_TRUE(Make()->CheckContent());
    EXPECT_TRUE(engine::files::Exists(Bundle("a.bundle")));

    // Only the version differs from the check above; the index on disk is still complete when the
    // next preloader looks at it.
    Basalt::Settings::SetApplicationVersion("3.0.0");
    auto updated = Make();
    EXPECT_FALSE(updated->CheckContent());
    EXPECT_FALSE(engine::files::Exists(Bundle("a.bundle")));
    EXPECT_FALSE(engine::files::Exists(Bundle("leftover.bin")));
    EXPECT_EQ(IndexJson(updated->bundlesIndexFile()),
              nlohmann::json::parse(R"({"LoadedBundles":[],"Completed":false})"));
    // The new version is already stored by CheckContent, before any file of that version has been
    // fetched.
    EXPECT_EQ(engine::PlayerPrefs::GetString("AppVersion"), "3.0.0");

    ASSERT_TRUE(RunPass(*updated));
    // One request for each version, as the wipe took the first copy away.
    EXPECT_EQ(server_.Requests("a.bundle"), 2);
    EXPECT_TRUE(updated->index().Completed);
}

TEST_F(BundleTest, AFailureOnTheThirdOfFiveFilesKeepsTheFirstTwoAndTheNextPassFetchesOnlyTheRest) {
    // Every file has 1000 bytes, filled with its own digit, so the sizes below count files
    // directly.
    for (int i = 1; i <= 5; ++i) server_.AddFile("f" + std::to_string(i), Content(char('0' + i), 1000));
    server_.SetFault("f3", Fault::Drop);
    auto p = Make();
    p->CheckContent();
    Start(*p);
    // Six messages make up one failure: the plain error first, then the same text with a countdown
    // from 5 to 1.
    ASSERT_TRUE(RunUntil([&] { return rec_.errors.size() >= 6; }));

    EXPECT_EQ(Names(*p), (std::vector<std::string>{"f1", "f2"}));
    // The index on disk already names the two finished files although the pass failed; that is
    // what lets the next pass skip them.
    EXPECT_EQ(IndexJson(p->bundlesIndexFile())["LoadedBundles"], nlohmann::json::parse(R"(["f1","f2"])"));
    EXPECT_FALSE(p->index().Completed);
    EXPECT_FALSE(engine::files::Exists(Bundle("f3")));
    const std::string error = rec_.errors[0].first;
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(log_.Contains("Failed to download f3: " + error));
    // With n = 5 this reads message 1 and compares its time with message 0; with n = 1 it reads
    // message 5.
    for (int n = 5; n >= 1; --n) {
        const auto& [text, at] = rec_.errors[6 - n];
        EXPECT_EQ(text, error + " ... " + std::to_string(n));
        // One message a second after the previous one.
        EXPECT_NEAR(at - rec_.errors[5 - n].second, 1.0, 0.11) << text;
    }

    // The fault is lifted during the countdown, so the pass that follows by itself can succeed
    // without another Start.
    server_.SetFault("f3", Fault::None);
    ASSERT_TRUE(RunUntil([&] { return !rec_.completed.empty(); }));
    // The first pass announces 5 * 1000 bytes, the second only f3, f4 and f5, which is 3000.
    EXPECT_EQ(rec_.sizes, (std::vector<std::int64_t>{5000, 3000}));
    EXPECT_EQ(rec_.completed, std::vector<bool>{true});
    EXPECT_EQ(Names(*p), (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5"}));
    EXPECT_EQ(server_.Requests("f1"), 1);
    EXPECT_EQ(server_.Requests("f2"), 1);
    EXPECT_EQ(server_.Requests("f3"), 2);
    EXPECT_EQ(server_.Requests("f4"), 1);
    // After a failed file the next pass works from the list it already has; only a missing list is
    // asked for again.
    EXPECT_EQ(server_.ListRequests(), 1);
    EXPECT_EQ(p->Passes(), 2);
}

TEST_F(BundleTest, AFailedFileIsNeverCountedAsComplete) {
    struct Case {
        Fault fault;
        std::string errorPart;
    };
    // An empty errorPart is found in any text, so the dropped connection only has to report some
    // error. WrongSize sends 405 bytes for a file of 400.
    const Case cases[] = {{Fault::Drop, ""}, {Fault::ServerError, "500"}, {Fault::WrongSize, "longer than announced"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // The server and the recorder live for the whole test, so both are emptied or the last
        // case's entries and errors would count here.
        server_.ClearList();
        rec_ = {};
        server_.AddFile("x.bundle", Content('x', 400));
        server_.SetFault("x.bundle", c.fault);
        auto p = Make();
        Start(*p);
        ASSERT_TRUE(RunUntil([&] { return !rec_.errors.empty(); }));
        // Cancelled right after the first error, so that no retry changes the state while it is
        // checked.
        p->Cancel();
        EXPECT_NE(rec_.errors[0].first.find(c.errorPart), std::string::npos) << rec_.errors[0].first;
        EXPECT_TRUE(Names(*p).empty());
        EXPECT_FALSE(p->index().Completed);
        EXPECT_FALSE(engine::files::Exists(Bundle("x.bundle")));
        // is_empty throws for a missing path, so the .partial folder must still exist and hold no
        // remains of the failed file.
        EXPECT_TRUE(fs::is_empty(Bundle(".partial")));
        EXPECT_TRUE(rec_.completed.empty());
    }
}

TEST_F(BundleTest, AListAskingForTooManyBytesIsRefusedBeforeAnyDownload) {
    struct Case {
        long long size;
        std::int64_t ceiling;
    };
    // Three files of 60 bytes make 180, over the ceiling of 100. In the second case two sizes add
    // up to 8e18, which still fits in 64 bits, but the third would pass the maximum of about
    // 9.22e18, so the sum must be refused without wrapping to a negative number.
    const Case cases[] = {{60, 100}, {4'000'000'000'000'000'000LL, std::numeric_limits<std::int64_t>::max()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ceiling);
        server_.ClearList();
        rec_ = {};
        server_.AddFile("a.bundle", Content('a', 60), c.size);
        server_.AddFile("b.bundle", Content('b', 60), c.size);
        server_.AddFile("c.bundle", Content('c', 60), c.size);
        auto p = Make();
        p->maxTotalBytes = c.ceiling;
        Start(*p);
        ASSERT_TRUE(RunUntil([&] { return !rec_.errors.empty(); }));
        p->Cancel();
        EXPECT_EQ(rec_.errors[0].first, "The bundle list asks for more than " + std::to_string(c.ceiling) + " bytes");
        // No size was announced, so the refusal came before the pass got as far as its downloads.
        EXPECT_TRUE(rec_.sizes.empty());
        EXPECT_FALSE(engine::files::Exists(Bundle("a.bundle")));
    }
}

TEST_F(BundleTest, AListedLocalFileAddressIsNotFetched) {
    // The last part, hostname, is a usable bundle name, so the name rule does not stop this entry;
    // the address itself has to be turned down when the download is tried.
    server_.List("file:///etc/hostname", 10);
    auto p = Make();
    Start(*p);
    ASSERT_TRUE(RunUntil([&] { return !rec_.errors.empty(); }));
    p->Cancel();
    EXPECT_TRUE(log_.Contains("Failed to download hostname: "));
    EXPECT_FALSE(engine::files::Exists(Bundle("hostname")));
    EXPECT_TRUE(Names(*p).empty());
}

TEST_F(BundleTest, ProgressCountsTheRunningFilesShareWhileItsBodyStalls) {
    server_.AddFile("a.bundle", Content('a', 600));
    server_.AddFile("b.bundle", Content('b', 1000));
    // The server sends the first 500 of 1000 bytes and then holds the rest back until Release.
    server_.SetFault("b.bundle", Fault::Stall);
    auto p = Make();
    Start(*p);
    // Waits for the exact point of the stall: 600 bytes of the finished file plus 500 of the
    // running one.
    ASSERT_TRUE(RunUntil([&] { return !rec_.progress.empty() && rec_.progress.back() >= 1100; }));
    EXPECT_EQ(rec_.progress.back(), 1100);  // a.bundle + half of b.bundle
    EXPECT_EQ(p->BytesDownloaded(), 1100);
    EXPECT_EQ(p->CurrentFile(), "b.bundle");
    EXPECT_EQ(p->state(), Preloader::State::Downloading);
    server_.Release();
    ASSERT_TRUE(RunUntil([&] { return !rec_.completed.empty(); }));
    // Progress must not fall back when a file changes from running to finished, and the total of
    // 600 + 1000 is its upper limit.
    EXPECT_TRUE(std::is_sorted(rec_.progress.begin(), rec_.progress.end()));
    EXPECT_LE(rec_.progress.back(), 1600);
    EXPECT_EQ(rec_.completed, std::vector<bool>{true});
}

// ---- what the list changes

TEST_F(BundleTest, FilesNoLongerListedLeaveAndIndexedFilesAreNotFetchedAgain) {
    server_.AddFile("a.bundle", Content('a', 10));
    server_.AddFile("b.bundle", Content('b', 20));
    auto p = Make();
    ASSERT_TRUE(RunPass(*p));

    // ClearList empties the list but the server still has the contents, so b.bundle is listed
    // again by its address alone and a.bundle is the one that disappears.
    server_.ClearList();
    server_.List(server_.FileUrl("b.bundle"), 20);
    server_.AddFile("c.bundle", Content('c', 30));
    ASSERT_TRUE(RunPass(*p));
    EXPECT_FALSE(engine::files::Exists(Bundle("a.bundle")));
    EXPECT_EQ(Names(*p), (std::vector<std::string>{"b.bundle", "c.bundle"}));
    EXPECT_EQ(server_.Requests("b.bundle"), 1);
    // The two equal sizes have different sources: 10 + 20 in the first pass, then c.bundle's 30
    // alone, because b.bundle is already indexed.
    EXPECT_EQ(rec_.sizes, (std::vector<std::int64_t>{30, 30}));

    // Everything indexed: nothing to fetch, complete.
    ASSERT_TRUE(RunPass(*p));
    // A pass with nothing to fetch still announces its size, as 0, and still reports completion.
    EXPECT_EQ(rec_.sizes.back(), 0);
    EXPECT_EQ(rec_.completed.back(), true);
    EXPECT_EQ(server_.Requests("c.bundle"), 1);
}

TEST_F(BundleTest, AMissingFileMakesCheckContentFalseAndIsFetchedAgain) {
    server_.AddFile("a.bundle", Content('a', 10));
    server_.AddFile("b.bundle", Content('b', 10));
    auto p = Make();
    p->CheckContent();
    ASSERT_TRUE(RunPass(*p));
    // The index on disk keeps naming a.bundle after this, so the next preloader has to compare the
    // index with the files that exist.
    engine::files::Remove(Bundle("a.bundle"));

    auto next = Make();
    EXPECT_FALSE(next->CheckContent());
    // Only the missing name is dropped; b.bundle stays indexed and is not requested a second time.
    EXPECT_EQ(Names(*next), std::vector<std::string>{"b.bundle"});
    ASSERT_TRUE(RunPass(*next));
    EXPECT_EQ(rec_.sizes.back(), 10);
    EXPECT_EQ(server_.Requests("a.bundle"), 2);
    EXPECT_EQ(server_.Requests("b.bundle"), 1);
}

TEST_F(BundleTest, UnsafeAndEmptyNamesAreSkippedAndLeaveThePassIncomplete) {
    const std::string base = server_.Base();
    // These addresses end in nothing, in the index file's own name, in a dot name, in no slash at
    // all, in a backslash or in 200 characters; each gives an empty object name.
    for (const std::string& url :
         std::vector<std::string>{base + "/files/", base + "/index", base + "/..", base + "/.hidden", "no-slash",
                                  base + "/a\\b", base + "/" + std::string(200, 'n')})
        server_.List(url, 10);
    server_.AddFile("z.bundle", "", 0);  // length 0: neither fetched nor counted
    server_.AddFile("ok.bundle", Content('o', 5));
    auto p = Make();
    ASSERT_TRUE(RunPass(*p));
    EXPECT_EQ(rec_.completed, std::vector<bool>{false});
    // Seven refused entries of 10 bytes and ok.bundle's 5 make 75, so refused entries count
    // towards the announced size although they are not fetched.
    EXPECT_EQ(rec_.sizes, std::vector<std::int64_t>{75});
    EXPECT_EQ(Names(*p), std::vector<std::string>{"ok.bundle"});
    EXPECT_EQ(server_.Requests("z.bundle"), 0);
    // The listed address ending in /index must not have replaced the real index file, which sits
    // in the same folder as the bundles.
    EXPECT_FALSE(IndexJson(p->bundlesIndexFile()).is_discarded());
    std::vector<std::string> inData;
    // Looks one level above the bundle folder, where a name such as .. could have left something
    // behind.
    for (const auto& e : fs::directory_iterator(data_.path())) inData.push_back(e.path().filename().string());
    std::sort(inData.begin(), inData.end());
    EXPECT_EQ(std::count(inData.begin(), inData.end(), "Bundles"), 1);
    for (const auto& name : inData)
        EXPECT_TRUE(name == "Bundles" || name == "prefs.json" || name == "output.log") << name;
}

TEST_F(BundleTest, ATamperedIndexCannotDeleteOutsideTheFolder) {
    // The file sits beside the Bundles folder, just where the index entry ../victim.txt would
    // lead.
    engine::files::WriteAtomic(data_ / "victim.txt", "keep me");
    engine::files::WriteAtomic(
        Bundle("index"), R"({"LoadedBundles":["../victim.txt","/etc/hostname","..","a.bundle"],"Completed":true})");
    engine::files::WriteAtomic(Bundle("a.bundle"), "a");
    auto p = Make();
    EXPECT_EQ(Names(*p), std::vector<std::string>{"a.bundle"});
    // The file claims to be complete, but dropping names from it takes that claim away.
    EXPECT_FALSE(p->index().Completed);
    EXPECT_TRUE(log_.Contains("cannot be bundles"));
    ASSERT_TRUE(RunPass(*p));  // an empty list: every indexed file is stale
    EXPECT_TRUE(engine::files::Exists(data_ / "victim.txt"));
    EXPECT_FALSE(engine::files::Exists(Bundle("a.bundle")));
    // With nothing listed there is nothing left to fetch, so the pass ends as complete.
    EXPECT_TRUE(p->index().Completed);
}

TEST_F(BundleTest, AnIndexThatIsNotJsonGivesAnEmptyIndex) {
    // The last text is a proper JSON object whose two fields have the wrong types, so each field
    // has to be checked as well as the outer shape.
    for (const std::string text : {"not json {", "[1, 2]", "null", R"({"LoadedBundles": 5, "Completed": "yes"})"}) {
        SCOPED_TRACE(text);
        engine::files::WriteAtomic(Bundle("index"), text);
        auto p = Make();
        EXPECT_TRUE(Names(*p).empty());
        EXPECT_FALSE(p->index().Completed);
    }
}

// ---- no list

TEST_F(BundleTest, NoFileListCountsDownAndAsksAgainInsteadOfStopping) {
    struct Case {
        int status;
        std::string body;
    };
    // A server error, a body that is not JSON and JSON that is not an object all have to end in
    // the same message.
    const Case cases[] = {{500, ""}, {200, "<html>not json</html>"}, {200, "[1, 2]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        rec_ = {};
        server_.ClearList();
        server_.AddFile("a.bundle", Content('a', 10));
        server_.SetListStatus(c.status);
        server_.SetListBody(c.body);
        auto p = Make();
        // The server's counter runs on through all cases, so each case measures the difference.
        const int before = server_.ListRequests();
        Start(*p);
        ASSERT_TRUE(RunUntil([&] { return rec_.errors.size() >= 6; }));
        EXPECT_EQ(rec_.errors[0].first, "Unknown server error");
        EXPECT_EQ(rec_.errors[5].first, "Unknown server error ... 1");
        EXPECT_TRUE(rec_.completed.empty());

        server_.SetListStatus(200);
        // An empty body makes the server build the list from its entries again, so the next
        // request gets a.bundle.
        server_.SetListBody("");
        ASSERT_TRUE(RunUntil([&] { return !rec_.completed.empty(); }));
        // One request failed and one came after the countdown; without a list there is nothing to
        // retry from.
        EXPECT_EQ(server_.ListRequests() - before, 2);
        EXPECT_EQ(rec_.completed, std::vector<bool>{true});
    }
}

// ---- the shipped demo bundles

TEST_F(BundleTest, TheShippedDemoBundlesAreUsedWhenNoFileListIsConfigured) {
    // With these variables unset and no provider passed in, the preloader has to choose the
    // shipped folder by itself.
    for (const char* v : {"QM_BUNDLE_LIST_HOST", "QM_BUNDLE_LIST_PATH", "QM_BUNDLE_GAME_ID"}) unsetenv(v);
    auto p = std::make_shared<Preloader>(nullptr, Runner());
    ASSERT_NE(dynamic_cast<AssetBundlesProvider::ShippedBundlesFilesProvider*>(&p->filesProvider()), nullptr);
    EXPECT_FALSE(p->CheckContent());
    ASSERT_TRUE(RunPass(*p));
    EXPECT_EQ(rec_.completed, std::vector<bool>{true});
    EXPECT_EQ(Names(*p), (std::vector<std::string>{"airshipstation.bundle", "demo_content.bundle", "greenhouse.bundle",
                                                   "memorycards.bundle", "monsters.bundle", "offers.bundle",
                                                   "playerhouse.bundle", "puzzle.bundle", "quests.bundle"}));
    EXPECT_TRUE(engine::files::Exists(Bundle("demo_content.bundle")));
}

TEST(ShippedBundlesFilesProviderTest, OnlyItsOwnFolderCountsAsLocal) {
    qmtest::TempDir dir;
    engine::files::WriteAtomic(dir / "one.bundle", "1");
    // The dot file must be left out of the listing, which is why one entry is expected from two
    // files.
    engine::files::WriteAtomic(dir / ".hidden", "h");
    AssetBundlesProvider::ShippedBundlesFilesProvider provider(dir.path());
    std::optional<AssetBundlesProvider::BundleFilesProvider::Files> files;
    provider.GetFiles([&](auto f) { files = std::move(f); });
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 1u);
    EXPECT_EQ((*files)[0].ObjectName(), "one.bundle");
    EXPECT_EQ((*files)[0].Length, 1);
    EXPECT_TRUE(provider.IsOwnLocalFile((*files)[0].Url));
    EXPECT_FALSE(provider.IsOwnLocalFile("file:///etc/hostname"));
    // This address begins with the folder's own path and leaves it through .., so comparing the
    // beginning of the text would not be enough.
    EXPECT_FALSE(provider.IsOwnLocalFile("file://" + dir.path() + "/../one.bundle"));
    EXPECT_FALSE(provider.IsOwnLocalFile("http://127.0.0.1/one.bundle"));
}

TEST(ShippedBundlesFilesProviderTest, ALinkOutOfItsFolderIsRefusedOnceAndNeverListed) {
    qmtest::TempDir dir, outside;
    qmtest::LogCapture log;
    engine::files::WriteAtomic(dir / "one.bundle", "1");
    engine::files::WriteAtomic(outside / "secret.bundle", "22");
    // The link has an ordinary bundle name inside the folder; only following it shows that its
    // content lies elsewhere.
    std::filesystem::create_symlink(outside / "secret.bundle", dir / "two.bundle");
    AssetBundlesProvider::ShippedBundlesFilesProvider provider(dir.path());
    std::optional<AssetBundlesProvider::BundleFilesProvider::Files> files;
    provider.GetFiles([&](auto f) { files = std::move(f); });
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 1u) << "only the bundle that is its own";
    EXPECT_EQ((*files)[0].ObjectName(), "one.bundle");
    // The log line names both the link and its target, and must appear exactly once.
    EXPECT_EQ(log.Count("two.bundle is refused: it leads to " + outside.path() + "/secret.bundle"), 1) << "with why";
}

// ---- small pieces

TEST(BundleFileTest, ObjectNameIsTheSafeTextAfterTheLastSlash) {
    // The query goes before the last slash is looked for: b.zip?Expires=1&Signature=x/y would
    // otherwise give y. A name of 128 characters is the longest accepted, 129 gives an empty one.
    const std::pair<std::string, std::string> cases[] = {
        {"https://cdn.example/quillmere/2.9.0/Android/ui.bundle", "ui.bundle"},
        {"https://cdn.example/a/b.zip?Expires=1&Signature=x/y", "b.zip"},
        {"", ""},
        {"no-slash", ""},
        {"https://cdn.example/dir/", ""},
        {"https://cdn.example/index", ""},
        {"https://cdn.example/..", ""},
        {"https://cdn.example/.", ""},
        {"https://cdn.example/.hidden", ""},
        {"https://cdn.example/a\\b", ""},
        {"https://cdn.example/a b", ""},
        {"https://cdn.example/" + std::string(129, 'x'), ""},
        {"https://cdn.example/" + std::string(128, 'x'), std::string(128, 'x')},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ((BundleFile{url, 1}.ObjectName()), name) << url;
}

// Only text that is not a JSON object fails as a whole; fields that are missing or of the wrong
// type fall back to 0 or an empty string.
TEST(ChinaServerFilesProviderTest, ResponsesAreReadLeniently) {
    using Response = AssetBundlesProvider::ChinaServerFilesProvider::Response;
    EXPECT_FALSE(Response::Parse("not json"));
    EXPECT_FALSE(Response::Parse("[]"));
    EXPECT_FALSE(Response::Parse(""));
    auto empty = Response::Parse("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->data.empty());
    auto r = Response::Parse(
        R"({"status":3,"msg":"m","data":[{"fileSize":12,"fileUrl":"u"},{"fileSize":"12"},7,{"fileUrl":5}]})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 3);
    EXPECT_EQ(r->msg, "m");
    // All four array elements stay, even the bare 7, so one bad entry neither shifts nor removes
    // the others.
    ASSERT_EQ(r->data.size(), 4u);
    EXPECT_EQ(r->data[0].fileSize, 12);
    EXPECT_EQ(r->data[0].fileUrl, "u");
    EXPECT_EQ(r->data[1].fileSize, 0);
    EXPECT_EQ(r->data[2].fileUrl, "");
    EXPECT_EQ(r->data[3].fileUrl, "");
    auto wrongData = Response::Parse(R"({"data":{"fileSize":1}})");
    ASSERT_TRUE(wrongData);
    EXPECT_TRUE(wrongData->data.empty());
}

TEST(ChinaServerFilesProviderTest, ConfigurationComesFromTheEnvironmentAndIsChecked) {
    using Config = AssetBundlesProvider::ChinaServerFilesProvider::Config;
    struct Case {
        const char* host;
        const char* path;
        const char* game;
        bool configured;
        std::string base, finalPath;
    };
    // The host must be a bare name: one with a scheme and a path leaves the provider unconfigured,
    // as does a missing game id. A path with .. or a query only falls back to DefaultPath.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false, "", ""},
        {"files.example", nullptr, "77", true, "https://files.example", Config::DefaultPath},
        {"files.example", "/v2/api/oss/getFileURLList", "77", true, "https://files.example",
         "/v2/api/oss/getFileURLList"},
        {"files.example", "/x/../y?q", "77", true, "https://files.example", Config::DefaultPath},
        {"http://files.example/x", nullptr, "77", false, "", ""},
        {"files.example", nullptr, nullptr, false, "", ""},
    };
    qmtest::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host ? c.host : "(none)");
        // A null value unsets the variable, so nothing from the previous row carries over.
        auto set = [](const char* k, const char* v) { v ? setenv(k, v, 1) : unsetenv(k); };
        set("QM_BUNDLE_LIST_HOST", c.host);
        set("QM_BUNDLE_LIST_PATH", c.path);
        set("QM_BUNDLE_GAME_ID", c.game);
        auto config = Config::FromConfiguration();
        ASSERT_EQ(config.has_value(), c.configured);
        if (config) {
            EXPECT_EQ(config->baseUrl, c.base);
            EXPECT_EQ(config->path, c.finalPath);
            EXPECT_EQ(config->gameId, "77");
        }
    }
    // The environment belongs to the whole process, so it is cleared for the tests that run after
    // this one.
    for (const char* v : {"QM_BUNDLE_LIST_HOST", "QM_BUNDLE_LIST_PATH", "QM_BUNDLE_GAME_ID"}) unsetenv(v);
    EXPECT_FALSE(log.Contains("77"));  // configuration values are never logged
}

TEST(ChinaServerFilesProviderTest, TheRequestAddressEscapesItsParts) {
    AssetBundlesProvider::ChinaServerFilesProvider::Config c;
    c.baseUrl = "https://files.example";
    c.gameId = "7&x=1";
    // The application version is shared by the whole process; it is set for the constructor and
    // then put back for other tests.
    const std::string before = Basalt::Settings::ApplicationVersion();
    Basalt::Settings::SetApplicationVersion("2.9.0");
    // This runner drops the routine it is given, so the test cannot send a request.
    AssetBundlesProvider::ChinaServerFilesProvider p(c, [](engine::Routine) { return engine::RoutineHandle{}; });
    Basalt::Settings::SetApplicationVersion(before);
    // The & and = of the game id become %26 and %3D, so they cannot start another parameter, while
    // the slashes of the prefix stay as they are.
    EXPECT_EQ(p.RequestUrl(),
              "https://files.example/api/oss/getFileURLList?gameId=7%26x%3D1&prefix=quillmere/2.9.0/Android/");
}
