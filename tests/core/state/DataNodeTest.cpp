/*
 * Checks the DataNode tree from path building through lookup and change to snapshots, attached
 * data and timer links. Parents hold their children under a name key, and each child's parent link
 * feeds its full path, which in turn keys the container for its dynamic data. Snapshots are taken
 * at first use after a load and serve both cloning and change detection, so the point at which a
 * test first asks for one matters. Dynamic data needs a storage set on the node beforehand, and
 * linked timers are kept as such data under "TimerLink" plus the timer's name.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/state/DataNodeTestModels.h"
#include "core/state/DynamicAttachmentsStorageModel.h"
#include "core/timers/BaseGameController.h"
#include "support/TestSupport.h"

namespace {

// StaticRoot / Settings / GameSettingsModel, plus a model group with two counters.
struct Tree {
    std::shared_ptr<DataNode> root = std::make_shared<DataNode>("StaticRoot");
    std::shared_ptr<DataNode> settings = std::make_shared<DataNode>("Settings");
    std::shared_ptr<TestCounterModel> game = std::make_shared<TestCounterModel>("GameSettingsModel");
    // Gives a chain three levels deep with game as its only model. Nothing is loaded yet, so tests
    // that rely on snapshots after a load call OnDeserialized themselves.
    Tree() {
        root->AddNode(settings);
        settings->AddNode(game);
    }
};

}  // namespace

// ---- paths

TEST(DataNodePaths, FullPathLeavesOutTheRootUnlessAsked) {
    Tree t;
    EXPECT_EQ(t.game->GetFullPath(), "Settings.GameSettingsModel");
    EXPECT_EQ(t.game->GetFullPath(true), "StaticRoot.Settings.GameSettingsModel");
    // A root still answers with its own name and not with an empty path, although its descendants
    // leave that name out.
    EXPECT_EQ(t.root->GetFullPath(), "StaticRoot");
    EXPECT_EQ(t.settings->GetFullPath(), "Settings");
    EXPECT_EQ(t.game->GetRoot(), t.root);
    // A node without a parent has no root, so callers must expect null here and not the node
    // itself.
    EXPECT_EQ(t.root->GetRoot(), nullptr);
}

TEST(DataNodePaths, GetParentByStage) {
    Tree t;
    // Stages count down from the top: 1 is the root, 2 is Settings and 3 is the node itself. Zero
    // and anything beyond the node's depth give null.
    EXPECT_EQ(t.game->GetParent(1), t.root);
    EXPECT_EQ(t.game->GetParent(2), t.settings);
    EXPECT_EQ(t.game->GetParent(3), t.game);
    EXPECT_EQ(t.game->GetParent(4), nullptr);
    EXPECT_EQ(t.game->GetParent(0), nullptr);
}

TEST(DataNodePaths, NameFromPath) {
    // The name is whatever follows the last dot: the whole string when there is no dot, and empty
    // when the path ends in one.
    const std::pair<const char*, const char*> cases[] = {
        {"Items.Resources.Coins", "Coins"}, {"Coins", "Coins"}, {"", ""}, {"Items.", ""}};
    for (const auto& [path, name] : cases) EXPECT_EQ(DataNode::GetDataNodeNameFromPath(path), name) << path;
}

TEST(DataNodePaths, DefaultLocalizationId) {
    auto root = std::make_shared<DataNode>("StaticRoot");
    root->AddNode("Items.Resources", std::make_shared<DataNode>("Coins"));
    // The ID is "ID_Text_" plus the full path without the root. A name that already starts with
    // the prefix is returned as it is, so the prefix is not doubled.
    EXPECT_EQ(root->Find("Items.Resources.Coins")->GetDefaultLocalizationID(), "ID_Text_Items.Resources.Coins");
    auto prefixed = std::make_shared<DataNode>("ID_Text_Quest");
    EXPECT_EQ(prefixed->GetDefaultLocalizationID(), "ID_Text_Quest");
}

// ---- lookups and changes

TEST(DataNodeTree, FindWalksSegmentsAndEmptyPathNamesAnEmptyChild) {
    Tree t;
    EXPECT_EQ(t.root->Find("Settings.GameSettingsModel"), t.game);
    EXPECT_EQ(t.root->Find<TestCounterModel>("Settings.GameSettingsModel"), t.game);
    // The typed form gives null for a node of another class, so the result alone does not tell a
    // missing node from a wrong type.
    EXPECT_EQ(t.root->Find<TestProfileModel>("Settings.GameSettingsModel"), nullptr);
    EXPECT_EQ(t.root->Find("Missing.GameSettingsModel"), nullptr);
    EXPECT_EQ(t.root->Find("Settings.Missing"), nullptr);
    // An empty path does not mean the node itself; it is looked up as a child whose name is empty,
    // and there is none until one is added.
    EXPECT_EQ(t.root->Find(""), nullptr);
    auto unnamed = std::make_shared<DataNode>("");
    t.root->AddNode(unnamed);
    EXPECT_EQ(t.root->Find(""), unnamed);
}

TEST(DataNodeTree, AddNodeRefusesATakenName) {
    Tree t;
    auto other = std::make_shared<DataNode>("Settings");
    // Adding directly returns null when the name is taken. The refused node gets no parent, so it
    // can still be used elsewhere.
    EXPECT_EQ(t.root->AddNode(other), nullptr);
    EXPECT_EQ(t.root->GetNode("Settings"), t.settings);
    EXPECT_EQ(other->Parent(), nullptr);
}

TEST(DataNodeTree, AddNodeByPathReturnsTheExistingChildAndCreatesPlainGroups) {
    Tree t;
    auto second = std::make_shared<TestCounterModel>("GameSettingsModel");
    // Unlike the direct form, adding by path returns the child that already holds the name.
    // Callers must go on with the returned node, since the one they passed may have been left out
    // of the tree.
    EXPECT_EQ(t.root->AddNode("Settings", second), t.game);
    EXPECT_EQ(second->Parent(), nullptr);

    auto coins = std::make_shared<TestCounterModel>("Coins");
    EXPECT_EQ(t.root->AddNode("Items.Resources", coins), coins);
    auto group = t.root->Find("Items.Resources");
    ASSERT_TRUE(group);
    // Comparing typeid checks for exactly DataNode; a derived class would pass a dynamic cast but
    // fail here.
    EXPECT_EQ(typeid(*group), typeid(DataNode));
    EXPECT_EQ(coins->Parent(), group);
    EXPECT_EQ(coins->GetFullPath(), "Items.Resources.Coins");
}

TEST(DataNodeTree, SetNodeByPath) {
    Tree t;
    // Two segments, the first missing: a plain node is made and the node goes under its own name.
    auto n = std::make_shared<TestCounterModel>("Real");
    // The last segment only marks the position. The node is stored under its own name, so "Real"
    // can be found and "Other" cannot.
    EXPECT_EQ(t.root->SetNode("Group.Other", n), n);
    ASSERT_TRUE(t.root->GetNode("Group"));
    EXPECT_EQ(typeid(*t.root->GetNode("Group")), typeid(DataNode));
    EXPECT_EQ(t.root->Find("Group.Real"), n);
    EXPECT_EQ(t.root->Find("Group.Other"), nullptr);

    // One segment: set directly on the node called.
    auto top = std::make_shared<TestCounterModel>("Top");
    t.root->SetNode("Anything", top);
    EXPECT_EQ(t.root->GetNode("Top"), top);
    EXPECT_EQ(top->Parent(), t.root);  // an addition sets the parent, so the full path is right
    auto deep = std::make_shared<TestCounterModel>("Deep");
    t.root->GetNode("Group")->SetNode(deep);
    EXPECT_EQ(deep->GetFullPath(), "Group.Deep");

    // Replacing an existing child keeps the new node's parent as it was.
    auto replacement = std::make_shared<TestCounterModel>("GameSettingsModel");
    t.root->SetNode("Settings.GameSettingsModel", replacement);
    EXPECT_EQ(t.root->Find("Settings.GameSettingsModel"), replacement);
    // It had no parent before the call, so it still has none, although Settings now holds it.
    EXPECT_EQ(replacement->Parent(), nullptr);
}

TEST(DataNodeTree, RemoveNodeClearsTheParentAndIgnoresMissingPaths) {
    Tree t;
    // A missing leaf and a missing group on the way are both ignored, and the tree keeps its one
    // child.
    t.root->RemoveNode("Settings.Missing");
    t.root->RemoveNode("Nowhere.At.All");
    EXPECT_EQ(t.settings->NestedData().size(), 1u);
    t.root->RemoveNode("Settings.GameSettingsModel");
    EXPECT_EQ(t.root->Find("Settings.GameSettingsModel"), nullptr);
    EXPECT_EQ(t.game->Parent(), nullptr);
    t.root->RemoveNode(t.settings);
    EXPECT_TRUE(t.root->NestedData().empty());
}

TEST(DataNodeTree, RemoveByPathTakesTheNodeFromItsHolderNotFromWhereItWasCloned) {
    Tree source;
    // Clones are built from a snapshot, and a loaded node takes its snapshot at first use, so the
    // load comes before CloneNode.
    source.root->OnDeserialized();
    auto clone = source.game->CloneNode();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Parent(), source.settings);  // clones keep their source's parent link
    auto other = std::make_shared<DataNode>("DynamicRoot");
    other->AddNode("Settings", std::make_shared<DataNode>("GameSettingsModel"));
    other->SetNode("Settings.GameSettingsModel", clone);  // replaces: the clone's parent link stays
    EXPECT_EQ(clone->Parent(), source.settings);
    // The removal follows the path from the node it is called on. Going through the clone's parent
    // link instead would reach source.settings and take source.game, which has the same name, out
    // of the wrong tree.
    other->RemoveNode("Settings.GameSettingsModel");
    EXPECT_EQ(other->Find("Settings.GameSettingsModel"), nullptr);
    EXPECT_EQ(source.root->Find("Settings.GameSettingsModel"), source.game);
}

TEST(DataNodeTree, SyncReKeysRenamedChildren) {
    auto root = std::make_shared<DataNode>("Root");
    auto a = std::make_shared<DataNode>("a");
    auto b = std::make_shared<DataNode>("b");
    auto inner = std::make_shared<DataNode>("x");
    root->AddNode(a);
    root->AddNode(b);
    a->AddNode(inner);
    // Renaming changes only the node. The parent goes on holding it under the old key until Sync
    // runs.
    a->SetName("a2");
    inner->SetName("x2");
    // Sync(false) re-keys only the direct children of root, so "a" becomes "a2" while inner stays
    // under "x" until the deep run.
    root->Sync(false);
    EXPECT_EQ(root->GetNode("a2"), a);
    EXPECT_EQ(root->GetNode("a"), nullptr);
    EXPECT_EQ(a->GetNode("x"), inner);  // not deep
    root->Sync(true);
    EXPECT_EQ(a->GetNode("x2"), inner);

    // Swapping two names works; taking a name in use is refused and changes nothing.
    a->SetName("b");
    b->SetName("a2");
    // Here the child keyed "a2" is named "b" and the one keyed "b" is named "a2". Each new name is
    // still in use as an old key, so a clash must be judged by the final names and not by the keys
    // of the moment.
    root->Sync(false);
    EXPECT_EQ(root->GetNode("b"), a);
    EXPECT_EQ(root->GetNode("a2"), b);
    a->SetName("a2");
    // Both children are now named "a2". Sync throws and keeps the old keys, so a is still found as
    // "b" despite its new name.
    EXPECT_THROW(root->Sync(false), DataNodeError);
    EXPECT_EQ(root->GetNode("b"), a);
    EXPECT_EQ(root->GetNode("a2"), b);
}

// The threads all add the same 200 names, and i % 7 sends a given name to the same group in each
// of them. They race to create groups and leaves alike.
TEST(DataNodeTree, ConcurrentAddsByPathNeverDuplicate) {
    auto root = std::make_shared<DataNode>("Root");
    constexpr int kThreads = 4, kNodes = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kNodes; ++i)
                root->AddNode("G" + std::to_string(i % 7) + ".H", std::make_shared<DataNode>("n" + std::to_string(i)));
        });
    // All threads are joined before the tree is read, so the counting itself has no concurrent
    // writer.
    for (auto& th : threads) th.join();
    std::size_t total = 0;
    for (int g = 0; g < 7; ++g) total += root->Find("G" + std::to_string(g) + ".H")->NestedData().size();
    // There were 800 attempts, but each name may exist only once, so 200 nodes remain, spread over
    // 7 groups.
    EXPECT_EQ(total, static_cast<std::size_t>(kNodes));
    EXPECT_EQ(root->NestedData().size(), 7u);
}

// ---- snapshots, clones, change detection

TEST(DataNodeSnapshots, PlainNodesTakeNoSnapshotAndCannotBeCloned) {
    auto root = ReadNodeJson(R"({"name":"R","nestedData":{"g":{"name":"g","nestedData":{}}}})");
    root->OnDeserialized();
    EXPECT_FALSE(root->OrgImage());
    EXPECT_FALSE(root->GetNode("g")->OrgImage());
    // Without a snapshot there is nothing to build a clone from, so a plain node gives null even
    // after a load.
    EXPECT_EQ(root->GetNode("g")->CloneNode(), nullptr);
}

TEST(DataNodeSnapshots, DeserializedRunsOncePerNodeBreadthFirstAfterItsParent) {
    std::vector<std::string> order;
    // The log is a static pointer to a local vector, so it must be reset before the test ends or
    // it would point at a destroyed object.
    TestOrderModel::log = &order;
    auto root = ReadNodeJson(R"({"name":"R","nestedData":{
        "a":{"$type":"TestOrderModel, QuillmereTests","name":"a","nestedData":{
            "a1":{"$type":"TestOrderModel, QuillmereTests","name":"a1"}}},
        "b":{"$type":"TestOrderModel, QuillmereTests","name":"b"}}})");
    root->OnDeserialized();
    // The second call must add nothing to the log: nodes that have been through it are not run
    // again.
    root->OnDeserialized();
    TestOrderModel::log = nullptr;
    // Both children of R come before a1, which lies one level deeper; a depth-first walk would
    // give a, a1, b. R itself is a plain node and does not log.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a1"}));
    auto a1 = root->Find<TestOrderModel>("a.a1");
    EXPECT_TRUE(a1->parentSetFirst);
    // The JSON holds no parent information, so this path shows that the load has set the parent
    // links.
    EXPECT_EQ(a1->GetFullPath(), "a.a1");
    EXPECT_TRUE(a1->IsDeserialized());
    EXPECT_TRUE(root->Find("a")->OrgImage());
}

TEST(DataNodeSnapshots, CloneFromTheSnapshot) {
    Tree t;
    t.game->count = 7;
    t.game->AddNode(std::make_shared<TestCounterModel>("child"));
    t.root->OnDeserialized();
    // This call is what fixes the snapshot at 7. If it came after the next line, the lazily taken
    // snapshot would already hold 8.
    ASSERT_TRUE(t.game->OrgImage());  // taken at its first use
    t.game->count = 8;                // after the snapshot: clones come from the snapshot

    auto clone = std::dynamic_pointer_cast<TestCounterModel>(t.game->CloneNode());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, t.game);
    EXPECT_EQ(clone->count, 7);
    EXPECT_TRUE(clone->WasCloned());
    EXPECT_EQ(clone->Parent(), t.settings);
    // The source's snapshot does not travel with the clone, which starts without one.
    EXPECT_FALSE(clone->OrgImage());
    ASSERT_TRUE(clone->GetNode("child"));
    // Only the top node of a clone gets a parent link. Nodes below it have none, so a full path
    // asked of them would lack the part above.
    EXPECT_EQ(clone->GetNode("child")->Parent(), nullptr);

    // Clone takes a fresh snapshot and keeps the old one.
    const auto before = *t.game->OrgImage();
    auto fresh = std::dynamic_pointer_cast<TestCounterModel>(t.game->Clone());
    ASSERT_TRUE(fresh);
    // CloneNode would still give 7 from the stored snapshot; Clone serializes the current state
    // and so sees 8.
    EXPECT_EQ(fresh->count, 8);
    EXPECT_EQ(*t.game->OrgImage(), before);

    auto renamed = t.game->CloneNode("Renamed");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->Name(), "Renamed");
}

TEST(DataNodeSnapshots, NodesOfOtherKindsNeverClone) {
    auto profile = std::make_shared<TestProfileModel>("P");
    auto fixed = std::make_shared<TestStaticModel>("S");
    // Neither kind takes a snapshot after a load, so all three ways of cloning return null and
    // callers have to check for it.
    for (const std::shared_ptr<DataNode>& n : {std::shared_ptr<DataNode>(profile), std::shared_ptr<DataNode>(fixed)}) {
        n->OnDeserialized();
        EXPECT_FALSE(n->OrgImage());
        EXPECT_EQ(n->Clone(), nullptr);
        EXPECT_EQ(n->CloneNode(), nullptr);
        EXPECT_EQ(n->CloneNode("x"), nullptr);
    }
}

TEST(DataNodeSnapshots, CompareByKind) {
    auto profile = std::make_shared<TestProfileModel>("P");
    auto fixed = std::make_shared<TestStaticModel>("S");
    // The second round shows that asking does not alter the answer: the profile stays changed and
    // the static model unchanged, whatever their data.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(profile->Compare());
        EXPECT_TRUE(fixed->Compare());
    }
    auto counter = std::make_shared<TestCounterModel>("C");
    EXPECT_FALSE(counter->Compare()) << "no snapshot counts as changed";
    counter->CreateOrgImage();
    EXPECT_TRUE(counter->Compare());
}

TEST(DataNodeSnapshots, TheChangeLatchStaysSetWhenTheDataIsChangedBack) {
    auto counter = std::make_shared<TestCounterModel>("C");
    counter->CreateOrgImage();
    EXPECT_TRUE(counter->Compare());
    counter->count = 1;
    EXPECT_FALSE(counter->Compare());
    EXPECT_TRUE(counter->WasChanged());
    counter->count = 0;
    // The data equals the snapshot again, but the latch set by the earlier Compare decides the
    // result.
    EXPECT_FALSE(counter->Compare());
    // The latch is copied into clones.
    auto clone = std::dynamic_pointer_cast<TestCounterModel>(counter->CloneNode());
    ASSERT_TRUE(clone);
    // The clone's data comes from the snapshot, taken while count was still 0, yet the flag is
    // set. It is therefore carried over apart from the snapshot's data.
    EXPECT_TRUE(clone->WasChanged());
}

TEST(DataNodeSnapshots, AFailingSerializationCountsAsUnchangedAndIsLogged) {
    // Created before anything can fail, so that the error message is caught.
    qmtest::LogCapture log;
    Tree t;
    t.game->CreateOrgImage();
    // All 64 bits set is 2^64 - 1, beyond the signed 64-bit range. This value is what makes
    // Serialize fail.
    t.game->big = ~std::uint64_t{0};
    EXPECT_FALSE(t.game->Serialize());
    EXPECT_TRUE(log.Contains("Failed to serialize node: Settings.GameSettingsModel, "));
    // The node did change, but with no current image to compare, Compare answers unchanged and
    // leaves the latch clear. A save that relies on it would skip this node.
    EXPECT_TRUE(t.game->Compare());
    EXPECT_FALSE(t.game->WasChanged());
}

TEST(DataNodeSnapshots, ImageSizesAddUpOverTheSubtree) {
    Tree t;
    t.game->AddNode(std::make_shared<TestCounterModel>("child"));
    t.root->OnDeserialized();
    EXPECT_EQ(t.root->GetImageSize(), 0u) << "a load leaves every snapshot to its first use";
    // Cloning the child takes the child's snapshot alone, so the sum for the whole tree equals
    // that single image.
    ASSERT_TRUE(t.game->GetNode("child")->CloneNode());
    EXPECT_EQ(t.root->GetImageSize(), t.game->GetNode("child")->GetSingleImageSize());
    ASSERT_TRUE(t.game->CloneNode());
    const auto own = t.game->GetSingleImageSize();
    const auto child = t.game->GetNode("child")->GetSingleImageSize();
    // A node's snapshot includes its nested children, so the image of game is larger than that of
    // its child.
    EXPECT_GT(own, child);
    EXPECT_GT(child, 0u);
    // The total adds up images and not distinct data: the child counts once in its own image and
    // again inside that of game.
    EXPECT_EQ(t.root->GetImageSize(), own + child);
    EXPECT_EQ(t.root->GetSingleImageSize(), 0u);
}

// ---- attached dynamic data

namespace {
// The storage is created but not set on the node. Each test does that itself, since the first one
// needs a node without a storage.
struct Attached : ::testing::Test {
    std::shared_ptr<DynamicAttachmentsStorageModel> storage = std::make_shared<DynamicAttachmentsStorageModel>();
    Tree t;
};
}  // namespace

TEST_F(Attached, NothingIsStoredWithoutAStorage) {
    t.game->AddDynamicModel("A", engine::serial::Any::Box(1));
    EXPECT_FALSE(t.game->AttachedDynamicData());
    int calls = 0;
    auto got = t.game->GetSafeDynamicModelData<int>("A", [&] {
        ++calls;
        return std::make_shared<int>(5);
    });
    EXPECT_EQ(got, nullptr);
    // With nowhere to keep the result, the allocator is not run at all, so its side effects do not
    // happen either.
    EXPECT_EQ(calls, 0);
}

TEST_F(Attached, DataGoesIntoTheContainerOfTheFullPathAndIsNotReplaced) {
    t.game->SetDynamicAttachmentsStorage(storage);
    t.game->AddDynamicModel("A", engine::serial::Any::Box(1));
    // The first datum wins: 1 stays and 2 is dropped. To replace it, remove it first or call Set
    // on the container.
    t.game->AddDynamicModel("A", engine::serial::Any::Box(2));
    auto container = storage->GetAttachmentForModel("Settings.GameSettingsModel");
    ASSERT_TRUE(container);
    // The node and the storage share one container, found under the node's full path.
    EXPECT_EQ(container, t.game->AttachedDynamicData());
    EXPECT_EQ(*t.game->GetDynamicModelData<int>("A"), 1);
    EXPECT_EQ(t.game->GetDynamicModelData<std::string>("A"), nullptr);
    EXPECT_EQ(t.game->GetDynamicModelData<int>("B"), nullptr);
    t.game->RemoveDynamicModelData("A");
    t.game->RemoveDynamicModelData("A");
    EXPECT_EQ(t.game->GetDynamicModelData<int>("A"), nullptr);
}

TEST_F(Attached, SafeGetterMakesReplacesOrGivesNull) {
    t.game->SetDynamicAttachmentsStorage(storage);
    EXPECT_EQ(t.game->GetSafeDynamicModelData<int>("N"), nullptr);
    EXPECT_FALSE(t.game->AttachedDynamicData()) << "nothing is stored without an allocator";

    int calls = 0;
    auto make = [&] {
        ++calls;
        // The value tells which call made it: 41 for the first and 42 for the second. Getting 41
        // twice thus means the second lookup came from the container.
        return std::make_shared<int>(40 + calls);
    };
    EXPECT_EQ(*t.game->GetSafeDynamicModelData<int>("N", make), 41);
    EXPECT_EQ(*t.game->GetSafeDynamicModelData<int>("N", make), 41);
    EXPECT_EQ(calls, 1);

    // A datum of another type is replaced by one fresh datum.
    t.game->AttachedDynamicData()->Set("W", engine::serial::Any::Box(std::string("text")));
    EXPECT_EQ(*t.game->GetSafeDynamicModelData<int>("W", make), 42);
    EXPECT_EQ(calls, 2);
    // N and W are the two entries; the replaced string left no extra one.
    EXPECT_EQ(t.game->AttachedDynamicData()->Data().size(), 2u);
    // Without an allocator it is dropped.
    t.game->AttachedDynamicData()->Set("W", engine::serial::Any::Box(std::string("text")));
    EXPECT_EQ(t.game->GetSafeDynamicModelData<int>("W"), nullptr);
    EXPECT_FALSE(t.game->AttachedDynamicData()->ContainsDataType("W"));
}

// ---- linked timers

namespace {
class LinkedTimers : public qmtest::AppTest {
protected:
    LinkedTimers() {
        // The controller has to exist before a test starts timers, so it is created with the
        // fixture.
        BaseGameController::Create();
        t.game->SetDynamicAttachmentsStorage(storage);
    }
    // A destructor body runs before the members are destroyed, so the controller is disposed of
    // while the tree and the storage still exist.
    ~LinkedTimers() override { BaseGameController::Dispose(); }
    std::shared_ptr<DynamicAttachmentsStorageModel> storage = std::make_shared<DynamicAttachmentsStorageModel>();
    Tree t;
};
}  // namespace

TEST_F(LinkedTimers, AStaleLinkReportsFinishedOnceAndIsDropped) {
    // Plants a link with no such timer running, the state left when a timer ended while nobody was
    // looking.
    t.game->AddDynamicModel("TimerLinkGone", engine::serial::Any(std::make_shared<TimerLinkData>("Gone")));
    bool finished = false;
    EXPECT_EQ(t.game->GetLinkedTimer("Gone", finished), nullptr);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(t.game->AttachedDynamicData()->ContainsDataType("TimerLinkGone"));
    EXPECT_EQ(t.game->GetLinkedTimer("Gone", finished), nullptr);
    // The flag was true before this call, so the getter writes it each time. With the link
    // dropped, the end is not reported again.
    EXPECT_FALSE(finished);

    // A datum of another type under the key is dropped without a report.
    t.game->AddDynamicModel("TimerLinkOdd", engine::serial::Any::Box(3));
    EXPECT_EQ(t.game->GetLinkedTimer("Odd", finished), nullptr);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(t.game->AttachedDynamicData()->ContainsDataType("TimerLinkOdd"));
}

TEST_F(LinkedTimers, ALinkedTimerIsFoundAndStoppingItRemovesTheLink) {
    auto timer = std::make_shared<Timer>("Craft", static_cast<std::int64_t>(60000));
    auto tld = timer->Start();
    ASSERT_TRUE(tld);
    // Linking works in both directions: the node stores the link datum and the timer counts the
    // node among its models. The count of 1 shows that a repeat does not register it again.
    t.game->AddLinkedTimer(tld);
    t.game->AddLinkedTimer(tld);  // already linked: nothing more
    EXPECT_EQ(timer->LinkedModelCount(), 1u);
    EXPECT_EQ(t.game->GetLinkedTimer("Craft"), timer);
    timer->Stop(false);
    // Stopping reaches the node through that registration and removes the datum, so nothing stale
    // is left to be reported as finished.
    EXPECT_FALSE(t.game->AttachedDynamicData()->ContainsDataType("TimerLinkCraft"));
    bool finished = true;
    EXPECT_EQ(t.game->GetLinkedTimer("Craft", finished), nullptr);
    EXPECT_FALSE(finished);

    // A null link and an unknown timer name are both accepted and do nothing.
    t.game->AddLinkedTimer(nullptr);
    t.game->RemoveLinkedTimer("Nothing");
}

TEST_F(LinkedTimers, ALinkReadFromASaveGoesWithItsTimersEnd) {
    // The timer runs again from the saved list; the node's link was read with the node, unknown to the timer.
    auto timer = std::make_shared<Timer>("Summon", static_cast<std::int64_t>(60000));
    // The link data that Start returns is only checked and not given to the node, so the timer
    // knows of no linked model.
    ASSERT_TRUE(timer->Start());
    t.game->AddDynamicModel("TimerLinkSummon", engine::serial::Any(std::make_shared<TimerLinkData>("Summon")));
    EXPECT_EQ(timer->LinkedModelCount(), 0u);
    // Finding the timer through a link it does not know also registers the node with it, raising
    // the count from 0 to 1. The second lookup leaves it at 1.
    EXPECT_EQ(t.game->GetLinkedTimer("Summon"), timer);
    EXPECT_EQ(t.game->GetLinkedTimer("Summon"), timer);
    EXPECT_EQ(timer->LinkedModelCount(), 1u);
    timer->Stop(true);
    // Gone with the timer: a later look finds no timer that ended unseen.
    bool finished = true;
    EXPECT_EQ(t.game->GetLinkedTimer("Summon", finished), nullptr);
    // Without the registration made by the lookup, the link would have outlived the timer, and
    // this call would report finished as it does for a stale link.
    EXPECT_FALSE(finished);
}
