// Data-driven interface pieces: scanning a live tree into a description and back, the JSON form, and how
// texture records find their pictures (resources, the cache, a loopback server) and report readiness.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/localization/BaseLocalization.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LogThread.h"
#include "core/startup/Platformer.h"
#include "fuzz/GameFuzzTargets.h"
#include "gui/dynamic/DynamicGUIGenerator.h"
#include "gui/dynamic/DynamicGUIItemComponents.h"
#include "net/LoopbackHttpServer.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/physics/Collider.h"
#include "platform/image/Png.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"
#include "support/TestSupport.h"

namespace {

using engine::GameObject;

// Each byte is 200, alpha included, so pictures differ only in size and the tests tell them apart
// by width and height. A 40 by 20 picture fills 40 * 20 * 4 = 3200 bytes before encoding. The
// result is a string so that it can serve both as file contents and as an HTTP body.
std::string PngBytes(int w, int h) {
    engine::image::Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 200)};
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(engine::image::EncodePng(img, out));
    return {out.begin(), out.end()};
}

// The parent folders are made first because an output stream does not create them. Binary mode
// keeps PNG bytes from newline translation, and the temporary stream closes at the end of its
// statement, so the file is complete on return.
void Write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The resources path, the locale function and the singletons reset here belong to the whole
// process, so the constructor replaces them for one test and the destructor puts them back or
// resets them.
class DynamicGUITest : public qmtest::AppTest {
protected:
    // The shipped path is read in the initialiser list, before the body points the resources at
    // the temporary folder; read any later, it would save the wrong path. The cache path ends in a
    // slash because tests append names such as "de/box.png" straight to it.
    DynamicGUITest() : shipped_(engine::Paths::ResourcesPath()) {
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
        Platformer::ResetForTests();
        app().device().screenWidth = 1024;  // a 1x device
        app().device().screenHeight = 768;
        engine::Paths::SetResourcesPath(res_.path());
        savedLocale_ = DynamicUISimpleTexture::LocaleCode();
        DynamicUISimpleTexture::LocaleCode() = [] { return std::string(); };
        cache_ = data_.path() + "/webcache/";
    }
    // This body runs before the members are destroyed, so the resources path has left the
    // temporary folder by the time res_ goes away.
    ~DynamicGUITest() override {
        DynamicUISimpleTexture::LocaleCode() = savedLocale_;
        engine::Paths::SetResourcesPath(shipped_);
        Platformer::ResetForTests();
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
    }
    // The code is captured by value because the stored function outlives this call.
    static void SetLocale(std::string code) {
        DynamicUISimpleTexture::LocaleCode() = [code] { return code; };
    }
    // Steps frames until the record is ready, letting transfers on other threads progress.
    bool StepUntilReady(const DynamicGUIItemComponent& record, int frames = 300) {
        // Readiness is tested before each step, so a record that is already ready costs no frame.
        // With the default 300 rounds and waits of 20 ms, a record that never turns ready gives up
        // after roughly 6 seconds of waiting.
        for (int i = 0; i < frames && !record.Ready(); ++i) {
            engine::net::HttpRequest::WaitForActivity(std::chrono::milliseconds(20));
            Frames(1);
        }
        // Asked again so that a record turning ready in the very last frame still counts as a
        // success.
        return record.Ready();
    }
    // A texture record under a fresh object, built with these paths and flags.
    std::shared_ptr<DynamicUISimpleTexture> Build(const std::string& texturePath, const std::string& location,
                                                  bool useCache, bool async, int* readyCount) {
        auto rec = std::make_shared<DynamicUISimpleTexture>();
        rec->TexturePath = texturePath;
        rec->LocationPath = location;
        rec->CachePath = cache_;
        // The handler goes on before Create, since a synchronous load can turn the record ready
        // inside that call. It keeps the raw pointer, so the caller's counter has to outlive the
        // record; the tests declare the counter first.
        if (readyCount) rec->OnReady.Add([readyCount] { ++*readyCount; });
        // Each call replaces host_, so Widget() reads only the object of the latest Build.
        host_ = GameObject::Create("Host");
        rec->Create(host_, useCache, async);
        return rec;
    }
    // Valid only after Build, because host_ is null until then.
    engine::ui::UITexture* Widget() const { return host_->GetComponent<engine::ui::UITexture>(); }

    std::string shipped_;
    qmtest::TempDir res_;
    std::string cache_;
    GameObject* host_ = nullptr;
    std::function<std::string()> savedLocale_;
};

// A tree of a sprite, a plain widget, a label with a localiser, a texture and a collider.
GameObject* FixtureTree() {
    auto* root = GameObject::Create("Root");
    auto* sprite = GameObject::Create("Sprite", root->transform());
    sprite->AddComponent<engine::ui::UISprite>();
    auto* plain = GameObject::Create("Plain", root->transform());
    plain->transform()->SetLocalPosition({3, 4, 0});
    plain->transform()->SetLocalScale({2, 2, 1});
    // A turn of 90 degrees about z is the quaternion z = sin 45°, w = cos 45°, both √0.5 or about
    // 0.7071, which is what the scan is expected to write.
    plain->transform()->SetLocalEulerAngles({0, 0, 90});
    plain->AddComponent<engine::ui::UIWidget>();
    auto* label = GameObject::Create("Label", plain->transform());
    auto* l = label->AddComponent<engine::ui::UILabel>();
    l->SetText("Hello");
    l->SetDimensions(120, 30);
    l->SetDepth(7);
    l->outlineStyle = engine::ui::UILabel::OutlineStyle::Outline8;
    label->AddComponent<GUILocalization>()->ID = "ID_Text_Hello";
    auto* pic = GameObject::Create("Picture", root->transform());
    auto* t = pic->AddComponent<engine::ui::UITexture>();
    t->SetTextureName("Pictures/box");
    t->SetDimensions(64, 32);
    pic->AddComponent<engine::BoxCollider>()->SetSize({64, 32, 1});
    return root;
}

// Works in two halves: the scanned JSON is checked field by field against the fixture tree, then
// the same text builds a second tree whose own scan must match. The first half matters because a
// field lost both on writing and on reading would slip through the second.
TEST_F(DynamicGUITest, ScanWritesTheTreeAndGenerateBuildsAnEqualOne) {
    auto* root = FixtureTree();
    auto* gen = root->AddComponent<DynamicGUIGenerator>();
    const std::string text = gen->Serialize();
    const auto j = nlohmann::json::parse(text);

    EXPECT_EQ(j["name"], "Root");
    ASSERT_EQ(j["childs"].size(), 3u);
    const auto& sprite = j["childs"][0];
    const auto& plain = j["childs"][1];
    EXPECT_TRUE(sprite["components"].empty()) << "a sprite is not recorded";
    EXPECT_TRUE(plain["components"].empty()) << "a plain widget is not recorded";
    // The JSON library compares integers and floating-point numbers by value, so 3 here matches a
    // position written as 3.0.
    EXPECT_EQ(plain["localPosition"], (nlohmann::json{{"x", 3}, {"y", 4}, {"z", 0}}));
    EXPECT_EQ(plain["localScale"]["x"], 2);
    EXPECT_NEAR(plain["rotation"]["z"].get<float>(), std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(plain["rotation"]["w"].get<float>(), std::sqrt(0.5f), 1e-5);
    const auto& label = plain["childs"][0]["components"][0];
    EXPECT_EQ(label["$type"], "DynamicUILabel, Quillmere");
    EXPECT_EQ(label["Text"], "Hello");
    EXPECT_EQ(label["LocalizationID"], "ID_Text_Hello");
    EXPECT_EQ(label["Outline"], 2) << "enumerations as numbers";
    EXPECT_EQ(label["Depth"], 7) << "base members travel with the label";
    const auto& pic = j["childs"][2]["components"];
    ASSERT_EQ(pic.size(), 2u);
    EXPECT_EQ(pic[0]["$type"], "DynamicUISimpleTexture, Quillmere");
    EXPECT_EQ(pic[0]["TexturePath"], "Pictures/box");
    EXPECT_EQ(pic[1]["$type"], "DynamicBoxCollider, Quillmere");
    EXPECT_EQ(pic[1]["Size"]["y"], 32);

    // Built again under another object and scanned, the tree reads the same.
    auto* copy = GameObject::Create("Root");
    auto* gen2 = copy->AddComponent<DynamicGUIGenerator>();
    // The file has to exist before Generate looks for it. A resource picture gives its widget its
    // own pixel size, so the file is made 64 by 32 like the fixture's widget; another size would
    // change the second scan.
    Write(res_.path() + "/Pictures/box.png", PngBytes(64, 32));
    ASSERT_NE(gen2->Generate(text), nullptr);
    // Parsed values are compared rather than text, so spacing and key order do not matter. The
    // copy is also called "Root" because the name is part of the description.
    EXPECT_EQ(nlohmann::json::parse(gen2->Serialize()), j);
    auto* builtLabel = copy->transform()->Find("Plain/Label");
    ASSERT_NE(builtLabel, nullptr);
    EXPECT_EQ(builtLabel->localPosition(), engine::Vector3{});
    EXPECT_EQ(builtLabel->gameObject()->GetComponent<GUILocalization>()->ID, "ID_Text_Hello");
    EXPECT_EQ(builtLabel->gameObject()->GetComponent<engine::ui::UILabel>()->width(), 120);
}

TEST_F(DynamicGUITest, OutsideDescriptionsAreCheckedBeforeAnythingIsBuilt) {
    qmtest::QuietLog quiet;
    // The prefix stops inside the components array of child C. A case adds one component and
    // closes with ]}]}, which ends the array, the child, the list of children and the root. A
    // generator that built while reading would therefore leave C behind, and the child count would
    // show it.
    const std::string good = R"({"name":"R","childs":[{"name":"C","components":[)";
    struct Case {
        const char* label;
        std::string text;
        const char* logged;
    } cases[] = {
        {"malformed", "{\"name\": ", "not valid JSON"},
        {"foreign tag", good + R"({"$type":"Timer, Quillmere"}]}]})", "Timer, Quillmere"},
        {"tag of the base", good + R"({"$type":"DynamicGUIItemComponent, Quillmere"}]}]})", "DynamicGUIItemComponent"},
        {"bad pivot", good + R"({"$type":"DynamicUIWidget, Quillmere","Pivot":9}]}]})", "Pivot 9"},
        {"bad overflow", good + R"({"$type":"DynamicUILabel, Quillmere","Overflow":-1}]}]})", "Overflow -1"},
        {"wrong kind", good + R"({"$type":"DynamicUILabel, Quillmere","Text":[1]}]}]})", "refused"},
        {"not an object", "[1,2]", "not a JSON object"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, otherwise the refusal line of an earlier case would satisfy the
        // check for this one.
        log_.Clear();
        auto* root = GameObject::Create("Target");
        auto* gen = root->AddComponent<DynamicGUIGenerator>();
        EXPECT_EQ(gen->Generate(c.text), nullptr) << c.label;
        EXPECT_EQ(root->transform()->childCount(), 0) << c.label << ": nothing half built";
        EXPECT_TRUE(log_.Contains("GUI description Target refused")) << c.label;
        EXPECT_TRUE(log_.Contains(c.logged)) << c.label;
    }
}

TEST_F(DynamicGUITest, FuzzInputsAreReadOrRefusedAndTheSeedIsBuilt) {
    qmtest::QuietLog quiet;
    int built = 0;
    // Each stored input goes through the fuzz entry point and then through Generate on a real
    // object. Directory order is unspecified, so the test counts the successes instead of
    // expecting them at a position.
    for (const auto& e : std::filesystem::directory_iterator(qmtest::FixturePath("fuzz/fuzz_dynamic_gui"))) {
        const auto text = engine::files::ReadAll(e.path().string());
        ASSERT_TRUE(text);
        game_fuzz::RunDynamicGUI(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
        auto* root = GameObject::Create("Fuzzed");
        if (root->AddComponent<DynamicGUIGenerator>()->Generate(*text)) ++built;
    }
    EXPECT_EQ(built, 1) << "the panel seed builds, the bad enumeration is refused";
    auto* title = GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::ui::UILabel>()->overflowMethod(),
              engine::ui::UILabel::Overflow::ResizeFreely);
}

// Only a change from false to true raises the event. The first two calls repeat the starting state
// and raise nothing, the next three hold one real turn, and after Dispose the same turn reaches no
// handler, so the count stays at 1.
TEST_F(DynamicGUITest, ReadyRaisesOnlyOnTheTurnToTrue) {
    DynamicUIWidget rec;
    int raised = 0;
    rec.OnReady.Add([&] { ++raised; });
    rec.SetReady(true);
    rec.SetReady(true);
    EXPECT_EQ(raised, 0) << "a record starts ready";
    rec.SetReady(false);
    rec.SetReady(true);
    rec.SetReady(true);
    EXPECT_EQ(raised, 1);
    rec.Dispose();
    rec.SetReady(false);
    rec.SetReady(true);
    EXPECT_EQ(raised, 1);
}

// Although async is requested, the resource is in place when Build returns. The record never
// leaves the ready state, so the handler is not called at all, unlike the cache and server loads
// below, which raise it once.
TEST_F(DynamicGUITest, ResourcePictureLoadsAtOnceAndStaysReady) {
    Write(res_.path() + "/Pictures/box.png", PngBytes(40, 20));
    int ready = 0;
    auto rec = Build("Pictures/box", "", false, true, &ready);
    EXPECT_TRUE(rec->Ready());
    EXPECT_TRUE(rec->loaded);
    EXPECT_EQ(ready, 0);
    ASSERT_NE(Widget()->mainTexture(), nullptr);
    EXPECT_EQ(Widget()->width(), 40);
    EXPECT_EQ(Widget()->height(), 20);
}

// Both copies exist with different sizes, so a width of 30 proves that the German one was taken.
// The address points at a local port where no server is started, which leaves the cache as the
// source, and the loop holds both load modes to the same result.
TEST_F(DynamicGUITest, LocalisedCacheCopyWinsOverThePlainOne) {
    SetLocale("de");
    Write(cache_ + "de/box.png", PngBytes(30, 30));
    Write(cache_ + "box.png", PngBytes(10, 10));
    for (bool async : {false, true}) {
        int ready = 0;
        auto rec = Build("box", "http://127.0.0.1:1/", true, async, &ready);
        ASSERT_TRUE(StepUntilReady(*rec)) << async;
        EXPECT_EQ(rec->loadedFromPath, cache_ + "de/box.png") << async;
        EXPECT_EQ(Widget()->width(), 30) << async;
        EXPECT_EQ(ready, 1) << async;
    }
}

// Answers requests below /gui/ from files_, keyed by the rest of the path, for example "box.png".
// Tests fill the map before Build starts a request, because the map has no lock of its own.
class DynamicGUIServerTest : public DynamicGUITest {
protected:
    DynamicGUIServerTest() {
        server_.server().Get(R"(/gui/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string path = req.matches[1];
            // Counted on the server's thread and read on the test's, hence the atomic.
            ++hits_;
            if (auto it = files_.find(path); it != files_.end()) {
                res.set_content(it->second, "image/png");
            } else {
                // An absent localised picture answers 500 and any other absent one 404, so the
                // fallback is tried against a server failure and not just a plain "not found".
                res.status = path.rfind("de/", 0) == 0 ? 500 : 404;
            }
        });
        server_.Start();
    }
    std::string Location() const { return server_.Url("/gui/"); }
    nettest::LoopbackHttpServer server_;
    std::map<std::string, std::string> files_;
    std::atomic<int> hits_{0};
};

TEST_F(DynamicGUIServerTest, MissingCacheIsFilledFromTheServer) {
    files_["box.png"] = PngBytes(16, 8);
    int ready = 0;
    auto rec = Build("box", Location(), true, true, &ready);
    // The transfer cannot finish inside Build, as frames have to be stepped before the result is
    // taken up.
    EXPECT_FALSE(rec->Ready());
    ASSERT_TRUE(StepUntilReady(*rec));
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(rec->loaded);
    EXPECT_EQ(Widget()->width(), 16);
    auto saved = engine::image::LoadPng(cache_ + "box.png");
    ASSERT_TRUE(saved) << "the picture is cached as PNG";
    EXPECT_EQ(saved->width, 16);
}

TEST_F(DynamicGUIServerTest, ServerErrorOnTheLocalisedPictureFallsBackToThePlainOne) {
    SetLocale("de");
    files_["box.png"] = PngBytes(12, 12);
    int ready = 0;
    auto rec = Build("box", Location(), false, true, &ready);
    ASSERT_TRUE(StepUntilReady(*rec));
    EXPECT_EQ(ready, 1);
    // The recorded path is the cache path of the plain picture, even though reading from the cache
    // was turned off and the bytes came from the server.
    EXPECT_EQ(rec->loadedFromPath, cache_ + "box.png");
    EXPECT_EQ(Widget()->width(), 12);
}

TEST_F(DynamicGUIServerTest, NothingAnywhereStillEndsReady) {
    qmtest::QuietLog quiet;
    struct Case {
        const char* label;
        // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes in all, so a
        // cut at 30 ends inside the header and no size or pixels can be trusted.
        std::string body;  // "" for no file on the server
    } cases[] = {{"missing", ""}, {"truncated PNG", PngBytes(8, 8).substr(0, 30)}};
    for (const Case& c : cases) {
        files_.clear();
        if (!c.body.empty()) files_["box.png"] = c.body;
        int ready = 0;
        auto rec = Build("box", Location(), true, true, &ready);
        ASSERT_TRUE(StepUntilReady(*rec)) << c.label;
        EXPECT_EQ(ready, 1) << c.label;
        EXPECT_FALSE(rec->loaded) << c.label;
        EXPECT_EQ(Widget()->mainTexture(), nullptr) << c.label;
        // A refused body must not reach the cache, where the next load with the cache on would
        // find it.
        EXPECT_FALSE(engine::files::Exists(cache_ + "box.png")) << c.label;
    }
    EXPECT_TRUE(log_.Contains("picture refused from")) << "the truncated picture is logged";
}

TEST_F(DynamicGUIServerTest, UnsafePicturePathsLoadNothingAndWriteNothing) {
    qmtest::QuietLog quiet;
    files_["box.png"] = PngBytes(4, 4);
    // The list covers climbing out of the folder, absolute paths, a backslash, a drive prefix, a
    // climb hidden behind a subfolder, a line break and no name at all. Even these records must
    // end ready, so that whoever waits on them is not held up.
    for (const char* path : {"../box", "/etc/box", "\\box", "C:box", "a/../../box", "bo\nx", ""}) {
        log_.Clear();
        int ready = 0;
        auto rec = Build(path, Location(), false, true, &ready);
        ASSERT_TRUE(StepUntilReady(*rec)) << path;
        EXPECT_FALSE(rec->loaded) << path;
        EXPECT_TRUE(log_.Contains("unsafe picture path")) << path;
    }
    EXPECT_EQ(hits_.load(), 0) << "nothing was asked for";
    // Joined to the cache folder webcache/, both "../box" and "a/../../box" would land on this
    // very file one level up.
    EXPECT_FALSE(std::filesystem::exists(data_.path() + "/box.png"));
}

TEST_F(DynamicGUIServerTest, WithoutACacheFolderThePictureShowsAndNothingIsWritten) {
    files_["box.png"] = PngBytes(6, 6);
    // Has to happen before Build copies the path into the record. With the prefix gone, a careless
    // join would give plain "box.png" in the working folder, which the last check looks for.
    cache_.clear();
    auto rec = Build("box", Location(), false, true, nullptr);
    ASSERT_TRUE(StepUntilReady(*rec));
    EXPECT_TRUE(rec->loaded);
    EXPECT_EQ(Widget()->width(), 6);
    EXPECT_FALSE(std::filesystem::exists("box.png")) << "not beside the working folder";
}

TEST_F(DynamicGUIServerTest, RetinaNamedPictureShowsAtHalfSize) {
    app().device().screenWidth = 2048;  // a 2x device
    app().device().screenHeight = 1536;
    // Reset after the new screen size is in place, so that the scale is taken from it; the
    // assertion makes sure the rest really runs at 2.
    Platformer::ResetForTests();
    ASSERT_EQ(Platformer::CurRetinaScale(), 2);
    // Only the @2x name is on the server, while the record asks for "box". The 64 by 32 pixels
    // divided by the scale of 2 give a widget of 32 by 16.
    files_["box@2x.png"] = PngBytes(64, 32);
    auto rec = Build("box", Location(), true, true, nullptr);
    ASSERT_TRUE(StepUntilReady(*rec));
    EXPECT_EQ(Widget()->width(), 32);
    EXPECT_EQ(Widget()->height(), 16);

    Write(res_.path() + "/Pictures/box@2x.png", PngBytes(64, 32));
    Build("Pictures/box", "", false, true, nullptr);
    EXPECT_EQ(Widget()->width(), 64) << "a resource picture keeps its pixel size";
}

}  // namespace
