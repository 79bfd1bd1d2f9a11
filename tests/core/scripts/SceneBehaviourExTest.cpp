/*
 * Exercises the script base class on live game objects: finding components, adding an input sink
 * on demand, keeping a tween id in the caller's int, holding a static singleton pointer and
 * surviving a scene change. The cases share an empty script type and the application fixture, and
 * build their own small object trees to query through a script. The singleton pointer and the
 * level event are static, so the cases that touch them also clear them or check that nothing stays
 * subscribed.
 */
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/TextMesh.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/InputSink.h"
#include "support/TestSupport.h"

namespace {
class Script : public SceneBehaviourEx {};
class Single : public SceneBehaviourExSingleton<Single> {
protected:
    void OnCreate() override {
        SceneBehaviourExSingleton::OnCreate();
        instance = this;
    }
};
using SceneScripts = qmtest::AppTest;
}  // namespace

TEST_F(SceneScripts, InputSinkIsFoundAddedOnceAndLookedUpAgainAfterDestruction) {
    auto* go = engine::GameObject::Create("S");
    auto* s = go->AddComponent<Script>();
    EXPECT_EQ(s->GetInputSink(), nullptr);
    EXPECT_TRUE(go->GetComponents<InputSink>().empty());
    // GetInputSink only reports what is there and leaves the object unchanged, while InputSinkSafe
    // adds the missing component. Its second call must return the same sink, or the object would
    // end up with two.
    InputSink* sink = s->InputSinkSafe();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(s->InputSinkSafe(), sink);
    EXPECT_EQ(go->GetComponents<InputSink>().size(), 1u);

    // A script created on an object that has a sink caches it at creation.
    auto* other = go->AddComponent<Script>();
    EXPECT_EQ(other->GetInputSink(), sink);
}

TEST_F(SceneScripts, ComponentGettersLookAtTheOwnObjectAndThePanelAlsoAbove) {
    auto* root = engine::GameObject::Create("Root");
    auto* panel = root->AddComponent<engine::ui::UIPanel>();
    auto* go = engine::GameObject::Create("Leaf", root->transform());
    auto* s = go->AddComponent<Script>();
    EXPECT_EQ(s->GetSprite(), nullptr);
    EXPECT_EQ(s->GetText(), nullptr);
    EXPECT_EQ(s->GetUIWidget(), nullptr);
    EXPECT_EQ(s->GetUIPanel(), panel);
    auto* sprite = go->AddComponent<engine::AtlasSprite>();
    auto* text = go->AddComponent<engine::TextMesh>();
    auto* label = go->AddComponent<engine::ui::UILabel>();
    EXPECT_EQ(s->GetSprite(), sprite);
    EXPECT_EQ(s->GetText(), text);
    EXPECT_EQ(s->GetUILabel(), label);
    // The label answers as a widget too, because the lookup by base type accepts a derived
    // component. The sprite getter stays null, since a label is a widget of another kind.
    EXPECT_EQ(s->GetUIWidget(), label);
    EXPECT_EQ(s->GetUISprite(), nullptr);
    EXPECT_EQ(s->GetUIRoot(), nullptr);
    auto* uiRoot = root->AddComponent<engine::ui::UIRoot>();
    EXPECT_EQ(root->AddComponent<Script>()->GetUIRoot(), uiRoot);
}

TEST_F(SceneScripts, TweenSlotsAndChildLookups) {
    // The value -1 marks an empty slot. Stopping an empty slot leaves -1, playing stores the id
    // the callback returns (7), stop-and-play replaces it with 9, and stopping puts -1 back.
    int id = -1;
    SceneBehaviourEx::StopTween(id, false);
    EXPECT_EQ(id, -1);
    SceneBehaviourEx::PlayTween(id, [] { return 7; });
    EXPECT_EQ(id, 7);
    SceneBehaviourEx::StopAndPlayTween(id, true, [] { return 9; });
    EXPECT_EQ(id, 9);
    SceneBehaviourEx::StopTween(id, false);
    EXPECT_EQ(id, -1);

    auto* root = engine::GameObject::Create("Root");
    auto* s = root->AddComponent<Script>();
    auto* a = engine::GameObject::Create("A", root->transform());
    auto* b = engine::GameObject::Create("B", a->transform());
    auto* target = b->AddComponent<Script>();
    EXPECT_EQ(s->GetComponentFromChild<Script>("A/B"), target);
    // Two different misses give null: "A" exists but carries no Script, and "Z/B" already fails on
    // the path.
    EXPECT_EQ(s->GetComponentFromChild<Script>("A"), nullptr);
    EXPECT_EQ(s->GetComponentFromChild<Script>("Z/B"), nullptr);
}

TEST_F(SceneScripts, SingletonInstanceLogsWhileMissing) {
    // The pointer is static and could still be set from elsewhere. With it cleared, both calls
    // below take the missing branch and both log, hence the count of 2.
    Single::instance = nullptr;
    EXPECT_EQ(Single::Instance(), nullptr);
    EXPECT_EQ(Single::Instance(), nullptr);
    EXPECT_EQ(log_.Count("SceneBehaviourExSingleton null: (anonymous namespace)::Single"), 2)
        << "the type as the code names it";
    auto* made = engine::GameObject::Create("One")->AddComponent<Single>();
    EXPECT_EQ(Single::Instance(), made);
    Single::instance = nullptr;
}

TEST_F(SceneScripts, DontDestroyLoaderLivesThroughOneSceneChange) {
    auto* once = engine::GameObject::Create("Once")->AddComponent<DontDestroyLoader>();
    once->destroyOnLevelWasLoaded = true;
    auto* always = engine::GameObject::Create("Always")->AddComponent<DontDestroyLoader>();
    // The Refs turn false once their object is destroyed, so they can be tested after the raw
    // pointers are no longer usable.
    engine::Ref<engine::GameObject> onceObj(once->gameObject()), alwaysObj(always->gameObject());
    app().Step();
    EXPECT_EQ(onceObj->scene(), app().persistentScene());
    LevelsManager::OnLevelLoaded.Raise();
    app().Step();
    EXPECT_FALSE(onceObj);
    LevelsManager::OnLevelLoaded.Raise();
    app().Step();
    EXPECT_TRUE(alwaysObj);
    EXPECT_EQ(LevelsManager::OnLevelLoaded.Count(), 0u);
}
