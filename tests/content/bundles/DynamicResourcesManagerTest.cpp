// The atlas manager: delayed unloads, the background queue, platform variants, clean-ups and memory totals.
#include <gtest/gtest.h>

#include "content/bundles/DynamicResourcesManager.h"
#include "core/startup/InstancesManager.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/widgets/UISprite.h"
#include "support/AtlasTestResources.h"

using engine::AtlasSpriteCollectionData;
using engine::AtlasSystem;
using Coll = DynamicResourcesManager::Collection;

namespace {

class Host : public engine::Behaviour {};

// Keeps the answers in order, null ones included, so a test can tell an answer of null from no
// answer.
struct Recorder : DynamicResourcesManager::IAtlasLoadedCallback {
    std::vector<Coll> answers;
    void OnAtlasLoaded(const Coll& c) override { answers.push_back(c); }
};

class DynamicResourcesManagerTest : public qmtest::AtlasResourcesTest {
protected:
    DynamicResourcesManagerTest() {
        DynamicResourcesManager::ResetForTests();
        host_ = engine::GameObject::Create("AtlasHost")->AddComponent<Host>();
        savedRunner_ = AtlasSystem::Runner();
        // The runner is static state and this lambda captures the fixture, so the destructor has
        // to put the saved runner back before the fixture goes.
        AtlasSystem::Runner() = [this](engine::Routine r) {
            return static_cast<bool>(host_->StartRoutine(std::move(r)));
        };
        AtlasSystem::SetCurrentPlatform("2x");
        // Also static, and switched off again in the destructor so that it does not reach other
        // tests.
        AtlasSystem::DecodeOnCaller = true;
        WriteTable(
            {{"A", "gA"}, {"B", "gB"}, {"C", "gC"}, {"Fixed", "gF"}, {"Stub", "gS"}, {"V1", "gV1"}, {"V2", "gV2"}});
        for (const char* n : {"A", "B", "C"})
            WriteWrapper(std::string("g") + n, Collection(n, std::string("g") + n, true));
        // Not dynamic, and 32 pixels a side: 32 * 32 * 4 = 4096 bytes, the 4 KB that the log test
        // expects.
        WriteWrapper("gF", Collection("Fixed", "gF", false, 32));
        // The stub has no pages of its own. Its two platform lists are paired by position, so the
        // current platform 2x leads to gV2, the 64-pixel variant.
        WriteWrapper("gS", {{"type", "AtlasSpriteCollectionData"},
                            {"spriteCollectionGUID", "gS"},
                            {"spriteCollectionName", "Stub"},
                            {"assetName", "Stub"},
                            {"dynamicCollection", true},
                            {"hasPlatformData", true},
                            {"spriteCollectionPlatforms", {"1x", "2x"}},
                            {"spriteCollectionPlatformGUIDs", {"gV1", "gV2"}}});
        WriteWrapper("gV1", Collection("Stub@1x", "gV1", true, 32));
        WriteWrapper("gV2", Collection("Stub@2x", "gV2", true, 64));
        // The unload steps and frame counts expected below are worked out from this value; change
        // them together.
        drm().ReleaseFrameCount = 45;
    }
    ~DynamicResourcesManagerTest() override {
        DynamicResourcesManager::ResetForTests();
        AtlasSystem::Runner() = savedRunner_;
        AtlasSystem::DecodeOnCaller = false;
    }
    static DynamicResourcesManager& drm() { return DynamicResourcesManager::Instance(); }
    // One frame of the game: the core object's per-frame event, then the engine's routines.
    void Frame() {
        InstancesManager::OnUpdate.Raise();
        app().Step(1.f / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static bool Loaded(const Coll& c) { return c && c->HasLoadedTextures(); }
    // The total the manager keeps equals the estimate over the collections it holds.
    void ExpectExactTotal() {
        // A waiting collection still holds its textures, so it counts until it is unloaded. Each
        // collection must be in just one of the two lists, or it would be added twice here. The
        // names are gathered for the failure message.
        std::int32_t sum = 0;
        std::string held;
        for (auto& c : drm().LoadedSpriteCollections()) {
            sum += c->GetTexturesMemory(true);
            held += c->spriteCollectionName + " ";
        }
        for (auto& i : drm().ShouldBeReleased()) {
            sum += i.Data->GetTexturesMemory(true);
            held += i.Data->spriteCollectionName + "(waiting) ";
        }
        EXPECT_EQ(drm().LoadedTexturesSize(), sum) << held;
    }

    Host* host_ = nullptr;
    AtlasSystem::RoutineRunner savedRunner_;
};

TEST_F(DynamicResourcesManagerTest, ReleasesAreSpreadOverFrames) {
    std::vector<Coll> held;
    for (const char* n : {"A", "B", "C"}) {
        held.push_back(drm().LoadCollectionByName(n));
        EXPECT_EQ(drm().AddRef(held.back()), 1);
    }
    // Each atlas has one page of 64 x 64 pixels at 4 bytes, 16384 bytes, so three make 49152.
    EXPECT_EQ(drm().LoadedTexturesSize(), 3 * 64 * 64 * 4);
    for (auto& c : held) drm().Release(c);
    EXPECT_EQ(drm().ShouldBeReleased().size(), 3u);
    ExpectExactTotal();

    // Each atlas's unload step, counted from the release.
    std::vector<int> unloadedAt;
    // At most one step is recorded for each update, so two unloads in the same update would leave
    // the list short and fail the test. The limit of 100 ends the loop if nothing is unloaded.
    for (int step = 1; step <= 100 && unloadedAt.size() < 3; ++step) {
        const auto before = drm().ShouldBeReleased().size();
        // Called directly, without stepping the engine, so that the steps count manager updates
        // and nothing else.
        drm().OnUpdate();
        if (drm().ShouldBeReleased().size() < before) unloadedAt.push_back(step);
    }
    // The first unload comes one step after the 45 of ReleaseFrameCount, and the others follow 23
    // steps apart: 46, 46 + 23 = 69, 69 + 23 = 92.
    EXPECT_EQ(unloadedAt, (std::vector<int>{46, 69, 92}));
    EXPECT_EQ(drm().LoadedTexturesSize(), 0);
    EXPECT_TRUE(drm().LoadedSpriteCollections().empty());
}

TEST_F(DynamicResourcesManagerTest, ReleaseFrameCountZeroUnloadsAtOnce) {
    drm().ReleaseFrameCount = 0;
    auto a = drm().LoadCollectionByName("A");
    drm().AddRef(a);
    // With two references the first release only lowers the count to 1 and the collection stays.
    // The second reaches zero and, with no delay set, never enters the waiting list.
    drm().AddRef(a);
    drm().Release(a);
    EXPECT_EQ(drm().LoadedSpriteCollections().size(), 1u);
    drm().Release(a);
    EXPECT_TRUE(drm().ShouldBeReleased().empty());
    EXPECT_TRUE(drm().LoadedSpriteCollections().empty());
    // The local pointer still owns the collection, so the empty list shows a real unload and not
    // just a dropped object.
    EXPECT_TRUE(a->materialInsts.empty());
    EXPECT_EQ(drm().LoadedTexturesSize(), 0);
}

TEST_F(DynamicResourcesManagerTest, ReferencedAgainWhileWaitingIsNotReloaded) {
    auto a = drm().LoadCollectionByName("A");
    drm().AddRef(a);
    drm().Release(a);
    // Ten frames are well short of the 45-frame delay, so the collection is still waiting.
    Frames(10);
    EXPECT_TRUE(drm().IsCollectionWaitingForRelease(a));
    // The count had fallen to 0, so this reference gives 1 and takes the collection off the
    // waiting list with its textures in place.
    EXPECT_EQ(drm().AddRef(a), 1);
    EXPECT_FALSE(drm().IsCollectionWaitingForRelease(a));
    EXPECT_EQ(drm().LoadCollectionByName("A"), a);
    // Runs past the point where the old release would have come due; an entry left behind would
    // unload the atlas here.
    Frames(60);
    EXPECT_TRUE(Loaded(a));
    ExpectExactTotal();
}

TEST_F(DynamicResourcesManagerTest, NotDynamicOrNotRegisteredReleaseChangesNothing) {
    auto f = drm().LoadCollectionByName("Fixed");
    EXPECT_EQ(drm().AddRef(f), 1);
    // This is the last reference, but the collection is not dynamic, so it stays registered and
    // does not wait for an unload.
    drm().Release(f);
    EXPECT_EQ(drm().LoadedSpriteCollections().size(), 1u);
    // Preloading does not register the collection with the manager. The reference is therefore
    // taken on the collection itself, and the manager's Release must leave its lists and its total
    // alone.
    auto b = drm().PreLoadCollectionByName("B");
    b->AddRef();
    drm().Release(b);
    EXPECT_TRUE(drm().ShouldBeReleased().empty());
    ExpectExactTotal();
}

TEST_F(DynamicResourcesManagerTest, BackgroundLoadsStartOnePerFrameFromTheThirdFrame) {
    Recorder ra, rb, rb2;
    drm().LoadCollectionByNameAsync("A", &ra, true);
    drm().LoadCollectionByNameAsync("B", &rb, true);
    drm().LoadCollectionByNameAsync("B", &rb2, true);
    ASSERT_EQ(drm().ShouldBeLoaded().size(), 2u) << "two requests for one name share an item";
    auto inFlight = [&] {
        int n = 0;
        // An item whose load has started is marked by the lowest 32-bit value in FramesElapsed and
        // stays in the list until it is answered. Counting that mark tells loads under way from
        // those still waiting.
        for (auto& i : drm().ShouldBeLoaded()) n += i->FramesElapsed == std::numeric_limits<std::int32_t>::min();
        return n;
    };
    drm().OnUpdate();
    drm().OnUpdate();
    EXPECT_EQ(inFlight(), 0);
    drm().OnUpdate();
    EXPECT_EQ(inFlight(), 1) << "the first starts on the third frame";
    // One start per update: A began on the third, so B begins on the fourth, although both were
    // queued together.
    drm().OnUpdate();
    EXPECT_EQ(inFlight(), 2);
    // Real frames are needed from here on, because the loads themselves run as engine routines.
    for (int i = 0; i < 200 && !drm().ShouldBeLoaded().empty(); ++i) Frame();
    ASSERT_EQ(ra.answers.size(), 1u);
    ASSERT_EQ(rb.answers.size(), 1u);
    ASSERT_EQ(rb2.answers.size(), 1u);
    // Both callbacks of the shared item get the same collection, not a copy each.
    EXPECT_EQ(rb.answers[0], rb2.answers[0]);
    EXPECT_EQ(rb.answers[0]->spriteCollectionName, "B");
    EXPECT_EQ(drm().LoadedSpriteCollections().size(), 2u);
    // Loaded already: answered at once.
    Recorder again;
    drm().LoadCollectionByNameAsync("A", &again, true);
    EXPECT_EQ(again.answers, ra.answers);
}

TEST_F(DynamicResourcesManagerTest, PlatformDataCompletesAfterTheVariantsLoadByGuid) {
    Recorder r;
    drm().LoadCollectionByNameAsync("Stub", &r, true);
    bool sawGuid = false;
    for (int i = 0; i < 200 && r.answers.empty(); ++i) {
        Frame();
        // The variant's item is in the list only while it loads, so the list is looked at after
        // every frame and a single sighting is enough.
        for (auto& item : drm().ShouldBeLoaded()) sawGuid = sawGuid || item->GUID == "gV2";
    }
    EXPECT_TRUE(sawGuid);
    ASSERT_EQ(r.answers.size(), 1u);
    ASSERT_TRUE(r.answers[0]);
    EXPECT_EQ(r.answers[0]->spriteCollectionName, "Stub@2x");
    EXPECT_EQ(drm().LoadedSpriteCollections().size(), 1u) << "the stub is not registered";
    // Only the 2x variant counts, 16384 bytes; neither the stub nor the 1x variant adds anything.
    EXPECT_EQ(drm().LoadedTexturesSize(), 64 * 64 * 4);
    // A foreground request for the same stub now finds the variant loaded.
    Recorder f;
    drm().LoadCollectionByNameAsync("Stub", &f, false);
    for (int i = 0; i < 20 && f.answers.empty(); ++i) Frame();
    ASSERT_EQ(f.answers.size(), 1u);
    EXPECT_EQ(f.answers[0], r.answers[0]);
}

TEST_F(DynamicResourcesManagerTest, SynchronousLoadOfPlatformDataGivesTheRegisteredVariant) {
    // The caller asks for the stub but gets the variant for the current platform, the same object
    // that the manager registered.
    auto v = drm().LoadCollectionByName("Stub");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->spriteCollectionName, "Stub@2x");
    ASSERT_EQ(drm().LoadedSpriteCollections().size(), 1u);
    EXPECT_EQ(drm().LoadedSpriteCollections()[0], v);
}

TEST_F(DynamicResourcesManagerTest, FullCleanUpDropsQueuedRequestsUncalled) {
    Recorder r, fg;
    // Three states meet the clean-up: A still queued, B already started, and C loaded with one
    // reference.
    drm().LoadCollectionByNameAsync("A", &r, true);
    drm().LoadCollectionByNameAsync("B", &fg, false);  // in flight
    auto c = drm().LoadCollectionByName("C");
    drm().AddRef(c);
    drm().CleanUp(true);
    EXPECT_TRUE(drm().ShouldBeLoaded().empty());
    EXPECT_EQ(drm().LoadedTexturesSize(), 0);
    // The test never released C, so the clean-up itself has to bring its count down to zero.
    EXPECT_EQ(c->ReferenceCounter(), 0);
    EXPECT_TRUE(c->materialInsts.empty()) << "its last reference went: unloaded";
    // Gives the load already begun for B time to finish. Its callback must stay uncalled even
    // then, since the clean-up forgot the request.
    Frames(30);
    EXPECT_TRUE(r.answers.empty());
    EXPECT_TRUE(fg.answers.empty());
}

TEST_F(DynamicResourcesManagerTest, UnlistedNameAnswersNull) {
    Recorder bg, fg;
    drm().LoadCollectionByNameAsync("Nowhere", &bg, true);
    drm().LoadCollectionByNameAsync("Nowhere2", &fg, false);
    // A background item starts on the third frame, so five frames cover both requests.
    Frames(5);
    // Exactly one answer, and it is null: the caller is told about the failure instead of being
    // left to wait.
    EXPECT_EQ(bg.answers, std::vector<Coll>{nullptr});
    EXPECT_EQ(fg.answers, std::vector<Coll>{nullptr});
    EXPECT_TRUE(drm().ShouldBeLoaded().empty());
    EXPECT_TRUE(log_.Contains("Nowhere is not in the atlas table"));
}

TEST_F(DynamicResourcesManagerTest, MissingWrapperAnswersNullAndDestroyedCallbacksAreSkipped) {
    WriteTable({{"Lost", "gLost"}, {"A", "gA"}});
    // The reset lets the rewritten table be read, and the platform is set again after it.
    AtlasSystem::ResetForTests();
    AtlasSystem::SetCurrentPlatform("2x");
    Recorder r;
    drm().LoadCollectionByGUIDAsync("gLost", &r, false);

    // Both an engine component and a callback, so it can be destroyed while its request is still
    // queued.
    struct Row : engine::Behaviour, DynamicResourcesManager::IAtlasLoadedCallback {
        int* calls = nullptr;
        void OnAtlasLoaded(const Coll&) override { ++*calls; }
    };
    // An exception from one callback must be logged and must not keep the later ones from their
    // answer.
    struct Thrower : DynamicResourcesManager::IAtlasLoadedCallback {
        void OnAtlasLoaded(const Coll&) override { throw std::runtime_error("boom"); }
    };
    int rowCalls = 0;
    auto* row = engine::GameObject::Create("Row")->AddComponent<Row>();
    row->calls = &rowCalls;
    Thrower thrower;
    Recorder last;
    // The three callbacks share one item and are queued in this order, so the last is reached only
    // if the destroyed one is skipped and the throwing one is contained.
    drm().LoadCollectionByNameAsync("A", row, true);
    drm().LoadCollectionByNameAsync("A", &thrower, true);
    drm().LoadCollectionByNameAsync("A", &last, true);
    // The request still holds this callback, so the manager has to notice that the component is
    // gone before it calls. The test must not use the pointer after this line either.
    engine::GameObject::DestroyImmediate(row->gameObject());
    for (int i = 0; i < 50 && last.answers.empty(); ++i) Frame();
    EXPECT_EQ(r.answers, std::vector<Coll>{nullptr});
    EXPECT_EQ(rowCalls, 0);
    EXPECT_EQ(last.answers.size(), 1u);
    EXPECT_TRUE(log_.Contains("Error while calling atlas loaded callback:boom"));
}

TEST_F(DynamicResourcesManagerTest, LogHasItsSections) {
    auto a = drm().LoadCollectionByName("A");
    drm().AddRef(a);
    drm().AddRef(drm().LoadCollectionByName("B"));
    // Loading B again gives the collection that is already held, so this returns its only
    // reference and moves it to the waiting list.
    drm().Release(drm().LoadCollectionByName("B"));
    // A null callback is accepted; the request is queued by name and its GUID is still empty in
    // the log.
    drm().LoadCollectionByNameAsync("C", nullptr, true);
    // A takes 64 * 64 * 4 = 16384 bytes, 16 KB. The waiting B still counts, which gives 32 KB,
    // while the queued C adds nothing.
    EXPECT_EQ(drm().Log(),
              "Loaded:\nA, size: 16 KB, ref: 1\n\nShould be Loaded:\nC, GUID: "
              "\n\nShould be Released:\nB\n\nSize: 32 KB");
    EXPECT_EQ(drm().ScanNonDynamicResources(), "");
    // Found by the scan although it was only preloaded and never registered. A and B are dynamic,
    // so the scan was empty before.
    auto f = drm().PreLoadCollectionByName("Fixed");
    EXPECT_EQ(drm().ScanNonDynamicResources(), "Fixed, size: 4 KB\n");
}

TEST_F(DynamicResourcesManagerTest, TotalsStayExactAndPagesReturnToZero) {
    // The decoded bytes are a count for the whole process, so the test compares with the value at
    // its start and not with zero.
    const auto baseline = engine::Texture2D::DecodedBytes();
    {
        // The inner scope drops the test's own pointers before the last check, so that they cannot
        // keep pages alive.
        std::vector<Coll> held;
        for (const char* n : {"A", "B", "C", "Stub"}) held.push_back(drm().LoadCollectionByName(n));
        for (auto& c : held) drm().AddRef(c);
        drm().Release(held[1]);
        ExpectExactTotal();
        // The release of B comes due on the 46th update, so within these frames its share leaves
        // the total.
        Frames(50);
        ExpectExactTotal();
        drm().Release(held[0]);
        // B was unloaded above and is now referenced again through the old pointer; the total has
        // to stay exact in that case too.
        drm().AddRef(held[1]);
        ExpectExactTotal();
        drm().CleanUp(false);
        ExpectExactTotal();
        drm().CleanUp(true);
        EXPECT_EQ(drm().LoadedTexturesSize(), 0);
        // Asks for the sizes to be refreshed, to show that the total was not zero merely because
        // the kept number was stale.
        drm().UpdateLoadedTexturesSizes();
        EXPECT_EQ(drm().LoadedTexturesSize(), 0) << "everything unloaded and forgotten";
    }
    EXPECT_EQ(engine::Texture2D::DecodedBytes(), baseline);
}

TEST_F(DynamicResourcesManagerTest, WidgetSpriteCountsItsCollectionBackedAtlas) {
    auto atlasOf = [](const char* name) {
        auto* a = engine::GameObject::Create(std::string(name) + "Atlas")->AddComponent<engine::ui::UIAtlas>();
        // The atlas names its collection, and CollectionInst hands back the loaded one; the casts
        // below give access to its reference count.
        a->collection = name;
        return a;
    };
    auto* atlasA = atlasOf("A");
    auto* atlasB = atlasOf("B");
    auto* sprite = engine::GameObject::Create("Sprite")->AddComponent<engine::ui::UISprite>();
    auto a = std::dynamic_pointer_cast<AtlasSpriteCollectionData>(atlasA->CollectionInst());
    auto b = std::dynamic_pointer_cast<AtlasSpriteCollectionData>(atlasB->CollectionInst());
    sprite->SetAtlas(atlasA);
    EXPECT_EQ(a->ReferenceCounter(), 1);
    // Changing the atlas gives back the reference on the old collection and takes one on the new.
    // Without the first half A would never come to wait for release.
    sprite->SetAtlas(atlasB);
    EXPECT_EQ(a->ReferenceCounter(), 0);
    EXPECT_EQ(b->ReferenceCounter(), 1);
    // Setting the same atlas again must not count it a second time.
    sprite->SetAtlas(atlasB);
    EXPECT_EQ(b->ReferenceCounter(), 1);
    EXPECT_TRUE(drm().IsCollectionWaitingForRelease(a));
    EXPECT_EQ(atlasA->GetSpriteMaterial("a"), a->materialInsts[0]);
    EXPECT_EQ(atlasA->GetSpriteMaterial("zz"), nullptr) << "the atlas's own material, none here";
}

}  // namespace
