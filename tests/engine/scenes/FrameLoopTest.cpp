/*
 * Runs small scenes through the frame loop and checks the order of behaviour callbacks, the points
 * where routines resume, and loading from templates, scenes and the preferences file. A recording
 * behaviour appends each callback to a list owned by the fixture, reached through a global
 * pointer, and tests clear that list to look at one phase at a time. The resource tests write JSON
 * into a temporary directory that stands as the resources path while they run. Failure cases check
 * both the returned value and the logged message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/engine/resources/Resources.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {
// Behaviours are created by the engine and cannot be handed the list, so they find it here. It is
// null unless a FrameLoop fixture is alive, and Log then drops the call.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Behaviour {
public:
    // The tag prefixes each logged call. It is also a described field, so a template can set it
    // and a test can tell from the first logged line whether fields were filled before Awake.
    std::string tag = "r";
    static void Describe(engine::Schema<Recorder>& s) { s.Field("tag", &Recorder::tag); }

protected:
    void Log(const std::string& what) {
        if (g_calls) g_calls->push_back(tag + ":" + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
};
QM_COMPONENT(Recorder, "Test.Recorder");

// Gives the routine tests an owner for their routines. It is added by type in code and not named
// in a template, so it has no registration.
class FrameLoopHost : public Behaviour {};

// Configured through its serial description, like the game's scene scripts.
class Described : public Behaviour {
public:
    // These initial values are what a component keeps when its template leaves the field out.
    float retryDelay = 10.f;
    std::string label = "none";
    static void Describe(engine::Schema<Described>& s) {
        s.Field("retryDelay", &Described::retryDelay).Field("label", &Described::label);
    }
};
QM_COMPONENT(Described, "Test.Described");

class FrameLoop : public qmtest::AppTest {
protected:
    FrameLoop() { g_calls = &calls; }
    // This body runs before the calls member and the AppTest base are destroyed, so a callback
    // fired during the base's teardown finds null instead of a dead vector.
    ~FrameLoop() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(FrameLoop, CallbacksFollowTheFixedOrder) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before a frame is stepped. Start waits for the
    // first frame and is not repeated in the second.
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    calls.clear();
    app().Step();
    app().Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate", "r:Update", "r:LateUpdate"}));
    calls.clear();
    go->SetActive(false);
    app().Step();
    go->SetActive(true);
    // The frame stepped while inactive adds no entry, and switching back on repeats neither Awake
    // nor Start.
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
}

TEST_F(FrameLoop, InactiveObjectWakesOnFirstActivation) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    app().Step();
    // A component added to an inactive object does not even get Awake; the first activation
    // delivers Awake and OnEnable, and the following frame delivers Start.
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    app().Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(FrameLoop, DestroyIsDeferredIdempotentAndClearsReferences) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    Ref<GameObject> pref(parent);
    Ref<Recorder> cref(rec);
    GameObject::Destroy(parent);
    // The second request for the same object must not lead to a second OnDestroy. The recorder
    // sits on the child, so the count below also shows that destroying a parent takes its children
    // along.
    GameObject::Destroy(parent);
    EXPECT_TRUE(pref);  // still alive until the end of the frame
    calls.clear();
    app().Step();
    EXPECT_FALSE(pref);
    EXPECT_FALSE(cref);
    // Counts a single entry instead of comparing the whole list, since other callbacks may be
    // logged in the same frame.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r:OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST_F(FrameLoop, PauseReachesActiveBehaviours) {
    GameObject::Create("A")->AddComponent<Recorder>();
    calls.clear();
    app().RaisePause(true);
    app().RaisePause(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Pause", "r:Resume"}));
}

TEST_F(FrameLoop, TransformWorldPositionFollowsParents) {
    auto* p = GameObject::Create("P");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("C", p->transform());
    c->transform()->SetLocalPosition({1, 1, 0});
    // The parent's scale applies before its offset: x is 10 + 2 * 1 = 12 and y is 0 + 2 * 1 = 2.
    EXPECT_EQ(c->transform()->position(), Vector3(12, 2, 0));
    c->transform()->SetPosition({0, 0, 0});
    // Setting a world position solves for the local one: x is (0 - 10) / 2 = -5.
    EXPECT_EQ(c->transform()->localPosition(), Vector3(-5, 0, 0));
    auto* g = GameObject::Create("G", c->transform());
    EXPECT_EQ(p->transform()->Find("C/G"), g->transform());
    EXPECT_EQ(p->transform()->Find("C/X"), nullptr);
}

// ---- routines

namespace {
// A coroutine keeps a reference parameter as a reference across its waits, so the vector must
// outlive the routine. Each entry marks the wait that has just finished.
Routine Steps(std::vector<std::string>& out) {
    out.push_back("begin");
    co_await NextFrame{};
    out.push_back("next");
    co_await WaitSeconds{0.5f};
    out.push_back("half-second");
    co_await WaitForEndOfFrame{};
    out.push_back("end-of-frame");
}
Routine Child(std::vector<std::string>& out) {
    co_await NextFrame{};
    out.push_back("child");
}
Routine Parent(std::vector<std::string>& out) {
    // Awaiting another routine holds this one until that one has run to its end, so "child" must
    // come before "parent".
    co_await Child(out);
    out.push_back("parent");
}
Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await NextFrame{};
    }
}
// Waits once before throwing, so the exception leaves the routine when a frame resumes it and not
// inside StartRoutine.
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}
}  // namespace

TEST_F(FrameLoop, RoutineWaitsResumeAtTheirPoints) {
    auto* host = GameObject::Create("H")->AddComponent<FrameLoopHost>();
    std::vector<std::string> out;
    auto h = host->StartRoutine(Steps(out));
    // StartRoutine runs the body at once up to its first wait, without a frame being stepped.
    EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
    app().Step(0.1f);
    EXPECT_EQ(out.back(), "next");
    // The wait began in the frame that logged "next", so four frames of 0.1 s reach 0.4 s and it
    // must still be pending.
    app().RunFrames(4, 0.1f);
    EXPECT_EQ(out.back(), "next");
    app().Step(0.1f);                       // 0.5 s after the wait began
    EXPECT_EQ(out.back(), "end-of-frame");  // same frame: end-of-frame follows
    EXPECT_FALSE(app().IsRoutineRunning(h));
}

TEST_F(FrameLoop, NestedRoutineAndCancellation) {
    auto* host = GameObject::Create("H")->AddComponent<FrameLoopHost>();
    std::vector<std::string> out;
    host->StartRoutine(Parent(out));
    app().RunFrames(3);
    EXPECT_EQ(out, (std::vector<std::string>{"child", "parent"}));

    int ticks = 0;
    auto h = host->StartRoutine(Forever(ticks));
    app().RunFrames(2);
    host->StopRoutine(h);
    app().RunFrames(2);
    // One tick comes from StartRoutine itself and one from each of the two frames; the frames
    // after StopRoutine add none.
    EXPECT_EQ(ticks, 3);
}

TEST_F(FrameLoop, RoutineOfDestroyedHostNeverResumes) {
    auto* go = GameObject::Create("H");
    auto* host = go->AddComponent<FrameLoopHost>();
    int ticks = 0;
    host->StartRoutine(Forever(ticks));
    GameObject::Destroy(go);
    app().Step();  // the routine still runs in the frame that asked for the destroy
    // Sampled after the destroying frame, so the test asks that the count stays still from here
    // on, whatever it reached before.
    const int atDestroy = ticks;
    app().RunFrames(3);
    EXPECT_EQ(ticks, atDestroy);
}

TEST_F(FrameLoop, RoutineExceptionIsLoggedAndEndsIt) {
    auto* host = GameObject::Create("H")->AddComponent<FrameLoopHost>();
    auto h = host->StartRoutine(Throws());
    app().RunFrames(2);
    EXPECT_FALSE(app().IsRoutineRunning(h));
    EXPECT_TRUE(log_.Contains("Exception in routine: boom"));
}

// ---- resources, templates, scenes and preferences

namespace {
// Points the resource loader at a temporary directory for one test. The destructor body puts the
// old path back before res_ is destroyed, so the setting does not outlive the directory.
class ResourcesTest : public FrameLoop {
protected:
    ResourcesTest() {
        old_ = Paths::ResourcesPath();
        Paths::SetResourcesPath(res_.path());
    }
    ~ResourcesTest() override { Paths::SetResourcesPath(old_); }
    // ASSERT_TRUE returns from this helper only. After a failed write the calling test goes on and
    // fails at its own checks.
    void Write(const std::string& rel, const std::string& text) {
        ASSERT_TRUE(files::WriteAtomic(res_ / rel, text, nullptr, false));
    }
    qmtest::TempDir res_;
    std::string old_;
};
}  // namespace

TEST_F(ResourcesTest, TemplateInstantiatesWithConfiguredComponentsAndCloneSuffix) {
    Write("T/Thing.json", R"({"name":"Thing","components":[{"type":"Test.Recorder","tag":"t"}],
        "children":[{"name":"Kid","position":[1,2,3],"active":false}]})");
    auto tpl = Resources::LoadTemplate("T/Thing");
    ASSERT_TRUE(tpl);
    auto* go = Resources::Instantiate(*tpl);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->name(), "Thing(Clone)");
    EXPECT_EQ(go->GetComponent<Recorder>()->tag, "t");
    auto* kid = go->transform()->Find("Kid");
    ASSERT_TRUE(kid);
    EXPECT_FALSE(kid->gameObject()->activeSelf());
    EXPECT_EQ(kid->localPosition(), Vector3(1, 2, 3));
    ASSERT_FALSE(calls.empty());
    // The tag is already "t" in the first callback, which shows that template fields are applied
    // before Awake runs.
    EXPECT_EQ(calls.front(), "t:Awake");
}

TEST_F(ResourcesTest, DescribedComponentsReadTheirTemplateFieldsAndCopyThem) {
    // The "extra" key matches no described field and does not stop the load.
    Write("T/D.json", R"({"name":"D","components":[{"type":"Test.Described","retryDelay":2.5,"extra":1}]})");
    auto* go = Resources::Instantiate(*Resources::LoadTemplate("T/D"));
    ASSERT_TRUE(go);
    auto* d = go->GetComponent<Described>();
    EXPECT_FLOAT_EQ(d->retryDelay, 2.5f);
    EXPECT_EQ(d->label, "none");  // absent fields keep the constructor's value
    // Changed after loading, so the copy below can only have it from the live component and not
    // from the template.
    d->label = "copied";
    auto* copy = GameObject::Instantiate(go);
    EXPECT_EQ(copy->GetComponent<Described>()->label, "copied");
    Write("T/Bad.json", R"({"name":"B","components":[{"type":"Test.Described","retryDelay":"soon"}]})");
    // A value of the wrong type passes LoadTemplate and fails when the component is built. An
    // unknown component type, by contrast, is already refused by LoadTemplate.
    EXPECT_EQ(Resources::Instantiate(*Resources::LoadTemplate("T/Bad")), nullptr);
    EXPECT_TRUE(log_.Contains("Bad.json"));
}

TEST_F(ResourcesTest, BadTemplatesGiveNullWithAMessageNamingTheFile) {
    EXPECT_EQ(Resources::LoadTemplate("T/Missing"), nullptr);
    EXPECT_TRUE(log_.Entries().empty());  // a missing template is not an error
    Write("T/Broken.json", "{ not json");
    Write("T/Unknown.json", R"({"name":"U","components":[{"type":"NoSuchThing"}]})");
    EXPECT_EQ(Resources::LoadTemplate("T/Broken"), nullptr);
    EXPECT_TRUE(log_.Contains("Broken.json"));
    EXPECT_EQ(Resources::LoadTemplate("T/Unknown"), nullptr);
    EXPECT_TRUE(log_.Contains("unknown component 'NoSuchThing'"));
    EXPECT_TRUE(log_.Contains("Unknown.json"));
}

TEST_F(ResourcesTest, SceneLoadReplacesSceneButKeepsPersistentObjects) {
    Write("Scenes/One.json", R"({"objects":[{"name":"InOne","components":[{"type":"Test.Recorder","tag":"one"}]}]})");
    Write("Scenes/Two.json", R"({"objects":[{"name":"InTwo"}]})");
    ASSERT_TRUE(app().LoadSceneNow("One"));
    auto* keep = GameObject::Create("Keep");
    GameObject::DontDestroyOnLoad(keep);
    int loaded = 0;
    // Counts the event for "Two" alone, so an event for another scene would not spoil the total.
    auto conn = Application::sceneLoaded.Add([&](Scene* s, LoadSceneMode) { loaded += s->name() == "Two"; });
    auto op = app().LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    // The asynchronous load is only queued here; the next frame swaps the scenes and sets isDone.
    EXPECT_FALSE(op->isDone);
    app().Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(GameObject::Find("InOne"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_EQ(app().activeScene()->name(), "Two");
    EXPECT_EQ(app().LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(log_.Contains("Nope"));
    // The handler refers to a local variable and sceneLoaded is static, so it must be disconnected
    // before the test returns.
    Application::sceneLoaded.Remove(conn);
}

TEST_F(FrameLoop, PreferencesPersistAndCorruptFileFallsBackToDefaults) {
    PlayerPrefs::SetInt("FirstSession", 0);
    PlayerPrefs::SetString("name", "Ann");
    PlayerPrefs::SetFloat("volume", 0.25f);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Reload drops the values in memory, so the reads below come from the file. The default of 1
    // differs from the saved 0, which makes a lost value visible.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstSession", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume", 1), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7);  // wrong type gives the default

    ASSERT_TRUE(files::WriteAtomic(PlayerPrefs::FilePath(), "\x01garbage{", nullptr, false));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstSession", 1), 1);
    EXPECT_TRUE(log_.Contains("corrupt"));
    // A corrupt file must not block later use: new values can be set, saved and read back.
    PlayerPrefs::SetInt("x", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
}

TEST_F(FrameLoop, TemporariesOfAKilledPreferencesWriteGoAtTheNextLoad) {
    namespace fs = std::filesystem;
    const std::string file = PlayerPrefs::FilePath();
    // The temporaries are the preferences file's name followed by ".tmp", a number, an underscore
    // and a number. Loading the preferences removes those and leaves similar names alone.
    for (const std::string leftover : {".tmp4242_0", ".tmp4242_1", ".tmp17_3"})
        ASSERT_TRUE(files::WriteAtomic(file + leftover, "{\"half\":", nullptr, false));
    ASSERT_TRUE(files::WriteAtomic(file + ".tmpnotours", "kept", nullptr, false));
    ASSERT_TRUE(files::WriteAtomic(fs::path(file).parent_path() / "other.json.tmp1_1", "kept", nullptr, false));
    PlayerPrefs::Reload();
    PlayerPrefs::GetInt("FirstSession", 1);
    for (const std::string leftover : {".tmp4242_0", ".tmp4242_1", ".tmp17_3"})
        EXPECT_FALSE(fs::exists(file + leftover)) << leftover;
    EXPECT_TRUE(fs::exists(file + ".tmpnotours")) << "only the writer's own names";
    EXPECT_TRUE(fs::exists(fs::path(file).parent_path() / "other.json.tmp1_1"));
}

TEST_F(FrameLoop, DeeplyNestedPreferencesAreSetAsideAndDefaultsSaved) {
    namespace fs = std::filesystem;
    // "FirstSession" stands before the deep part as 0, so reading the default of 1 shows that the
    // file is refused whole and not read up to the fault.
    const std::string deep =
        "{\"FirstSession\": 0, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    const fs::path dir = fs::path(PlayerPrefs::FilePath()).parent_path();
    // Each pass acts as one start that meets the unreadable file and sets a copy aside. Five
    // passes would leave five copies without the limit checked below.
    for (int start = 0; start < 5; ++start) {
        ASSERT_TRUE(files::WriteAtomic(PlayerPrefs::FilePath(), deep, nullptr, false));
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("FirstSession", 1), 1);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.json.corrupt-")) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 3u);  // only the newest few copies stay
    // Directory order is unspecified, but all the copies hold the same text, so it does not matter
    // which one comes first.
    EXPECT_EQ(*files::ReadAll(kept[0].string()), deep);
    EXPECT_TRUE(log_.Contains("corrupt"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstSession", 1), 1);  // the defaults were written and read back
}

TEST_F(ResourcesTest, DeepOrUnusableDescriptionsAreRefusedWithTheFileAndTheReason) {
    std::string deep;
    // Opens 100000 objects, each inside the children of the one before, puts an empty object at
    // the centre and closes them all. The text is well formed, so depth is the sole reason to
    // refuse it.
    for (int i = 0; i < 100000; ++i) deep += R"({"name":"n","children":[)";
    deep += "{}";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    Write("T/Deep.json", deep);
    EXPECT_EQ(Resources::LoadTemplate("T/Deep"), nullptr);
    EXPECT_TRUE(log_.Contains("Template"));
    EXPECT_TRUE(log_.Contains("Deep.json: Data nests deeper than 512 levels"));
    std::vector<ObjectDesc> scene;
    std::string error;
    // ReadScene is given text and not a path, so its error starts with the reason, while the
    // template's log entry above puts the file name in front.
    EXPECT_FALSE(Resources::ReadScene("[" + deep + "]", scene, error));
    EXPECT_TRUE(error.starts_with("Data nests deeper than 512 levels")) << error;

    // Valid JSON with a value no number holds is not "not valid JSON": the value and its place are named.
    Write("T/Huge.json", R"({"name":"H","components":[{"type":"Test.Described","retryDelay":1e400}]})");
    // 1e400 is valid JSON grammar but beyond the range of a double, which ends near 1.8e308.
    EXPECT_EQ(Resources::Instantiate(*Resources::LoadTemplate("T/Huge")), nullptr);
    EXPECT_TRUE(log_.Contains("Number 1e400 is out of range. Path 'retryDelay'."));
    EXPECT_FALSE(log_.Contains("not valid JSON"));
    // A complete value followed by more text is refused as a whole.
    EXPECT_FALSE(Resources::ReadScene(R"({"objects": [{"name": "x"}]} trailing)", scene, error));
    EXPECT_TRUE(error.starts_with("not valid JSON")) << error;
}
