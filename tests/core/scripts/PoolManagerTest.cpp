/*
 * Tests object pooling at two levels: the plain PoolManager template with journal-writing items,
 * and PoolManagerEx, which parks scene objects under its own transform. Items are parked by group
 * name and handed out again oldest first, with callbacks telling each item what happened to it.
 * For scene objects the group is the template's name, and a missing item is replaced by a fresh
 * copy. A limit on the number of groups decides whether a push is accepted, and a refused scene
 * object is destroyed at the end of the frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/scripts/PoolManagerEx.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "support/TestSupport.h"

namespace {

// ---- A plain pool of shared items

struct Journal {
    // Shared by the items of a test, so the lines show the order of callbacks across items.
    std::vector<std::string> lines;
};

// Writes one journal line for each pool callback, made of the event and the item's tag.
class Item : public IPoolObject<std::string> {
public:
    Item(std::string group, std::string tag, Journal* j) : group_(std::move(group)), tag_(std::move(tag)), j_(j) {}
    std::string PoolGroup() const override { return group_; }
    void OnPop() override { j_->lines.push_back("pop " + tag_); }
    void OnPush() override { j_->lines.push_back("push " + tag_); }
    void FailedPush() override { j_->lines.push_back("failed " + tag_); }
    void Destroy() override { j_->lines.push_back("destroy " + tag_); }

private:
    std::string group_, tag_;
    // Not owned: the fixture's journal must outlive the items.
    Journal* j_;
};
// Adds nothing but a distinct type, for the typed Pop to look for.
class SpecialItem : public Item {
    using Item::Item;
};

using PlainPool = PoolManager<std::string, Item>;

struct PlainPoolTest : ::testing::Test {
    Journal j;
    std::shared_ptr<Item> Make(const std::string& tag) { return std::make_shared<Item>("g", tag, &j); }
};

TEST_F(PlainPoolTest, PopsTheOldestPushedItemAndDropsTheGroupWithItsLastItem) {
    PlainPool pool(128);
    auto a = Make("a"), b = Make("b");
    EXPECT_TRUE(pool.Push("g", a));
    EXPECT_TRUE(pool.Push("g", b));
    EXPECT_TRUE(pool.Push("g", a));  // already parked: no second OnPush
    // Two items, one group: the count is of groups, not of items.
    EXPECT_EQ(pool.InctanceCount(), 1);
    EXPECT_EQ(pool.Objects().at("g").size(), 2u);

    // The repeated push did not move "a" to the back, so it still comes out first.
    EXPECT_EQ(pool.Pop("g"), a);
    EXPECT_EQ(pool.Pop("g"), b);
    EXPECT_FALSE(pool.Contains("g"));
    EXPECT_EQ(pool.InctanceCount(), 0);
    // An emptied group and one that never existed both give null.
    EXPECT_EQ(pool.Pop("g"), nullptr);
    EXPECT_EQ(pool.Pop("missing"), nullptr);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"push a", "push b", "pop a", "pop b"}));
}

TEST_F(PlainPoolTest, TypedPopSkipsItemsOfOtherTypesAndLeavesThemParked) {
    PlainPool pool(128);
    auto plain = Make("plain");
    auto special = std::make_shared<SpecialItem>("g", "special", &j);
    pool.Push("g", plain);
    pool.Push("g", special);
    // The special item was pushed second, so the search has to pass over the older plain one.
    EXPECT_EQ(pool.Pop<SpecialItem>("g"), special);
    EXPECT_EQ(pool.Pop<SpecialItem>("g"), nullptr);
    ASSERT_TRUE(pool.Contains("g"));
    EXPECT_EQ(pool.Objects().at("g"), std::vector<std::shared_ptr<Item>>{plain});
}

TEST_F(PlainPoolTest, ClearingOneGroupDestroysItsItemsInOrderClearingAllForgetsThem) {
    PlainPool pool(128);
    pool.Push("g", Make("a"));
    pool.Push("g", Make("b"));
    pool.Push("h", Make("c"));
    // Drops the push lines, so that only the effects of Clear are compared.
    j.lines.clear();
    pool.Clear("g");
    EXPECT_EQ(j.lines, (std::vector<std::string>{"destroy a", "destroy b"}));
    EXPECT_FALSE(pool.Contains("g"));
    pool.Clear("g");  // a missing group: nothing
    j.lines.clear();
    // Without a group name the pool lets go of its items and calls no Destroy on them.
    pool.Clear();
    EXPECT_TRUE(j.lines.empty());
    EXPECT_EQ(pool.InctanceCount(), 0);
}

TEST_F(PlainPoolTest, RemoveObjectIgnoresBadIndicesAndRemovesEmptiedGroups) {
    PlainPool pool(128);
    pool.Push("g", Make("a"));
    // With one item parked, 1 is the first index past the end.
    for (int bad : {-1, 1, 5}) pool.RemoveObject("g", bad);
    pool.RemoveObject("missing", 0);
    EXPECT_EQ(pool.Objects().at("g").size(), 1u);
    pool.RemoveObject("g", 0);
    EXPECT_FALSE(pool.Contains("g"));
}

// The limit counts groups: with n groups parked, a push succeeds only while n + 1 < MaxInstances,
// also into a group that exists already.
TEST_F(PlainPoolTest, GroupLimitRefusesPushesAndExtendMakesRoom) {
    struct Case {
        int max, groups;
        bool newGroupAccepted, existingGroupAccepted;
    };
    // With 128 and 126 the test is 127 < 128, so a push is accepted; with 127 groups it is 128 <
    // 128 and is refused. The smallest useful limit is 2, which holds a single group.
    for (const Case& c : {Case{128, 126, true, true}, Case{128, 127, false, false}, Case{2, 0, true, true},
                          Case{2, 1, false, false}}) {
        SCOPED_TRACE("max " + std::to_string(c.max) + ", groups " + std::to_string(c.groups));
        j.lines.clear();
        PlainPool pool(c.max);
        // The last of 127 fill pushes happens with 126 groups parked, so the set-up itself stays
        // within the limit.
        for (int g = 0; g < c.groups; ++g) pool.Push("g" + std::to_string(g), Make("fill"));
        EXPECT_EQ(pool.InctanceCount(), c.groups);
        EXPECT_EQ(pool.CanPush(), c.newGroupAccepted);
        j.lines.clear();
        EXPECT_EQ(pool.Push("new", Make("n")), c.newGroupAccepted);
        EXPECT_EQ(pool.Contains("new"), c.newGroupAccepted);
        // The journal was just cleared, so its first line shows which callback the item received:
        // OnPush when parked, FailedPush when refused.
        EXPECT_EQ(j.lines.front(), c.newGroupAccepted ? "push n" : "failed n");
        if (c.groups > 0 && !c.newGroupAccepted) {
            // The group g0 exists and would not raise the count, yet the push is refused as well.
            EXPECT_FALSE(pool.Push("g0", Make("e")));
            EXPECT_EQ(j.lines.back(), "failed e");
            EXPECT_EQ(pool.Objects().at("g0").size(), 1u);
            // Raising the limit by one is enough: for a limit of 2 with one group, 1 + 1 < 3 now
            // holds.
            pool.Extend(1);
            EXPECT_EQ(pool.MaxInstances(), c.max + 1);
            EXPECT_TRUE(pool.Push("new", Make("n2")));
        }
    }
}

TEST_F(PlainPoolTest, NullPushIsIgnored) {
    PlainPool pool(4);
    // Null is turned away before a group is created for it.
    EXPECT_FALSE(pool.Push("g", nullptr));
    EXPECT_FALSE(pool.Contains("g"));
}

// ---- Scene pools

class Coin : public PoolSceneBehaviourEx {
public:
    // Separate counters, so a test can tell creation from reuse.
    int pops = 0, pushes = 0, creates = 0;
    void OnCreate(PoolManagerEx* pool) override {
        // Each override calls the base first, since the base does the actual pool work and the
        // counter only observes it.
        PoolSceneBehaviourEx::OnCreate(pool);
        ++creates;
    }
    void OnPop() override {
        PoolSceneBehaviourEx::OnPop();
        ++pops;
    }
    void OnPush() override {
        PoolSceneBehaviourEx::OnPush();
        ++pushes;
    }
};
class Gem : public PoolSceneBehaviourEx {};
// Left without a QM_COMPONENT line, so the engine has no name by which to copy it.
class Unregistered : public PoolSceneBehaviourEx {};
QM_COMPONENT(Coin, "PoolTest.Coin");
QM_COMPONENT(Gem, "PoolTest.Gem");

// Builds a scene with one pool object and a Coin template, on top of the running test application.
class ScenePool : public qmtest::AppTest {
protected:
    ScenePool() {
        poolObj = engine::GameObject::Create("Pool");
        // The pool component is added before the container, which is expected to find it on the
        // same object.
        pool = static_cast<PoolManagerEx*>(poolObj->AddComponent("PoolManagerEx"));
        container = static_cast<PoolContainer*>(poolObj->AddComponent("PoolContainer"));
        coinTpl = Template<Coin>("Coin", "PoolTest.Coin");
    }
    template <typename T>
    T* Template(const std::string& name, const std::string& type) {
        // A template here is an ordinary live object in the scene, so it also shows up among the
        // scene's root objects.
        auto* go = engine::GameObject::Create(name);
        return static_cast<T*>(go->AddComponent(type));
    }
    engine::GameObject* poolObj = nullptr;
    PoolManagerEx* pool = nullptr;
    PoolContainer* container = nullptr;
    Coin* coinTpl = nullptr;
};

TEST_F(ScenePool, ContainerPublishesThePoolOnItsObject) {
    EXPECT_EQ(PoolContainer::Instance(), container);
    EXPECT_EQ(container->PoolManagerEx(), pool);
    EXPECT_EQ(pool->CachedTransform(), poolObj->transform());
    EXPECT_EQ(pool->poolManager().MaxInstances(), 128);

    auto* second = static_cast<PoolContainer*>(engine::GameObject::Create("Other")->AddComponent("PoolContainer"));
    // The newest container takes over as the instance, even though its object has no pool and it
    // publishes null.
    EXPECT_EQ(PoolContainer::Instance(), second);
    EXPECT_EQ(second->PoolManagerEx(), nullptr);
    engine::GameObject::Destroy(second->gameObject());
    // Destroy takes effect at the end of the frame, so one step is needed before the check.
    app().Step();
    // The first container still exists but does not become the instance again.
    EXPECT_EQ(PoolContainer::Instance(), nullptr);
}

TEST_F(ScenePool, CopiesCarryTheTemplateNameAndComeBackFromThePool) {
    Coin* a = pool->PopOrCreate(coinTpl, {3, 4, 0}, engine::Quaternion::Euler(0, 0, 30));
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, coinTpl);
    EXPECT_EQ(a->gameObject()->name(), "Coin");
    EXPECT_EQ(a->PoolGroup(), coinTpl->PoolGroup());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // A newly created copy is a scene root, unlike a reused one, which is still under the pool's
    // transform.
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(a->transform()->position(), (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(a->transform()->localEulerAngles().z, 30);
    EXPECT_EQ(a->Container(), pool);
    EXPECT_EQ(a->MyTransform(), a->transform());
    EXPECT_EQ(a->creates, 1);

    // Starts a move so that parking can be seen to cancel it. A surviving tween would go on moving
    // an object that is parked or already reused.
    engine::TweenEngine::move(a->gameObject(), {10, 0, 0}, 1);
    EXPECT_TRUE(engine::TweenEngine::isTweening(a->gameObject()));
    a->Push();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool->CachedTransform());
    // The world position is kept although the parent changed.
    EXPECT_EQ(a->transform()->position(), (engine::Vector3{3, 4, 0}));
    EXPECT_FALSE(engine::TweenEngine::isTweening(a->gameObject()));
    EXPECT_TRUE(pool->Contains("Coin"));

    Coin* b = pool->PopOrCreate(coinTpl, {7, 8, 0}, engine::Quaternion::Identity());
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->transform()->parent(), pool->CachedTransform());  // until the caller re-parents it
    EXPECT_EQ(b->transform()->position(), (engine::Vector3{7, 8, 0}));
    EXPECT_EQ(b->creates, 1);
    // One pop after two PopOrCreate calls: making a copy calls OnCreate, and only taking it back
    // from the pool calls OnPop.
    EXPECT_EQ(b->pops, 1);
    EXPECT_EQ(b->pushes, 1);
    EXPECT_FALSE(pool->Contains("Coin"));

    // The only parked coin is in use, so a new copy is made, placed at the origin when no position
    // is given.
    Coin* c = pool->PopOrCreate(coinTpl);
    EXPECT_NE(c, a);
    EXPECT_EQ(c->transform()->position(), (engine::Vector3{0, 0, 0}));
}

TEST_F(ScenePool, PushingAParkedObjectAgainChangesNothing) {
    Coin* a = pool->PopOrCreate(coinTpl);
    a->Push();
    a->Push();
    EXPECT_EQ(a->pushes, 1);
    EXPECT_EQ(pool->poolManager().Objects().at("Coin").size(), 1u);
}

TEST_F(ScenePool, CreatePoolParksNewCopiesAndClearPoolDestroysThemAtOnce) {
    // A count of zero must not leave an empty group behind.
    pool->CreatePool(coinTpl, 0);
    EXPECT_FALSE(pool->Contains("Coin"));
    pool->CreatePool(coinTpl, 3);
    const auto& parked = pool->poolManager().Objects().at("Coin");
    ASSERT_EQ(parked.size(), 3u);
    // Engine references turn false once their object is destroyed, so they are collected before
    // ClearPool drops the group.
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (auto& r : parked) {
        EXPECT_FALSE(r->gameObject()->activeSelf());
        EXPECT_EQ(r->transform()->parent(), poolObj->transform());
        objects.emplace_back(r->gameObject());
    }
    EXPECT_EQ(poolObj->transform()->childCount(), 3);

    Gem* gemTpl = Template<Gem>("Gem", "PoolTest.Gem");
    pool->CreatePool(gemTpl, 1);
    pool->ClearPool(coinTpl);
    for (auto& o : objects) EXPECT_FALSE(o);  // destroyed without waiting for the frame end
    EXPECT_FALSE(pool->Contains("Coin"));
    // Only the group of the given template is cleared.
    EXPECT_TRUE(pool->Contains("Gem"));
}

TEST_F(ScenePool, ClearForgetsParkedObjectsWithoutDestroyingThem) {
    Coin* a = pool->PopOrCreate(coinTpl);
    a->Push();
    // The pool loses its record of the coin, while the object stays inactive under the pool's
    // transform.
    pool->Clear();
    app().Step();
    engine::Ref<Coin> kept(a);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), poolObj->transform());
    EXPECT_EQ(pool->Pop("Coin"), nullptr);
    // A forgotten object is not found again, so a new copy is made.
    EXPECT_NE(pool->PopOrCreate(coinTpl), a);
}

TEST_F(ScenePool, TypedPopFindsOnlyTheWantedScript) {
    Coin* a = pool->PopOrCreate(coinTpl);
    a->Push();
    // The group name matches but the script type does not, and the failed search leaves the coin
    // parked.
    EXPECT_EQ(pool->Pop<Gem>("Coin"), nullptr);
    EXPECT_TRUE(pool->Contains("Coin"));
    EXPECT_EQ(pool->Pop("Coin"), a);
}

TEST_F(ScenePool, ObjectDestroyedWhileParkedIsSkipped) {
    Coin* a = pool->PopOrCreate(coinTpl);
    a->Push();
    engine::GameObject::Destroy(a->gameObject());
    // After this step the object is gone while the pool still has an entry for it, and the next
    // request must not hand that entry out.
    app().Step();
    Coin* b = pool->PopOrCreate(coinTpl);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    // A single creation and no earlier use: the coin is a new copy.
    EXPECT_EQ(b->creates, 1);
}

TEST_F(ScenePool, RefusedPushDestroysAtFrameEndAndPushAndExtendNeverRefuses) {
    // The limit comes in through the component data, the same route a pool defined in a resource
    // takes.
    auto tpl = engine::Resources::ParseTemplate(
        R"({"name": "SmallPool", "components": [{"type": "PoolManagerEx", "maxInstanceCount": 2}]})", "test");
    ASSERT_NE(tpl, nullptr);
    auto* small = engine::Resources::Instantiate(*tpl)->GetComponent<PoolManagerEx>();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->poolManager().MaxInstances(), 2);

    Coin* coin = small->PopOrCreate(coinTpl);
    coin->Push();  // 0 groups + 1 < 2
    Gem* gemTpl = Template<Gem>("Gem", "PoolTest.Gem");
    Gem* gem = small->PopOrCreate(gemTpl);
    engine::Ref<Gem> refused(gem);
    // The Coin group is already parked, so 1 + 1 < 2 fails and the gem is refused.
    EXPECT_FALSE(small->Push("Gem", gem));
    EXPECT_TRUE(refused);  // the end of the frame destroys it
    app().Step();
    EXPECT_FALSE(refused);
    EXPECT_FALSE(small->Contains("Gem"));

    Gem* gem2 = small->PopOrCreate(gemTpl);
    // Raises the limit from 2 to 3 by itself, after which 1 + 1 < 3 lets the gem in.
    EXPECT_TRUE(small->PushAndExtend("Gem", gem2));
    EXPECT_EQ(small->poolManager().MaxInstances(), 3);
    EXPECT_TRUE(small->Contains("Gem"));
}

TEST_F(ScenePool, BadInputIsLoggedAndRefused) {
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(pool->PopOrCreate<Coin>(nullptr), nullptr);
    EXPECT_TRUE(log_.Contains("PoolManagerEx::PopOrCreate: no template"));

    // A script the engine cannot copy (not registered) leaves no half-made copy behind.
    auto* tplObj = engine::GameObject::Create("Loose");
    // The typed AddComponent attaches the script without a registered name, so the template is
    // valid while copying it is not.
    auto* loose = tplObj->AddComponent<Unregistered>();
    EXPECT_EQ(pool->PopOrCreate(loose), nullptr);
    EXPECT_TRUE(log_.Contains("lacks the pooled script"));
    int copies = 0;
    // Adds one for each root whose name begins with "Loose". The template itself is the one
    // expected; a leftover copy would make it two.
    for (auto* root : app().activeScene()->GetRootGameObjects()) copies += root->name().rfind("Loose", 0) == 0;
    EXPECT_EQ(copies, 1);

    // A script made outside any pool and handed back goes as a refused push would.
    auto* stray = Template<Coin>("Stray", "PoolTest.Coin");
    engine::Ref<Coin> strayRef(stray);
    // It was never given a pool through OnCreate, so the push is logged and the object destroyed
    // at the end of the frame.
    stray->Push();
    EXPECT_TRUE(log_.Contains("has no pool"));
    app().Step();
    EXPECT_FALSE(strayRef);

    for (const char* bad : {R"(0)", R"(-3)", R"("many")", R"(2.5)"}) {
        // Cleared on each round, otherwise the message from an earlier value would satisfy the
        // check below.
        log_.Clear();
        auto t = engine::Resources::ParseTemplate(
            std::string(R"({"name": "P", "components": [{"type": "PoolManagerEx", "maxInstanceCount": )") + bad + "}]}",
            "test");
        ASSERT_NE(t, nullptr);
        // Zero, a negative number, text and a fraction are each refused, and the whole object
        // fails to be created instead of getting a pool with a default limit.
        EXPECT_EQ(engine::Resources::Instantiate(*t), nullptr) << bad;
        EXPECT_TRUE(log_.Contains("maxInstanceCount")) << bad;
    }
}

}  // namespace
