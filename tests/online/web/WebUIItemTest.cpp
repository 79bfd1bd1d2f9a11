// Web items against the local game server's "/web/" folder: where descriptions are cached and what a newer
// version replaces, the list's lines and its one OnDataReady, the item built from the web and from its
// cache, and descriptions that name other types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../backend/BackendFixture.h"
#include "core/save/Serialization.h"
#include "fuzz/GameFuzzTargets.h"
#include "gui/dynamic/DynamicGUIItemComponents.h"
#include "online/web/WebUIItem.h"
#include "online/web/WebUIItemsList.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/GameObject.h"

namespace {
namespace fs = std::filesystem;

// Sets the same name on the description and on its GUI tree, and otherwise only the version, since
// the cache tests compare nothing but those two values.
std::shared_ptr<WebUIItemDescription> Described(const std::string& name, int version) {
    auto d = std::make_shared<WebUIItemDescription>();
    d->Name = name;
    d->Version = version;
    d->GUIDescription = std::make_shared<DynamicGUIItemDescription>();
    d->GUIDescription->name = name;
    return d;
}

class WebUIItemTest : public backendtest::BackendFixture {
protected:
    // The fixtures are copied into a temporary folder, so a test can add its own files to what the
    // server serves without changing the fixtures. The folder is created first because copy_file
    // does not create missing directories.
    WebUIItemTest() {
        fs::create_directories(web_.path());
        for (const char* f : {"list.txt", "cinema.json", "lantern.json"})
            fs::copy_file(qmtest::FixturePath(std::string("web/") + f), web_ / f);
        server->SetWebFolder(web_.path());
    }
    // The leaf is appended as it stands, neither escaped nor normalized, which lets a test ask for
    // paths such as "../x".
    std::string Url(const std::string& leaf) const { return server->BaseUrl() + "/web/" + leaf; }
    WebUIItem* MakeItem() { return engine::GameObject::Create("Item")->AddComponent<WebUIItem>(); }
    qmtest::TempDir web_;
    qmtest::QuietLog quiet_;
};

TEST_F(WebUIItemTest, CachePlacesNeverLeaveTheCache) {
    struct Case {
        std::string url;
        std::string file;  // "" : never cached
    };
    // The query and fragment are cut off before the file name is taken: in "a.json?v=/../..#x" the
    // last slash belongs to the query, yet the name is "a.json". "%2e%2e" is not decoded, so it
    // counts as an ordinary name. An empty name, ".", ".." or a name with a backslash gives no
    // place at all.
    for (const Case& c : std::vector<Case>{{"http://h/web/a.json", "a.json"},
                                           {"http://h/web/a.json?v=/../..#x", "a.json"},
                                           {"http://h/web/%2e%2e", "%2e%2e"},
                                           {"http://h/web/", ""},
                                           {"http://h/web/.", ""},
                                           {"http://h/web/..", ""},
                                           {"http://h/web/x\\..", ""},
                                           {"", ""}}) {
        const auto place = WebUIItem::CachePlaceOf(c.url);
        if (c.file.empty()) {
            EXPECT_TRUE(place.folder.empty() && place.file.empty()) << c.url;
            continue;
        }
        // A search limited to position 0 is a prefix test: the folder has to begin with the cache
        // root, not merely contain it.
        EXPECT_EQ(place.folder.rfind(WebUIItem::CacheRoot(), 0), 0u) << c.url;
        // The folder adds the same 17 characters to the root whatever the address. The file is the
        // folder string with the name appended directly, so the folder brings its own trailing
        // separator.
        EXPECT_EQ(place.folder.size(), WebUIItem::CacheRoot().size() + 17) << c.url;
        EXPECT_EQ(place.file, place.folder + c.file) << c.url;
    }
    // The same file name at two addresses has two folders.
    EXPECT_NE(WebUIItem::CachePlaceOf("http://a/x.json").folder, WebUIItem::CachePlaceOf("http://b/x.json").folder);
}

TEST_F(WebUIItemTest, ACachedVersionStandsUntilANewerOneReplacesItsFolder) {
    const std::string url = "http://h/web/offer.json";
    const auto place = WebUIItem::CachePlaceOf(url);
    // Replacing a cached version deletes files, so a save outside the cache is written first and
    // compared at the end of the test.
    const std::string save = engine::Paths::PersistentDataPath() + "/Saves/game.sav";
    ASSERT_TRUE(engine::files::CreateDirectories(engine::files::DirectoryOf(save)));
    ASSERT_TRUE(engine::files::WriteAtomic(save, "the player's save"));

    auto* first = MakeItem();
    // InitCache takes no address, so dataURL has to be set before it is called.
    first->dataURL = url;
    first->InitCache(Described("Cached", 3));
    EXPECT_FALSE(first->useCache);
    ASSERT_TRUE(engine::files::Exists(place.file));
    // A second file beside the description shows whether a replacement clears the whole folder or
    // just overwrites the description.
    ASSERT_TRUE(engine::files::WriteAtomic(place.folder + "picture.png", "an old picture"));

    struct Case {
        int downloaded;
        bool useCache;
        std::string name;
        bool pictureKept;
    };
    // The order matters, because the cases share one folder. Against the cached version 3,
    // downloads 3 and 2 lose and leave the picture alone; 4 wins and removes it. With 4 first, the
    // picture would be gone and 3 would be compared with 4.
    for (const Case& c : {Case{3, true, "Cached", true}, Case{2, true, "Cached", true}, Case{4, false, "New", false}}) {
        auto* item = MakeItem();
        item->dataURL = url;
        item->InitCache(Described("New", c.downloaded));
        EXPECT_EQ(item->useCache, c.useCache) << c.downloaded;
        ASSERT_TRUE(item->Description()) << c.downloaded;
        EXPECT_EQ(item->Description()->Name, c.name) << c.downloaded;
        EXPECT_EQ(item->cacheFolder, place.folder);
        EXPECT_EQ(engine::files::Exists(place.folder + "picture.png"), c.pictureKept) << c.downloaded;
    }
    // Reads the file itself: the replacement must have written version 4 back, not just emptied
    // the folder.
    const auto cached = WebUIItemDescription::FromBson(engine::Bytes(*engine::files::ReadAll(place.file)), "test");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->Version, 4);

    // An unreadable cached copy is replaced; an address without a file name is used and never cached.
    ASSERT_TRUE(engine::files::WriteAtomic(place.file, "not bson"));
    auto* damaged = MakeItem();
    damaged->dataURL = url;
    // Version 1 is lower than the 4 cached before, but a copy that cannot be read has no version
    // to compare, so the download is used.
    damaged->InitCache(Described("Fresh", 1));
    EXPECT_EQ(damaged->Description()->Name, "Fresh");
    EXPECT_FALSE(damaged->useCache);
    auto* nameless = MakeItem();
    nameless->dataURL = "http://h/web/..";
    nameless->InitCache(Described("Loose", 1));
    EXPECT_EQ(nameless->Description()->Name, "Loose");
    EXPECT_TRUE(nameless->cacheFolder.empty());
    EXPECT_EQ(engine::files::ReadAll(save), std::optional<std::string>("the player's save"));
}

TEST_F(WebUIItemTest, ListLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Both "\r\n" and "\n" end a line, empty lines are dropped, and a final break adds none.
    // Repeated lines stay: "a\r\na\r\n" gives "a" twice.
    for (const Case& c : std::vector<Case>{
             {"a\r\n\r\nb", {"a", "b"}}, {"a\n\nb\n", {"a", "b"}}, {"a\r\na\r\n", {"a", "a"}}, {"\r\n", {}}, {"", {}}})
        EXPECT_EQ(WebUIItemsList::SplitList(c.text), c.lines) << c.text;
}

TEST_F(WebUIItemTest, TheListsDataIsReadyOnceAfterTheLastAnswer) {
    // The list mixes a full address with bare names, which are resolved against the list's own
    // address, and names one file that does not exist. The temporary stream closes at the end of
    // the statement, so the text is on disk before Load asks for it.
    std::ofstream(web_ / "three.txt") << Url("cinema.json") << "\r\nlantern.json\r\nmissing.json\r\n";
    WebUIItemsList list;
    // Starting at -1 keeps a callback that never ran from looking like one that saw a waiting
    // count of 0.
    int listReady = 0, dataReady = 0, answeredBeforeData = -1;
    list.OnListReady.Add([&] { ++listReady; });
    list.OnDataReady.Add([&] {
        ++dataReady;
        answeredBeforeData = list.waitingCount;
    });
    list.Load(Url("three.txt"), true);
    list.Load(Url("three.txt"), true);  // ignored: a load runs
    EXPECT_TRUE(list.isLoading);
    ASSERT_TRUE(Pump([&] { return dataReady > 0; }));
    // Lets requests still running finish and steps the app once more, so that a second, late event
    // would be counted before the checks.
    Pump([] { return engine::net::HttpRequest::InFlight() == 0; });
    app().Step(0);
    EXPECT_EQ(listReady, 1);
    EXPECT_EQ(dataReady, 1);
    EXPECT_EQ(answeredBeforeData, 0);
    EXPECT_FALSE(list.isLoading);
    ASSERT_EQ(list.Urls.size(), 3u);
    ASSERT_TRUE(list.Urls.at(Url("cinema.json")));
    EXPECT_EQ(list.Urls.at(Url("cinema.json"))->Name, "CinemaNight");
    EXPECT_EQ(list.Urls.at(Url("lantern.json"))->Version, 1);
    // A failed download keeps its address in the map with a null description, so readers of Urls
    // have to test each value.
    EXPECT_FALSE(list.Urls.at(Url("missing.json")));

    // Without the data, and for a list that is not there, each event comes once all the same.
    WebUIItemsList bare;
    // One counter holds both events: the list adds 1 and the data adds 10, so 11 means one of
    // each, while a repeat would give 12 or 21.
    int bareEvents = 0;
    bare.OnListReady.Add([&] { bareEvents += 1; });
    bare.OnDataReady.Add([&] { bareEvents += 10; });
    bare.Load(Url("list.txt"), false);
    ASSERT_TRUE(Pump([&] { return bareEvents == 11; }));
    // The addresses are filled in even when their descriptions were not asked for; the values are
    // then null.
    EXPECT_EQ(bare.Urls.size(), 2u);
    EXPECT_FALSE(bare.Urls.begin()->second);
    WebUIItemsList absent;
    int absentEvents = 0;
    absent.OnListReady.Add([&] { absentEvents += 1; });
    absent.OnDataReady.Add([&] { absentEvents += 10; });
    absent.Load(Url("nothing.txt"), true);
    ASSERT_TRUE(Pump([&] { return absentEvents == 11; }));
    EXPECT_TRUE(absent.Urls.empty());
}

TEST_F(WebUIItemTest, AnItemIsBuiltFromTheWebAndThenFromItsCache) {
    // The first pass downloads and fills the cache, and the second finds version 3 there. The item
    // is destroyed between them, so only the files on disk carry over. The expected log count also
    // relies on this order.
    for (const bool secondRun : {false, true}) {
        auto* item = MakeItem();
        int ready = 0;
        // Counts only calls that hand over this very item.
        item->OnReady.Add([&](WebUIItem* it) { ready += it == item; });
        item->Init(Url("cinema.json"));
        ASSERT_TRUE(Pump([&] { return ready > 0; })) << secondRun;
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(item->useCache, secondRun);
        EXPECT_EQ(item->gameObject()->name(), "CinemaNight");
        EXPECT_TRUE(item->gameObject()->activeSelf());
        EXPECT_EQ(item->gameObject()->transform()->childCount(), 2);
        EXPECT_EQ(log_.Count("WebUIItem: " + Url("cinema.json") + " uses its cached version 3"), secondRun ? 1 : 0);
        engine::GameObject::DestroyImmediate(item->gameObject());
    }
}

TEST_F(WebUIItemTest, ReadyWithoutListenersNeitherShowsNorDisposes) {
    auto* item = MakeItem();
    // Hidden beforehand, so that becoming active can only be the work of the callback.
    item->gameObject()->SetActive(false);
    auto description = Described("Quiet", 1);
    // The test keeps its own pointer to the component record, so it can still look at the record's
    // listeners after the item has dropped its tree.
    auto record = std::make_shared<DynamicUILabel>();
    description->GUIDescription->components.push_back(record);
    item->Init("http://h/web/quiet.json", description);
    item->OnReadyCallback();
    EXPECT_FALSE(item->gameObject()->activeSelf());
    ASSERT_TRUE(item->Tree());
    EXPECT_FALSE(record->OnReady.Empty());

    int ready = 0;
    item->OnReady.Add([&](WebUIItem*) { ++ready; });
    // With a listener present the first call notifies it, shows the object and releases the tree
    // and the record's listeners. The second call must not notify again.
    item->OnReadyCallback();
    item->OnReadyCallback();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->Tree());
    EXPECT_TRUE(record->OnReady.Empty());
}

TEST_F(WebUIItemTest, DescriptionsNamingOtherTypesAreRefused) {
    // The refusals cover a foreign type at the root and inside a component, values of the wrong
    // JSON type, a root that is no object, and text that is no JSON. 4294967296 is 2^32, which
    // would wrap to 0 if it were cut to 32 bits.
    for (const std::string text : {
             R"({"$type":"PlayerInfoModel, Quillmere","Name":"X","Version":1})",
             R"({"Name":"X","GUIDescription":{"name":"a","components":[{"$type":"PlayerInfoModel, Quillmere"}]}})",
             R"({"Name":7})",
             R"({"Version":"3"})",
             R"({"Version":4294967296})",
             R"([1,2])",
             "not json",
         })
        EXPECT_FALSE(WebUIItemDescription::FromJson(text, "test")) << text;
    // The fuzz target's seeds read without a fault.
    for (const auto& e : fs::directory_iterator(qmtest::FixturePath("fuzz/fuzz_web_item"))) {
        const std::string bytes = *engine::files::ReadAll(e.path().string());
        game_fuzz::RunWebItem(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    // A valid description must still pass, or a reader that refused everything would satisfy the
    // cases above.
    const auto good = WebUIItemDescription::FromJson(*engine::files::ReadAll(web_ / "lantern.json"), "test");
    ASSERT_TRUE(good);
    ASSERT_TRUE(good->GUIDescription);
    EXPECT_EQ(good->GUIDescription->childs.size(), 2u);
}

TEST_F(WebUIItemTest, TheServerServesOnlyInsideItsWebFolder) {
    std::ofstream(dir / "state-secret.txt") << "outside";
    // "a/../../x" goes down one folder and up two, ending one above the web folder; "%2e%2e" is
    // the same step up in encoded form. The empty path and "." name the folder itself, which is
    // not served either.
    for (const std::string path : {"../state-secret.txt", "a/../../x", "%2e%2e/x", "", "."}) {
        auto request = engine::net::HttpRequest::Get(Url(path));
        request->Send();
        ASSERT_TRUE(Pump([&] { return request->isDone(); }));
        EXPECT_GE(request->responseCode(), 400) << path;
        EXPECT_EQ(request->text().find("outside"), std::string::npos) << path;
    }
}

}  // namespace
