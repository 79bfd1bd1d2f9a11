/*
 * Checks how content is found by path and turned into live objects. Path tables are compared with
 * literal strings, and plugin paths are overridden by a JSON file in a temporary resource folder.
 * Templates parsed from inline JSON then show how a loader keeps one child instance, and how a
 * link leads to a list of named scene objects. The resources path is shared by the whole process,
 * so a test that changes it has to restore it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/bundles/BasaltLoadableResources.h"
#include "content/bundles/LoadableResources.h"
#include "content/bundles/MainSceneAssetsPreloader.h"
#include "content/bundles/MainSceneAssetsPreloaderLink.h"
#include "content/bundles/TemplateLoader.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/TestSupport.h"

using engine::GameObject;

TEST(LoadableResourcesPaths, TablesHoldTheShippedPaths) {
    // The literals repeat the tables on purpose: a path changed by accident in either class fails
    // here. The fields are held by pointer, so the values are read when the loop compares them.
    const std::pair<const std::string*, std::string> cases[] = {
        {&BasaltLoadableResources::GUI_WndBackground, "GUI/WindowBackground"},
        {&BasaltLoadableResources::GUI_InputBlocker, "GUI/InputBlocker"},
        {&BasaltLoadableResources::GUI_UIRoot, "GUI/UI Root"},
        {&BasaltLoadableResources::GUI_EffectsLayer, "GUI/TopMost"},
        {&BasaltLoadableResources::CGS_StaticData, "CGS/StaticWorldData"},
        {&BasaltLoadableResources::AchievementsList, "Plugins/AchievementsList"},
        {&BasaltLoadableResources::ResourceDummy, "Dummy"},
        {&LoadableResources::CGS_QuestsData, "CGS/StaticQuestData"},
        {&LoadableResources::GuiHintFolder, "GUI/HO/Hint/GuiHint/"},
        {&LoadableResources::HOParticlesTail, "Particles/HiddenObject/HOParticlesTailPlum"},
        {&LoadableResources::MonstarAttackTimer, "GUI/Time/MonsterAttackTimer"},
        {&LoadableResources::SecondScreenshotMakerForAvatarShop, "Screenshot/ScreenshotMakerForAvatarShop"},
        {&LoadableResources::LoadMainScene, "Assets/Basalt/MainScene"},
        {&LoadableResources::LayoutsPath, "Layouts/"},
        {&LoadableResources::DefaultAvatars, "GUI/Avatar/avatar"},
    };
    for (const auto& [field, path] : cases) EXPECT_EQ(*field, path);
}

TEST(LoadableResourcesPaths, PluginSettingPathsAreConfiguration) {
    // Kept so that the shared path can be put back at the end.
    const std::string shipped = engine::Paths::ResourcesPath();
    EXPECT_EQ(BasaltLoadableResources::PluginSettings().GameAnalyticsSettings, "Plugins/GameAnalytics");
    EXPECT_EQ(BasaltLoadableResources::PluginSettings().VungleSettings, "Plugins/VungleSettings");

    qmtest::TempDir res;
    engine::files::CreateDirectories(res / "Plugins");
    // Asserted before the path is switched, so a failed write ends the test with the resources
    // path still as it was.
    ASSERT_TRUE(engine::files::WriteAtomic(
        res / "Plugins/PluginSettingsPaths.json",
        R"({"GameAnalyticsSettings": "Plugins/Analytics/Main", "AdMobSettings": "../secrets", "VungleSettings": "GUI/X"})"));
    engine::Paths::SetResourcesPath(res.path());
    qmtest::LogCapture log;
    qmtest::QuietLog quiet;
    // The settings follow the current resources path. The reference is not read again after the
    // path is restored, since the values behind it may then differ.
    const PluginSettingsPaths& paths = BasaltLoadableResources::PluginSettings();
    EXPECT_EQ(paths.GameAnalyticsSettings, "Plugins/Analytics/Main");
    EXPECT_EQ(paths.AdMobSettings, "Plugins/AdMobSettings") << "a path leaving Plugins/ is refused";
    // GUI/X stays inside the resources folder but not under Plugins/, so it is refused as well and
    // the default remains.
    EXPECT_EQ(paths.VungleSettings, "Plugins/VungleSettings");
    EXPECT_EQ(paths.AppLovinSettings, "Plugins/AppLovinSettings") << "a missing member keeps its default";
    // One message for each refused path; the missing member is not reported.
    EXPECT_EQ(log.Count("must be a path under Plugins/"), 2);
    engine::Paths::SetResourcesPath(shipped);
    EXPECT_EQ(BasaltLoadableResources::PluginSettings().GameAnalyticsSettings, "Plugins/GameAnalytics");
}

class LoadableResourcesTest : public qmtest::AppTest {};

TEST_F(LoadableResourcesTest, LoadersGiveTemplatesAndTextsOrNull) {
    ASSERT_TRUE(BasaltLoadableResources::Load(BasaltLoadableResources::ResourceDummy));
    EXPECT_EQ(LoadableResources::Load<engine::Template>("Dummy")->root.name, "Dummy");
    auto list = LoadableResources::Load<TextAsset>(BasaltLoadableResources::AchievementsList);
    ASSERT_TRUE(list);
    EXPECT_NE(list->text.find("ACH_FIRST_HO"), std::string::npos);
    // A missing resource gives null for templates and texts alike, so callers have to test the
    // result.
    EXPECT_FALSE(BasaltLoadableResources::Load("No/Such/Resource"));
    EXPECT_FALSE(BasaltLoadableResources::Load<TextAsset>("No/Such/Resource"));
}

// ---- TemplateLoader

namespace {
std::shared_ptr<const engine::Template> Inline(const char* json) {
    return engine::Resources::ParseTemplate(json, "test");
}

class TemplateLoaderTest : public qmtest::AppTest {
protected:
    TemplateLoader* MakeLoader(std::shared_ptr<const engine::Template> tpl, bool onAwake = true) {
        auto* go = GameObject::Create("Loader");
        // The object is inactive while the fields are set, because Awake runs on activation and
        // would otherwise find neither the template nor the loadOnAwake flag in place.
        go->SetActive(false);
        auto* loader = go->AddComponent<TemplateLoader>();
        loader->templ = std::move(tpl);
        loader->loadOnAwake = onAwake;
        go->SetActive(true);
        return loader;
    }
};
}  // namespace

TEST_F(TemplateLoaderTest, AwakeMakesOneCleanInstanceAtTheOrigin) {
    // The name suffix, the position and the rotation are all there to be discarded: the instance
    // is called Panel and sits at its parent's origin without rotation.
    auto* loader = MakeLoader(Inline(R"j({"name":"Panel(Clone)","position":[3,4,0],"rotation":30})j"));
    ASSERT_TRUE(loader->instance);
    GameObject* inst = loader->instance.Get();
    EXPECT_EQ(inst->name(), "Panel");
    EXPECT_EQ(inst->transform()->parent(), loader->transform());
    EXPECT_EQ(inst->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(inst->transform()->localRotation(), engine::Quaternion::Identity());
    EXPECT_TRUE(loader->isInstanceUpdate);
    // Asking for the instance returns the one made in Awake, so the loader still has a single
    // child afterwards.
    EXPECT_EQ(loader->Instance(), inst);
    EXPECT_EQ(loader->transform()->childCount(), 1);
}

TEST_F(TemplateLoaderTest, InstanceIsMadeAgainAfterItWasDestroyedFromOutside) {
    // With loadOnAwake off nothing is made on activation; the first call to Instance() makes it.
    auto* loader = MakeLoader(Inline(R"({"name":"Panel"})"), false);
    EXPECT_FALSE(loader->instance);
    GameObject* first = loader->Instance();
    ASSERT_NE(first, nullptr);
    // Destroyed without the loader's knowledge. Its reference then reads as empty, and the next
    // call makes a new instance instead of returning a dead pointer.
    GameObject::DestroyImmediate(first);
    GameObject* second = loader->Instance();
    // Only checked for null: comparing it with the first pointer would prove nothing, as the new
    // object may get the old address.
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(loader->instance);
    EXPECT_EQ(loader->transform()->childCount(), 1);
}

TEST_F(TemplateLoaderTest, CreateInstanceReplacesEveryChildButAnEmptyTemplateLeavesThem) {
    auto* loader = MakeLoader(Inline(R"({"name":"Panel"})"), false);
    // Children that the loader did not make. With two of them, a removal loop that skips a child
    // when the indexes shift would be caught.
    GameObject::Create("Stray", loader->transform());
    GameObject::Create("Stray2", loader->transform());
    loader->CreateInstance();
    ASSERT_EQ(loader->transform()->childCount(), 1);
    EXPECT_EQ(loader->transform()->GetChild(0)->gameObject()->name(), "Panel");

    // Without a template the call returns before it clears the children, so the panel made above
    // survives.
    loader->templ = nullptr;
    loader->CreateInstance();
    EXPECT_EQ(loader->transform()->childCount(), 1);

    loader->RemoveInstance();
    EXPECT_EQ(loader->transform()->childCount(), 0);
    EXPECT_FALSE(loader->instance);
}

TEST_F(TemplateLoaderTest, GetComponentLooksOnTheInstance) {
    // The instance carries a loader of its own, with loadOnAwake off so that it makes nothing
    // further. The lookup finds that component on the instance.
    auto* loader = MakeLoader(Inline(R"({"name":"Inner","components":[{"type":"TemplateLoader","loadOnAwake":false}]})"), false);
    EXPECT_NE(loader->GetComponent<TemplateLoader>(), nullptr);
    EXPECT_EQ(loader->GetComponent<MainSceneAssetsPreloader>(), nullptr);
}

TEST_F(TemplateLoaderTest, ATemplateConfiguresItFromAResourcePath) {
    // The template is given as a resource path. loadOnAwake is left out, and the instance is still
    // made while the host is instantiated.
    auto tpl = Inline(R"({"name":"Host","components":[{"type":"TemplateLoader","template":"Dummy"}]})");
    GameObject* host = engine::Resources::Instantiate(*tpl);
    ASSERT_NE(host, nullptr);
    auto* loader = host->GetComponent<TemplateLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->instance);
    EXPECT_EQ(loader->instance->name(), "Dummy");

    // A number in place of the path makes the whole Instantiate call fail with null; no
    // half-configured host is handed out.
    auto bad = Inline(R"({"name":"Host","components":[{"type":"TemplateLoader","template":5}]})");
    EXPECT_EQ(engine::Resources::Instantiate(*bad), nullptr);
}

// ---- MainSceneAssetsPreloader and its link

class MainSceneAssetsTest : public qmtest::AppTest {};

TEST_F(MainSceneAssetsTest, TheFirstRecordOfANameWins) {
    auto* go = GameObject::Create("Assets");
    auto* list = go->AddComponent<MainSceneAssetsPreloader>();
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    // Two records share a name with different objects, so the result shows which of them is used.
    list->assets = {{"DownloaderView", a, ""}, {"DownloaderView", b, ""}, {"Other", b, ""}};
    EXPECT_EQ(list->GetAsset("DownloaderView"), a);
    EXPECT_EQ(list->GetAsset("Other"), b);
    // Names are matched with their exact case.
    EXPECT_EQ(list->GetAsset("downloaderview"), nullptr);
    EXPECT_EQ(list->GetAsset("Missing"), nullptr);
}

TEST_F(MainSceneAssetsTest, TheLinkRegistersWhileItLivesAndAnswersNullWithoutAList) {
    EXPECT_EQ(MainSceneAssetsPreloaderLink::Instance(), nullptr);
    auto* go = GameObject::Create("Link");
    auto* link = go->AddComponent<MainSceneAssetsPreloaderLink>();
    EXPECT_EQ(MainSceneAssetsPreloaderLink::Instance(), link);
    // A link without a list answers null, so callers need no separate check for one.
    EXPECT_EQ(link->GetAsset("DownloaderView"), nullptr);
    GameObject::DestroyImmediate(go);
    EXPECT_EQ(MainSceneAssetsPreloaderLink::Instance(), nullptr);
}

TEST_F(MainSceneAssetsTest, ATemplateWiresTheListAndItsObjects) {
    // The link refers to an object that comes after it in the tree, and the list to one of its own
    // children. Names therefore have to be resolved once those objects exist, not while each
    // component is read.
    auto tpl = Inline(R"({"name":"Main","children":[
        {"name":"Link","components":[{"type":"MainSceneAssetsPreloaderLink","assetsPreloader":"Assets"}]},
        {"name":"Assets","components":[{"type":"MainSceneAssetsPreloader","assets":[
            {"Name":"DownloaderView","Object":"View"},{"Name":"Broken","Object":"Nowhere"}]}],
         "children":[{"name":"View"}]}]})");
    GameObject* root = engine::Resources::Instantiate(*tpl);
    ASSERT_NE(root, nullptr);
    auto* link = MainSceneAssetsPreloaderLink::Instance();
    ASSERT_NE(link, nullptr);
    GameObject* view = link->GetAsset("DownloaderView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name(), "View");
    // The name Nowhere matches no object. That record answers null, while the rest of the template
    // is still built.
    EXPECT_EQ(link->GetAsset("Broken"), nullptr);
    GameObject::DestroyImmediate(root);
    EXPECT_EQ(MainSceneAssetsPreloaderLink::Instance(), nullptr);
}
