// Model links, the two storages, the generic containers and the settings node.
#include <gtest/gtest.h>

#include "core/state/DataNodeTestModels.h"
#include "core/state/CloneableDictionary.h"
#include "core/state/CloneableList.h"
#include "core/state/DynamicAttachmentsStorageModel.h"
#include "core/startup/GameSettingsModel.h"
#include "core/state/GenericData.h"
#include "core/state/GenericDataStorageModel.h"
#include "core/state/InGameDynDataWrapper.h"

namespace {

// Value type for the container tests. Two Boxes compare by v and not by address, so a clone can be
// told from its source by pointer and still count as equal.
struct Box : ICloneable {
    int v = 0;
    explicit Box(int x = 0) : v(x) {}
    // Builds a plain Box whatever the dynamic type is, so a derived type that needs something else
    // has to override it, as Odd does.
    std::shared_ptr<ICloneable> Clone() override { return std::make_shared<Box>(v); }
    bool operator==(const Box& o) const { return v == o.v; }
    // The name given here is the key under which v appears in serialized form; the tagged-form
    // test reads it back as ["v"].
    static void Describe(engine::Schema<Box>& s) { s.Field("v", &Box::v); }
};

// Clones into something that is not a Box.
struct Odd : Box {
    // The result is a valid ICloneable, yet a dynamic cast of it to Box gives null, which drives
    // the last element of the list clone test.
    std::shared_ptr<ICloneable> Clone() override { return std::make_shared<InGameDynDataWrapper<int>>(v); }
};

using IntWrapper = InGameDynDataWrapper<int>;
using CountData = GenericData<int>;

}  // namespace

// The registered string turns up inside the tags of containers: a list of Box is tagged with "Box,
// QuillmereTests" as its element type, so changing it changes the expected $type below.
QM_SERIALIZABLE(Box, "Box, QuillmereTests");
QM_SERIALIZABLE(IntWrapper, "InGameDynDataWrapper`1[[System.Int32, mscorlib]], QuillmereTests");
QM_SERIALIZABLE(CountData, "GenericData`1[[System.Int32, mscorlib]], QuillmereTests");
// The initializer runs during static initialization, before the first test, so the container types
// are known when a tag has to be resolved. The bool exists just to trigger the call.
[[maybe_unused]] static const bool kBoxList = RegisterCloneableList<std::shared_ptr<Box>>();
[[maybe_unused]] static const bool kBoxDict = RegisterCloneableDictionary<std::string, std::shared_ptr<Box>>();

// ---- links

class ModelLinkCache : public ::testing::Test {
protected:
    // The cache is static and outlives a test, so it is emptied after each one. The exact counts
    // checked below would otherwise depend on which tests ran before.
    ~ModelLinkCache() override { SimpleModelLinkCache::Dispose(); }
};

TEST_F(ModelLinkCache, TheCacheSharesOneLinkPerPathAndClass) {
    auto a = SimpleModelLinkCache::Create<TestCounterModel>("Items.A");
    EXPECT_EQ(SimpleModelLinkCache::Create<TestCounterModel>("Items.A"), a);
    // The two links have different template types, so their addresses are compared as void
    // pointers.
    EXPECT_NE(static_cast<void*>(SimpleModelLinkCache::Create<TestProfileModel>("Items.A").get()),
              static_cast<void*>(a.get()));
    EXPECT_NE(SimpleModelLinkCache::Create<TestCounterModel>("Items.B"), a);
    // Four Create calls have left three entries: Items.A for two classes and Items.B for one. The
    // repeated call for Items.A found the existing link.
    EXPECT_EQ(SimpleModelLinkCache::Count(), 3u);
    SimpleModelLinkCache::Dispose();
    // Holding a keeps the old link alive, so the new one cannot land on the same address and the
    // inequality proves that a new link was made.
    EXPECT_NE(SimpleModelLinkCache::Create<TestCounterModel>("Items.A"), a);
}

TEST_F(ModelLinkCache, OnlyTheFirstResolutionCountsAndAWrongClassGivesNull) {
    auto profile = std::make_shared<TestProfileModel>("P");
    auto counter = std::make_shared<TestCounterModel>("C");
    SimpleModelLink<TestCounterModel> link("C");
    EXPECT_EQ(link.GetLinkPath(), "C");
    // A profile is not a counter, so the link stores null, but the attempt still uses up its
    // single resolution. That is why the matching counter passed next is ignored.
    link.SetLinkedModel(profile);
    EXPECT_TRUE(link.Initialized());
    EXPECT_EQ(link.Model(), nullptr);
    link.SetLinkedModel(counter);
    EXPECT_EQ(link.Model(), nullptr);

    SimpleModelLink<TestCounterModel> resolved("C");
    resolved.SetLinkedModel(counter);
    auto clone = std::dynamic_pointer_cast<SimpleModelLink<TestCounterModel>>(resolved.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Model(), counter);
    // A clone carries the resolved model over but not the initialized flag, so it can be resolved
    // once more, here from C2's node, without touching the original link.
    EXPECT_FALSE(clone->Initialized());
    auto other = std::make_shared<TestCounterModel>("C2");
    clone->SetLinkedModel(other);
    EXPECT_EQ(clone->Model(), other);
}

TEST_F(ModelLinkCache, DisposingTheCacheLeavesLiveHoldersTheirModels) {
    auto link = SimpleModelLinkCache::Create<TestCounterModel>("C");
    auto counter = std::make_shared<TestCounterModel>("C");
    link->SetLinkedModel(counter);
    SimpleModelLinkCache::Dispose();
    // Dispose only drops the cache's own reference; the link held here stays resolved. The next
    // Create for "C" makes an unresolved link.
    EXPECT_EQ(link->Model(), counter);
    EXPECT_TRUE(link->Initialized());
    EXPECT_EQ(SimpleModelLinkCache::Count(), 0u);
    auto fresh = SimpleModelLinkCache::Create<TestCounterModel>("C");
    EXPECT_FALSE(fresh->Initialized());
}

// ---- storages

TEST(GenericDataStorage, AddKeepsSetReplacesAndTypedGettersMiss) {
    GenericDataStorageModel s;
    EXPECT_EQ(s.Name(), "GenericDataStorage");
    s.AddData("a", engine::serial::Any::Box(1));
    // AddData leaves a present key alone, so 1 survives and 2 is dropped. Set overwrites, which
    // gives 3.
    s.AddData("a", engine::serial::Any::Box(2));
    EXPECT_EQ(*s.GetData<int>("a"), 1);
    s.Set("a", engine::serial::Any::Box(3));
    EXPECT_EQ(*s["a"].As<int>(), 3);
    EXPECT_EQ(s.GetData<std::string>("a"), nullptr);
    EXPECT_FALSE(s.GetData("missing"));
    s.RemoveData("a");
    // Removing a key that is already gone does nothing.
    s.RemoveData("a");
    EXPECT_FALSE(s.Storage().ContainsDataType("a"));
    // False means changed: the storage reports this even though it is empty again.
    EXPECT_FALSE(s.Compare());
}

TEST(GenericDataStorage, SafeGetter) {
    GenericDataStorageModel s;
    EXPECT_EQ(s.GetSafeData<int>("n"), nullptr);
    // Without an allocator the getter returns null and leaves no entry behind.
    EXPECT_FALSE(s.Storage().ContainsDataType("n"));
    s.Set("n", engine::serial::Any::Box(std::string("text")));
    // The stored string is not an int, so the allocator's 9 replaces it. The next call finds that
    // 9 and does not use its own allocator's 10.
    EXPECT_EQ(*s.GetSafeData<int>("n", [] { return std::make_shared<int>(9); }), 9);
    EXPECT_EQ(*s.GetSafeData<int>("n", [] { return std::make_shared<int>(10); }), 9);
    auto any = s.GetSafeData("o", [] { return engine::serial::Any::Box(1.5); });
    EXPECT_EQ(*any.As<double>(), 1.5);
}

TEST(GenericDataStorage, ContainerIndexerNeedsThePresentKey) {
    GenericDataContainer<int> c;
    c.Set("a", 1);
    c.Set("a", 2);
    EXPECT_EQ(c.Get("a"), 2);
    // The container throws for a missing key, while the storage's GetData returns an empty result,
    // so check ContainsDataType first when the key may be absent.
    EXPECT_THROW(c.Get("b"), std::out_of_range);
    EXPECT_TRUE(c.ContainsDataType("a"));
    c.Remove("a");
    EXPECT_FALSE(c.ContainsDataType("a"));
}

TEST(DynamicAttachments, OneContainerPerModelPath) {
    DynamicAttachmentsStorageModel s;
    auto root = std::make_shared<DataNode>("R");
    auto model = std::make_shared<TestCounterModel>("M");
    // Adding by path creates the group G. The root's name is left out of the full path, so the
    // attachment key is "G.M".
    root->AddNode("G", model);
    EXPECT_EQ(s.GetAttachmentForModel(*model), nullptr);
    auto c = s.AddAttachmentToModel(*model);
    // Adding again returns the container that is already there, so data attached earlier is kept.
    EXPECT_EQ(s.AddAttachmentToModel(*model), c);
    EXPECT_EQ(s.GetAttachmentForModel("G.M"), c);
    s.RemoveAttachmentToModel("G.M");
    EXPECT_EQ(s.GetAttachmentForModel("G.M"), nullptr);
    EXPECT_FALSE(s.Compare());
}

TEST(DynamicAttachments, RoundTripKeepsTaggedData) {
    auto s = std::make_shared<DynamicAttachmentsStorageModel>();
    // This node has no parent, so its full path, and with it the attachment key, is just "M".
    auto model = std::make_shared<TestCounterModel>("M");
    s->AddAttachmentToModel(*model)->Set("TimerLinkT", engine::serial::Any(std::make_shared<TimerLinkData>("T")));
    // The result is typed as the base class while the typeid names the class to build, hence the
    // cast. The temporary buffer behind View() lives until the end of this full expression, long
    // enough for the read.
    auto back = std::dynamic_pointer_cast<DynamicAttachmentsStorageModel>(engine::serial::FromBsonAs<DataNode>(
        engine::serial::ToBson(*s).View(), typeid(DynamicAttachmentsStorageModel)));
    ASSERT_TRUE(back);
    auto link = back->GetAttachmentForModel("M")->Get("TimerLinkT").As<TimerLinkData>();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->timerName, "T");
}

// ---- cloneable containers and boxes

TEST(CloneableContainers, ListCloneIsDeepAndKeepsOrder) {
    // Covers the three element cases: a normal clone, a null that stays null in its place, and a
    // clone of the wrong type. Slots are not skipped, so the copy still has size 4.
    CloneableList<std::shared_ptr<Box>> list{std::make_shared<Box>(1), std::make_shared<Box>(2), nullptr,
                                            std::make_shared<Odd>()};
    auto copy = std::dynamic_pointer_cast<CloneableList<std::shared_ptr<Box>>>(list.Clone());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->size(), 4u);
    EXPECT_NE((*copy)[0], list[0]);
    EXPECT_EQ((*copy)[0]->v, 1);
    EXPECT_EQ((*copy)[1]->v, 2);
    EXPECT_EQ((*copy)[2], nullptr);
    EXPECT_EQ((*copy)[3], nullptr) << "a clone of another type is stored as null";
}

TEST(CloneableContainers, ListEqualityIgnoresOrderButNotCount) {
    using L = CloneableList<std::shared_ptr<Box>>;
    L a{std::make_shared<Box>(1), std::make_shared<Box>(2)};
    L b{std::make_shared<Box>(2), std::make_shared<Box>(1)};
    L c{std::make_shared<Box>(1)};
    EXPECT_TRUE(a.Equals(a));
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c));
    EXPECT_FALSE(a.Equals(nullptr));
    // Equal lists may hash differently, as {1, 2} and {2, 1} do here, so a hash mismatch does not
    // prove that two lists are unequal.
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());
    CloneableList<int> ints{1, 2, 3};
    EXPECT_TRUE(ints.Equals(CloneableList<int>{3, 2, 1}));
}

TEST(CloneableContainers, DictionaryCloneEqualityAndHash) {
    using D = CloneableDictionary<std::string, std::shared_ptr<Box>>;
    D a;
    a.insert_or_assign("x", std::make_shared<Box>(1));
    a.insert_or_assign("y", std::make_shared<Box>(2));
    auto copy = a.CloneDictionary();
    EXPECT_NE(copy->at("x"), a.at("x"));
    EXPECT_TRUE(a.Equals(*copy));
    EXPECT_NE(a.GetHashCode(), copy->GetHashCode());
    // The boxes were cloned, so this changes y from 2 to 3 in the copy alone; a still holds 2 and
    // the two stop being equal.
    copy->at("y")->v = 3;
    EXPECT_FALSE(a.Equals(*copy));
    EXPECT_FALSE(a.Equals(static_cast<const D*>(nullptr)));
    Box notADictionary;
    // Being cloneable is not enough: an object that is not such a dictionary compares unequal.
    EXPECT_FALSE(a.Equals(static_cast<const ICloneable*>(&notADictionary)));
}

TEST(CloneableContainers, TaggedFormsInAnyObjectSlots) {
    // An Any slot declares no type, so each value must carry its own $type for the reader to
    // rebuild the right class.
    GenericDataContainer<engine::serial::Any> c;
    auto list = std::make_shared<CloneableList<std::shared_ptr<Box>>>();
    list->push_back(std::make_shared<Box>(4));
    auto dict = std::make_shared<CloneableDictionary<std::string, std::shared_ptr<Box>>>();
    dict->insert_or_assign("k", std::make_shared<Box>(5));
    c.Set("list", engine::serial::Any(list));
    c.Set("dict", engine::serial::Any(dict));
    c.Set("wrapped", engine::serial::Any(std::make_shared<IntWrapper>(6)));
    c.Set("count", engine::serial::Any(std::make_shared<CountData>(CountData{7})));
    const auto value = engine::serial::ToValue(c);
    EXPECT_EQ(value["data"]["list"]["$type"], "CloneableList`1[[Box, QuillmereTests]], Quillmere");
    EXPECT_EQ(value["data"]["list"]["$values"][0]["v"], 4);
    EXPECT_EQ(value["data"]["wrapped"]["value"], 6);
    EXPECT_EQ(value["data"]["count"]["Data"], 7);

    auto back = engine::serial::FromBson<GenericDataContainer<engine::serial::Any>>(engine::serial::ToBson(c));
    // As gives a null pointer on a type mismatch, so a non-null result shows that the tag selected
    // this exact list type.
    auto list2 = back->Get("list").As<CloneableList<std::shared_ptr<Box>>>();
    ASSERT_TRUE(list2);
    EXPECT_EQ((*list2)[0]->v, 4);
    auto dict2 = back->Get("dict").As<CloneableDictionary<std::string, std::shared_ptr<Box>>>();
    ASSERT_TRUE(dict2);
    EXPECT_EQ(dict2->at("k")->v, 5);
    EXPECT_EQ(back->Get("wrapped").As<IntWrapper>()->Value(), 6);
    EXPECT_EQ(back->Get("count").As<CountData>()->Data, 7);
}

TEST(CloneableContainers, WrapperCloneKeepsTheValue) {
    IntWrapper w(3);
    auto c = std::dynamic_pointer_cast<IntWrapper>(w.Clone());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Value(), 3);
}

TEST(GameSettings, DefaultsAndProbabilities) {
    GameSettingsModel s;
    // The node name has an extra "s" compared with the class name, so lookups by name must use
    // this spelling.
    EXPECT_EQ(s.Name(), "GamesSettingsModel");
    EXPECT_EQ(s.StorageType(), DataNode::NodeStorageType::AlwaysStatic);
    EXPECT_FLOAT_EQ(s.HOProbability(), 1.f);
    EXPECT_EQ(s.CraftPlayerLevel(), 5);
    EXPECT_EQ(s.IdleTimeOut, 30);
    s.mahjongProbability = 0.25f;
    // The HO probability is what the mahjong share leaves over: 1 - 0.25 = 0.75. The default
    // result of 1 means that share starts at 0.
    EXPECT_FLOAT_EQ(s.HOProbability(), 0.75f);
}
