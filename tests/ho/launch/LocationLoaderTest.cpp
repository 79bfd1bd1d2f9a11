#include <gtest/gtest.h>

#include <vector>

#include "LaunchTestSupport.h"
#include "content/bundles/AddressableAssets.h"
#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LoadingCover.h"
#include "core/startup/Settings.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOSceneSupport.h"
#include "ho/launch/HOController.h"
#include "ho/launch/LocationLoader.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Time.h"

namespace {

using SceneStore = qmtest::ManualAssetStore;

using qmtest::CoverSettings;

class LocationLoaderTest : public qmtest::LaunchWorld {
protected:
    LocationLoaderTest() {
        store_ = std::make_shared<SceneStore>();
        engine::Addressables::SetStore(store_);
        AssetBundlesManager::ResetForTests();
        InstancesManager::Container()->settings = std::make_shared<CoverSettings>();
        levels_ = InstancesManager::LevelsManager();
        // In the game the core object keeps its managers across scenes.
        engine::GameObject::DontDestroyOnLoad(levels_->gameObject());
        levels_->SetCurLevel(levels_->GetLevel("Map"));  // the player is on the map
    }
    ~LocationLoaderTest() override {
        engine::Time::SetTimeScale(1.f);
        LevelsManager::ResetForTests();
        AssetBundlesManager::ResetForTests();
        engine::Addressables::SetStore(nullptr);
    }
    std::string Scene() { return app().activeScene() ? app().activeScene()->name() : std::string(); }
    LocationLoader* Loader() const {
        auto* root = engine::GameObject::Find("HORoot");
        return root ? root->GetComponent<LocationLoader>() : nullptr;
    }
    // Steps until the predicate holds; the frames it took (-1 when it never did).
    template <typename P>
    int FramesUntil(P done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return -1;
    }
    // Enters the location's level and finishes the scene asset's load.
    void Enter() {
        Mount("Harbour", 0);
        ASSERT_TRUE(launcher->LaunchScene(false));
        // The scene starts in the frame it is built; the load begins at the end of the frame after.
        ASSERT_GE(FramesUntil([&] { return Loader() != nullptr; }), 0);
        EXPECT_TRUE(store_->ops.empty());
        Frames(1);
        ASSERT_EQ(store_->ops.size(), 1u);
        EXPECT_EQ(store_->ops[0]->DebugName(), "Harbour_scene");
    }

    std::shared_ptr<SceneStore> store_;
    LevelsManager* levels_ = nullptr;
};

}  // namespace

TEST_F(LocationLoaderTest, SceneComesInBehindTheCoverAndGoesStepByStep) {
    Enter();
    EXPECT_FALSE(LevelsManager::OnLevelLoadedBlocking.Empty());
    auto tpl = engine::Resources::ParseTemplate(qmtest::SceneJson("Harbour", qmtest::GridObjects(3)), "harbour");
    store_->ops[0]->Succeed(tpl, "");
    auto* scene = Loader()->SceneInstance();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "Scene");
    EXPECT_EQ(FramesUntil([] { return LevelsManager::OnLevelLoadedBlocking.Empty(); }), 3);
    ASSERT_GE(FramesUntil([] { return !LevelsManager::IsLoading(); }), 0);
    Frames(1);  // the activator starts its play in the frame after the load's end

    // The scene's play, paused, lasts until its level ends; then it is resumed, disposed and the state saved.
    auto game = launcher->Game;
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->GetTimer());
    game->OnPause(true);
    std::vector<bool> pauses;
    game->OnGamePause.Add([&](bool p) { pauses.push_back(p); });
    int saves = 0;
    auto saved = InstancesManager::OnPostSave.Add([&] { ++saves; });

    engine::Ref<engine::GameObject> instance(scene);
    const auto op = store_->ops[0];
    // A plain level of every build (the editor's scene needs the developer build).
    ASSERT_TRUE(levels_->GoTo("CharCustomization"));
    std::vector<float> shown;
    while (Scene() == "HO" && shown.size() < 200) {
        Frames(1);
        if (auto* cover = levels_->fadeCover.Get(); cover && cover->LoadingProgress() > 0.f)
            shown.push_back(cover->LoadingProgress());
    }
    InstancesManager::OnPostSave.Remove(saved);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(std::vector<float>(shown.begin(), shown.begin() + 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(Scene(), "CharCustomization");
    EXPECT_FALSE(instance);
    EXPECT_FALSE(op->IsValid());  // the asset was released
    EXPECT_EQ(pauses, std::vector<bool>{false});
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(BaseGameController::Instance()->GetTimer("GameTimer"));
    EXPECT_FALSE(launcher->Game);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(log_.Contains("Sync started"));
}

TEST_F(LocationLoaderTest, AnUnloadableSceneReleasesTheCoverAndLeavesWithTheEnergy) {
    struct Case {
        const char* what;
        const char* scene;  // null: the asset is missing
        const char* logged;
    };
    // A scene from a bundle is data: an object of a type the game does not know is never built or run.
    for (const Case& c : {Case{"missing", nullptr, "cannot be loaded: missing"},
                          Case{"foreign code", R"({"name":"Scene","components":[{"type":"Script","run":"rm -rf /"}]})",
                               "unknown component 'Script'"}}) {
        store_->ops.clear();
        levels_->SetCurLevel(levels_->GetLevel("Map"));
        Enter();
        auto profile = PlayerController::Instance()->PlayerInfo();
        const int energy = profile->Energy();
        if (c.scene)
            store_->ops[0]->Succeed(engine::Resources::ParseTemplate(c.scene, "bundle"), "");
        else
            store_->ops[0]->Fail(engine::AssetLoadError{"missing"});
        EXPECT_TRUE(log_.Contains(c.logged)) << c.what;
        EXPECT_TRUE(log_.Contains("\"Harbour_scene\" cannot be loaded")) << c.what;
        EXPECT_TRUE(LevelsManager::OnLevelLoadedBlocking.Empty()) << c.what;
        EXPECT_FALSE(Loader()->SceneInstance()) << c.what;
        // The player closes the message and goes back to the map with the energy.
        ASSERT_GE(FramesUntil([] { return !LevelsManager::IsLoading(); }), 0) << c.what;
        for (auto* box : InstancesManager::WindowsManager()->GetAllWindows())
            if (dynamic_cast<MessageBoxViewController*>(box)) box->Close();
        ASSERT_GE(FramesUntil([&] { return profile->Energy() != energy; }), 0) << c.what;
        EXPECT_EQ(profile->Energy(), energy + UniversalController::GetLocationEnergyCost(Location("Harbour")))
            << c.what;
        ASSERT_GE(FramesUntil([] { return !LevelsManager::IsLoading(); }), 0) << c.what;
    }
}
