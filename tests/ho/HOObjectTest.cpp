/*
 * These tests build small scenes from templates and check how an object is linked to its visual
 * variants, how it answers taps, and how one group is chosen for a play. Tests set the object's
 * VisualObject by hand, then connect the input and raise clicks straight on the sink, so no camera
 * or touch is involved. The group tests use their own scene, in which the objects belong to groups
 * and reach the activator's live list only through InitHOGroup.
 */
#include <gtest/gtest.h>

#include <set>

#include "HOSceneSupport.h"
#include "ho/HOGroup.h"
#include "scene/ColliderWorker.h"
#include "scene/InputSink.h"

using namespace qmtest;

namespace {

class HOObjectTest : public AppTest {};

TEST_F(HOObjectTest, SceneFileCarriesTheComponentsAndTheirLinks) {
    auto* hoa = MakeScene("Locations.Test", {{"Cup", {"Cup2", "Cup1"}}, {"Vase"}});
    ASSERT_NE(hoa, nullptr);
    EXPECT_EQ(hoa->LocationName, "Locations.Test");
    ASSERT_EQ(hoa->HOObjectsLive().size(), 2u);
    EXPECT_NE(hoa->BackgroundInputSink(), nullptr);
    // Three visuals for two objects: Cup brings two variants, and Vase, given none, gets one named
    // like itself.
    EXPECT_EQ(hoa->HOVisualObjectsLive().size(), 3u);

    auto* cup = hoa->HOObjectsLive()[0];
    cup->Init();
    ASSERT_EQ(cup->VisualObjects.size(), 2u);
    EXPECT_EQ(cup->VisualObjects[0]->name(), "Cup1");  // ordered by name, not by scene order
    EXPECT_EQ(cup->VisualObjects[0]->MyHOObject(), cup);
    EXPECT_FALSE(cup->IsEmpty());
}

TEST_F(HOObjectTest, TapRunsTheStartOnceAndTurnsTheColliderOff) {
    auto* hoa = MakeScene("L", {{"Cup"}});
    ASSERT_NE(hoa, nullptr);
    auto* obj = hoa->HOObjectsLive()[0];
    auto* visual = hoa->HOVisualObjectsLive()[0];
    // Connecting and disconnecting act on the collider of the variant held here, so it is set
    // first.
    obj->VisualObject = visual;
    obj->DisconnectInputSink();
    EXPECT_FALSE(ColliderWorker::GetCollider(visual->gameObject())->enabled());
    obj->ConnectInputSink();
    EXPECT_TRUE(ColliderWorker::GetCollider(visual->gameObject())->enabled());

    int starts = 0;
    // Starts as true, so the later check for false can pass only if the listener really ran and
    // read the flag.
    bool flagDuringStart = true;
    obj->ObjectStartAction.Add([&](HOObject*) {
        ++starts;
        flagDuringStart = visual->ObjectInPickUpProcess();
    });
    auto* sink = visual->gameObject()->GetComponent<InputSink>();
    sink->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(flagDuringStart);  // listeners run before the pick-up flag is set
    EXPECT_TRUE(visual->ObjectInPickUpProcess());
    EXPECT_FALSE(ColliderWorker::GetCollider(visual->gameObject())->enabled());
    // A click raised on the sink bypasses the disabled collider, so the object itself has to
    // refuse the second start.
    sink->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(starts, 1);

    // Dispose clears the flag even though this pick-up was never carried to its end.
    obj->Dispose();
    EXPECT_FALSE(visual->ObjectInPickUpProcess());
}

TEST_F(HOObjectTest, ForcedStartSkipsThePickUpFlag) {
    auto* hoa = MakeScene("L", {{"Cup"}});
    ASSERT_NE(hoa, nullptr);
    auto* obj = hoa->HOObjectsLive()[0];
    auto* visual = hoa->HOVisualObjectsLive()[0];
    obj->VisualObject = visual;
    obj->ConnectInputSink();
    int starts = 0;
    obj->ObjectStartAction.Add([&](HOObject*) { ++starts; });
    obj->ForcedStart();
    EXPECT_EQ(starts, 1);
    // A forced start notifies listeners and turns the collider off as a tap does; the flag is the
    // difference.
    EXPECT_FALSE(visual->ObjectInPickUpProcess());
    EXPECT_FALSE(ColliderWorker::GetCollider(visual->gameObject())->enabled());
}

TEST_F(HOObjectTest, LocalizationKeyNamesLocationGroupAndObject) {
    auto* hoa = MakeScene("L", {{"O"}});
    ASSERT_NE(hoa, nullptr);
    // The hook is static and would carry over into later tests, so it is reset at the end.
    HOObject::mountedLocationName = [] { return std::string("L"); };
    auto* obj = hoa->HOObjectsLive()[0];
    EXPECT_EQ(obj->LocalizationKey(), "ID_Text_HO_Item_L_O");
    auto* groupObject = engine::GameObject::Create("G");
    // With a group set, its name goes between location and object: L_O becomes L_G_O.
    obj->Group = groupObject->AddComponent<HOGroup>();
    EXPECT_EQ(obj->LocalizationKey(), "ID_Text_HO_Item_L_G_O");
    HOObject::mountedLocationName = nullptr;
}

}  // namespace

namespace {

// Three groups of one object each; the activator's own list names none of them.
constexpr const char* kGroupsScene = R"({"name":"Scene","components":[{"type":"HOGameActivator","LocationName":"L",
  "HOGroups":["G0","G1","G2"]}],"children":[
  {"name":"G0","components":[{"type":"HOGroup","HOObjects":["A"]}],"children":[
    {"name":"A","components":[{"type":"HOObject"}],"children":[{"name":"A","components":[{"type":"HOVisualObject"}]}]}]},
  {"name":"G1","components":[{"type":"HOGroup","HOObjects":["B"]}],"children":[
    {"name":"B","components":[{"type":"HOObject"}],"children":[{"name":"B","components":[{"type":"HOVisualObject"}]}]}]},
  {"name":"G2","components":[{"type":"HOGroup","HOObjects":["C"]}],"children":[
    {"name":"C","components":[{"type":"HOObject"}],"children":[{"name":"C","components":[{"type":"HOVisualObject"}]}]}]}]})";

TEST_F(HOObjectTest, GroupChoiceActivatesOneGroupAndTakesItsObjects) {
    QuietLog quiet;
    // Collects the group indices over all rounds. With even draws, the chance that a given group
    // is missed 40 times is (2/3)^40, below one in ten million.
    std::set<int> drawn;
    for (int round = 0; round < 40; ++round) {
        auto tpl = engine::Resources::ParseTemplate(kGroupsScene, "groups");
        ASSERT_TRUE(tpl);
        auto* hoa = engine::Resources::Instantiate(*tpl)->GetComponent<HOGameActivator>();
        for (auto* g : hoa->Groups()) EXPECT_FALSE(g->gameObject()->activeSelf());
        // Before the choice the groups are inactive and the activator lists no objects, so the
        // single object found afterwards must come from the chosen group.
        EXPECT_TRUE(hoa->HOObjectsLive().empty());
        // With -2 the activator draws the group itself; an index from 0 up names one.
        hoa->InitHOGroup(-2);
        drawn.insert(hoa->activeGroupIndex);
        auto* group = hoa->Groups()[static_cast<std::size_t>(hoa->activeGroupIndex)];
        EXPECT_TRUE(group->IsActive() && group->gameObject()->activeSelf());
        EXPECT_EQ(HOGroup::CurrentActive(), group);
        ASSERT_EQ(hoa->HOObjectsLive().size(), 1u);
        EXPECT_EQ(hoa->HOObjectsLive()[0]->Group.Get(), group);
        // No frame runs inside this loop, so the scene is destroyed at once and not left beside
        // the one of the next round.
        engine::GameObject::DestroyImmediate(hoa->gameObject());
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));

    // An index past the groups is a content fault: logged, group 0 played.
    auto tpl = engine::Resources::ParseTemplate(kGroupsScene, "groups");
    auto* hoa = engine::Resources::Instantiate(*tpl)->GetComponent<HOGameActivator>();
    hoa->InitHOGroup(5);
    EXPECT_EQ(hoa->activeGroupIndex, 0);
    EXPECT_TRUE(log_.Contains("group index 5 outside its 3 groups"));
}

}  // namespace
