// The shipped Greenhouse played and ended twenty times in one process, as the activator builds its play with the
// shipped text panel: the live objects, tweens, routines and frame listeners after the twentieth play are those
// after the first, whether the play ends by its own dispose or goes with its scene.
#include <gtest/gtest.h>

#include <memory>

#include "content/bundles/AddressableAssets.h"
#include "ho/HOGameActivator.h"
#include "ho/HOGameSupport.h"
#include "ho/HOObject.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "support/LiveWork.h"

namespace {

using qmtest::LiveWork;
using qmtest::LiveWorkNow;
constexpr int kGreenhousePlays = 20;

class GreenhousePlays : public qmtest::HOGameWorld {
protected:
    GreenhousePlays() {
        location = Location("Greenhouse");
        auto* launcher = UniversalController::Instance();
        launcher->SetCurrentLocationModel(location);
        launcher->SetHOSceneAndGUIModifier(
            std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::GUIModifier::TextMode));
        // The scene as the game reads it: by name from the shipped bundles.
        engine::BundleAssetStore store(engine::Paths::ResourcesPath() + "/Bundles");
        auto op = store.LoadAssetAsync("Greenhouse_scene", engine::AssetType::Template);
        store.WaitForPendingReads();
        Frames(1);
        scene_ = op->Status() == engine::AsyncOperationStatus::Succeeded ? op->TemplateResult() : nullptr;
    }
    ~GreenhousePlays() override {
        if (auto* r = root_.Get()) engine::GameObject::DestroyImmediate(r);
        HOObject::mountedLocationName = nullptr;
    }
    void PlayAndEnd(bool dispose) {
        ASSERT_TRUE(scene_);
        Randomizer::InitState(7);
        auto* root = engine::Resources::Instantiate(*scene_);
        ASSERT_TRUE(root);
        root_ = root;
        hoa = root->GetComponent<HOGameActivator>();
        ASSERT_TRUE(hoa);
        hoa->CreateGame(UniversalController::Instance()->HOSceneAndGUIModifier());
        game = hoa->HOGameShared();
        ASSERT_TRUE(game && game->HOPanelViewController);
        for (int i = 0; i < 120 && !game->Initialized(); ++i) Frames(1);
        ASSERT_TRUE(game->Initialized());
        Frames(30);
        if (dispose) game->Dispose();
        engine::GameObject::DestroyImmediate(root);
        hoa = nullptr;
        game.reset();
        Frames(30);
    }

    std::shared_ptr<const engine::Template> scene_;
    engine::Ref<engine::GameObject> root_;
};

TEST_F(GreenhousePlays, TwentyPlaysLeaveWhatTheFirstLeft) {
    for (const bool dispose : {true, false}) {
        const char* way = dispose ? "ended by its dispose" : "gone with its scene";
        PlayAndEnd(dispose);
        ASSERT_FALSE(HasFatalFailure()) << way;
        const LiveWork first = LiveWorkNow();
        for (int play = 2; play <= kGreenhousePlays; ++play) {
            PlayAndEnd(dispose);
            ASSERT_FALSE(HasFatalFailure()) << way << ", play " << play;
        }
        EXPECT_EQ(LiveWorkNow(), first) << way;
    }
}

}  // namespace
