/*
 * Drives whole game states through start, fetch, change, save and load, and checks both the live
 * trees and the document written. A fetched model is, for the standard kind, a clone of a node in
 * the static tree; a save merges changed clones into the dynamic tree and hangs the two storages
 * below it just for the writing. The results are read back either as a raw document or through a
 * second game state. The current instance, the timer registry and the resources path are shared by
 * the whole process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/startup/GameSettingsModel.h"
#include "core/state/DataNodeTestModels.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SerializedDataNode.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/TimerModel.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::ordered_json;
using StorageType = DataNode::NodeStorageType;

// Game states over the test world in tests/fixtures/cgs/CGS/StaticWorldData.json.
class GameState : public qmtest::AppTest {
protected:
    // The initializer keeps the path that was set before, which is also the one
    // UseShippedResources() goes back to.
    GameState() : previousResources_(engine::Paths::ResourcesPath()) {
        engine::Paths::SetResourcesPath(qmtest::FixturePath("cgs"));
    }
    // Has to be called before the game state is made, because Init() reads the world from the path
    // set at that moment.
    void UseShippedResources() const { engine::Paths::SetResourcesPath(previousResources_); }
    ~GameState() override {
        // Background writes are waited for first, since they may still be at work on a game state.
        // The path goes back last, when nothing made by the test is left to read from it.
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
        engine::Paths::SetResourcesPath(previousResources_);
    }

    // The caller gets its own shared pointer, so a test can go on looking at this game after
    // Dispose() or after another game was started.
    static std::shared_ptr<QuillmereCGS> NewGame() {
        auto g = std::make_shared<QuillmereCGS>();
        g->Init(false);
        return g;
    }
    // No Init() is needed: a load with false brings in the static tree as well. A failed load is
    // recorded as a test failure, but the pointer is still returned, so callers need no null
    // check.
    std::shared_ptr<QuillmereCGS> LoadSaveFile() const {
        auto g = std::make_shared<QuillmereCGS>();
        EXPECT_TRUE(g->LoadFromFile(SavePath(), false));
        return g;
    }
    // Takes the save as text, in any of the forms that LoadFromData() accepts. Like
    // LoadSaveFile(), it goes on after a load that reports false.
    static std::shared_ptr<QuillmereCGS> Load(const std::string& data) {
        auto g = std::make_shared<QuillmereCGS>();
        EXPECT_TRUE(g->LoadFromData(data, false));
        return g;
    }
    std::string SavePath() const { return data_ / "Saves/game.sav"; }
    // When the file cannot be read, the failure is recorded and a null value is returned. Indexing
    // that gives more nulls, so the checks after it fail without a crash.
    Json SavedDocument() const {
        auto bytes = engine::files::ReadAll(SavePath());
        EXPECT_TRUE(bytes);
        return bytes ? engine::serial::BsonToValue(*bytes) : Json();
    }
    // The dynamic root's children as saved.
    Json SavedChildren() const { return SavedDocument()["dynamicDataRoot"]["nestedData"]; }

    // A save document with `children` under the dynamic root, as JSON text.
    static std::string SaveWith(const Json& children) {
        // No SavedShapeName entry is written, so the loads built on this text also show that a
        // save without the digest is accepted.
        Json doc;
        doc["dynamicDataRoot"] = {{"name", "DynamicRoot"}, {"nestedData", children}};
        return doc.dump();
    }

private:
    std::string previousResources_;
};

// Gives null when the path holds no model or one of another type. Repeated calls return the same
// clone until the cache is purged, so tests can set a field through one call and read it through
// the next.
std::shared_ptr<TestCounterModel> Counter(CurrentGameState& g, const std::string& path) {
    return g.GetModel<TestCounterModel>(path);
}

}  // namespace

// ---- the static tree and fetching

TEST_F(GameState, ANewGameReadsTheStaticWorldAndBecomesTheInstance) {
    EXPECT_FALSE(CurrentGameState::IsExist());
    // Asking for the instance when there is none is logged and gives null; it does not throw.
    EXPECT_EQ(CurrentGameState::Instance(), nullptr);
    EXPECT_TRUE(log_.Contains("CurrentGameState instance is null!"));

    auto g = NewGame();
    EXPECT_EQ(CurrentGameState::Instance(), g);
    EXPECT_TRUE(log_.Contains("CGS Full Init"));
    EXPECT_TRUE(log_.Contains("CGS Full Init Time: "));
    ASSERT_TRUE(g->StaticDataRoot());
    EXPECT_EQ(g->StaticDataRoot()->Name(), "StaticRoot");
    EXPECT_TRUE(g->StaticDataRoot()->GetNode("Storyline"));
    EXPECT_EQ(g->DynamicDataRoot()->Name(), "DynamicRoot");
    EXPECT_TRUE(g->GenericDataStorage());
    EXPECT_TRUE(g->DynamicAttachmentsStorage());
    EXPECT_GT(g->GetStaticSize(), 10u);
    // Just the root itself: the two storages exist already, but they are held beside the tree and
    // not as nodes in it.
    EXPECT_EQ(g->GetDynamicSize(), 1u);
    EXPECT_EQ(g->GetImagesSizeInMemory(), 0u) << "snapshots are taken when a model is first fetched";

    CurrentGameState::Dispose();
    EXPECT_FALSE(CurrentGameState::IsExist());
    // The test still owns the game object here, so Dispose() must have emptied it and not just
    // dropped the shared pointer.
    EXPECT_FALSE(g->StaticDataRoot());
}

TEST_F(GameState, TheShippedWorldLoads) {
    UseShippedResources();
    auto g = NewGame();
    // Its groups are read when first used: every one of them, read now, reads whole.
    EXPECT_GT(g->GetStaticSize(), 100u);
    // This comes after GetStaticSize() on purpose: a group that cannot be read logs its error only
    // when it is read.
    for (const auto& entry : log_.Entries()) EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
    auto settings = g->GetModel<GameSettingsModel>(GameSettingsModel::Path);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Name(), "GameSettingsModel");
    EXPECT_FLOAT_EQ(settings->MahjongProbability(), 0.25f);
    const auto priorities = g->GetModel("Settings.WindowPrioritySettingsModel");
    ASSERT_TRUE(priorities) << "the window queue's priority list ships with the world";
    EXPECT_EQ(priorities->StorageType(), StorageType::AlwaysStatic);
    // with the flow, words, pairs and bingo locations, the player's house and the airship station
    EXPECT_EQ(g->GetAllModelsInGroup("Locations").size(), 14u);
    const auto items = g->GetAllModelsInGroup("Items");
    EXPECT_GE(items.size(), 5u);
    for (const auto& item : items) EXPECT_EQ(item->StorageType(), StorageType::AlwaysStatic) << item->GetFullPath();
    ASSERT_TRUE(g->GetModel("Items.Resources.Coins"));
    EXPECT_EQ(g->GetModel("Items.Resources.Coins")->GetDefaultLocalizationID(), "ID_Text_Items.Resources.Coins");
    // Nothing was changed, but the save still has content: the storages and the nodes that are
    // written at every save.
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    const Json saved = SavedChildren();
    // The locations link the player profile, which is saved at every save.
    for (const auto& [name, child] : saved.items())
        EXPECT_TRUE(name == "GenericDataStorage" || name == "DynamicAttachmentsStorage" || name == "Player") << name;
}

// ---- children read when first used

TEST_F(GameState, ALoadedGroupIsReadWhenFirstUsedAndWrittenAsItWasUntilThen) {
    {
        auto g = NewGame();
        // One model sits directly in the group and one a level deeper, so reading on first use is
        // checked at both depths.
        Counter(*g, "Counters.A")->count = 10;
        Counter(*g, "Counters.Deep.D")->count = 40;
        ASSERT_TRUE(g->SaveToFile(SavePath()));
    }
    const Json before = SavedChildren();
    auto g = LoadSaveFile();
    const auto counters = g->DynamicDataRoot()->GetNode("Counters");
    ASSERT_TRUE(counters);
    // Getting the group node itself does not read what is below it, in the dynamic tree or in the
    // static one.
    EXPECT_TRUE(counters->HasUnreadChildren());
    EXPECT_TRUE(g->StaticDataRoot()->GetNode("Counters")->HasUnreadChildren());
    // Saving must not count as a first use. The unread children go out as they came in, and the
    // group is still unread afterwards.
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    EXPECT_EQ(SavedChildren(), before);
    EXPECT_TRUE(counters->HasUnreadChildren());

    // Read on first use: whole models that know their place and ran their load hooks.
    const auto a = Counter(*g, "Counters.A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->count, 10);
    EXPECT_FALSE(counters->HasUnreadChildren());
    // Find() walks through Deep and reads it on the way, so the node it returns is a finished
    // model with its full path.
    const auto d = g->DynamicDataRoot()->Find("Counters.Deep.D");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->IsDeserialized());
    EXPECT_EQ(d->GetFullPath(), "Counters.Deep.D");
    EXPECT_EQ(Counter(*g, "Counters.Deep.D")->count, 40);
    a->count = 11;
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    const Json after = SavedChildren();
    EXPECT_EQ(after["Counters"]["nestedData"]["A"]["count"], 11);
    // Deep has been read by now, so it is written from live models, and the result must still
    // equal the form it was loaded from.
    EXPECT_EQ(after["Counters"]["nestedData"]["Deep"], before["Counters"]["nestedData"]["Deep"]);
}

TEST_F(GameState, ChildrenThatCannotBeReadAreSaidAndSavedAsTheyWere) {
    {
        auto g = NewGame();
        Counter(*g, "Counters.A")->count = 10;
        ASSERT_TRUE(g->SaveToFile(SavePath()));
    }
    // Sound bytes naming a class this build does not have.
    std::string bytes = engine::files::ReadAll(SavePath()).value_or("");
    const std::string tag = "TestCounterModel, QuillmereTests";
    ASSERT_NE(bytes.find(tag), std::string::npos);
    // Both names have 32 characters, so the lengths stored in the BSON stay right and the file can
    // still be parsed. Just the class lookup fails, and that happens when the group is first used.
    bytes.replace(bytes.find(tag), tag.size(), "TestCounterModel, QuillmereTestX");
    ASSERT_TRUE(engine::files::WriteAtomic(SavePath(), bytes));
    const Json before = SavedChildren();
    log_.Clear();

    auto g = LoadSaveFile();
    const auto counters = g->DynamicDataRoot()->GetNode("Counters");
    ASSERT_TRUE(counters);
    // The failed read shows as a missing child and a log entry, not as an exception.
    EXPECT_EQ(counters->Find("A"), nullptr);
    EXPECT_TRUE(log_.Contains("The data below DynamicRoot.Counters cannot be read; it is kept as it was saved"));
    EXPECT_TRUE(counters->HasUnreadChildren());
    // The group still counts as unread, so the save writes the stored form again and a build that
    // knows the class could read it later.
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    EXPECT_EQ(SavedChildren()["Counters"], before["Counters"]);
}

TEST_F(GameState, WithoutStaticWorldDataTheStaticRootIsEmpty) {
    // The data folder holds no world file at all. A missing file gives an empty static tree, while
    // a damaged one, as in the next test, fails the start.
    engine::Paths::SetResourcesPath(data_.path());
    auto g = NewGame();
    ASSERT_TRUE(g->StaticDataRoot());
    EXPECT_EQ(g->StaticDataRoot()->Name(), "StaticRoot");
    EXPECT_EQ(g->StaticDataRoot()->NestedData().size(), 1u);  // only "Storyline"
    EXPECT_EQ(g->GetModel("Counters.A"), nullptr);
}

TEST_F(GameState, UnreadableStaticWorldDataIsAFailedLoad) {
    // The text breaks off after the first key, so the file is found but cannot be parsed.
    engine::files::WriteAtomic(data_ / "CGS/StaticWorldData.json", "{\"name\": ");
    engine::Paths::SetResourcesPath(data_.path());
    auto g = std::make_shared<QuillmereCGS>();
    EXPECT_THROW(g->Init(false), GameStateLoadError);
    EXPECT_TRUE(log_.Contains("The static world data \"CGS/StaticWorldData\" cannot be read"));
    // A start that throws must not leave the half-made game behind as the instance.
    EXPECT_FALSE(CurrentGameState::IsExist());
}

TEST_F(GameState, AStandartModelIsOneCloneAndTheStaticTreeStaysAsShipped) {
    auto g = NewGame();
    auto a = Counter(*g, "Counters.A");
    ASSERT_TRUE(a);
    EXPECT_EQ(Counter(*g, "Counters.A"), a);
    auto shipped = g->StaticDataRoot()->Find<TestCounterModel>("Counters.A");
    // Callers get a clone, so their changes cannot reach the static tree, which is what later
    // merges and new clones are measured against.
    EXPECT_NE(a, shipped);
    EXPECT_TRUE(a->WasCloned());
    EXPECT_EQ(a->GetFullPath(), "Counters.A");
    EXPECT_EQ(a->count, 1);
    // The image is copied by value, so the comparison after the save would show a change made to
    // the image in place.
    const auto shippedImage = *shipped->OrgImage();

    g->Save();
    EXPECT_EQ(g->DynamicDataRoot()->Find("Counters.A"), nullptr) << "unchanged models are not merged";

    a->count = 10;
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    EXPECT_TRUE(log_.Contains("CGS Save Time: "));
    // The merge puts the clone itself into the dynamic tree, not a copy. Later changes to it are
    // therefore already in the tree, which the purge test below relies on.
    EXPECT_EQ(g->DynamicDataRoot()->Find("Counters.A"), a);
    EXPECT_EQ(shipped->count, 1);
    EXPECT_EQ(*shipped->OrgImage(), shippedImage);
    EXPECT_EQ(SavedChildren()["Counters"]["nestedData"]["A"]["count"], 10);
    EXPECT_FALSE(SavedChildren()["Counters"]["nestedData"].contains("B"));
}

TEST_F(GameState, GroupsAndMissingPathsGiveNull) {
    auto g = NewGame();
    // The list covers a group that exists, a missing child, a path missing from its first part, an
    // empty group and the empty path. None of them is an error for the caller.
    for (const char* path : {"Counters", "Counters.Missing", "Nowhere.At.All", "Empty", ""})
        EXPECT_EQ(g->GetModel(path), nullptr) << path;
    EXPECT_EQ(g->GetModel<TestProfileModel>("Counters.A"), nullptr);
}

TEST_F(GameState, AnAlwaysSaveNodeIsTheNodeItselfAndWrittenEverySave) {
    auto g = NewGame();
    auto profile = g->GetModel<TestProfileModel>("Players.Profile");
    ASSERT_TRUE(profile);
    // No clone is made for this kind: the caller holds the static node itself, and it is written
    // even when nothing changed, as the level of 1 shows.
    EXPECT_EQ(profile, g->StaticDataRoot()->Find("Players.Profile"));
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    EXPECT_EQ(SavedChildren()["Players"]["nestedData"]["Profile"]["level"], 1);
    EXPECT_EQ(SavedChildren()["Players"]["nestedData"]["Profile"]["$type"], "TestProfileModel, QuillmereTests");

    profile->level = 3;
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    EXPECT_EQ(SavedChildren()["Players"]["nestedData"]["Profile"]["level"], 3);

    auto loaded = LoadSaveFile();
    auto back = loaded->GetModel<TestProfileModel>("Players.Profile");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 3);
    // After a load the saved node takes the place of the static one, so the model comes from the
    // dynamic tree and carries level 3.
    EXPECT_EQ(back, loaded->DynamicDataRoot()->Find("Players.Profile"));
}

TEST_F(GameState, AnAlwaysStaticNodeInASaveIsDroppedAndNeverWritten) {
    // The save says 99 while the static world says 1, so the value read back shows which side won.
    Json fixed = {{"$type", "TestStaticModel, QuillmereTests"}, {"name", "Fixed"}, {"value", 99}};
    Json children = {{"Settings", {{"name", "Settings"}, {"nestedData", {{"Fixed", fixed}}}}}};
    auto g = Load(SaveWith(children));
    // The node is still in the loaded tree at this point. That makes the later null meaningful: it
    // is the fetch that takes it out.
    ASSERT_TRUE(g->DynamicDataRoot()->Find("Settings.Fixed"));
    auto model = g->GetModel<TestStaticModel>("Settings.Fixed");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->value, 1);
    EXPECT_EQ(model, g->StaticDataRoot()->Find("Settings.Fixed"));
    EXPECT_EQ(g->DynamicDataRoot()->Find("Settings.Fixed"), nullptr);
    // The static node can be changed in memory, but the change must not reach the save.
    model->value = 5;
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    // If the whole Settings group is gone from the save, the indexing gives null, and contains()
    // on null is false, so the check holds in that case too.
    EXPECT_FALSE(SavedChildren()["Settings"]["nestedData"].contains("Fixed"));

    auto settings = g->GetModel<GameSettingsModel>(GameSettingsModel::Path);
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->HOProbability(), 0.5f);
}

TEST_F(GameState, AChangedModelLoadsFromTheSaveAndItsLatchKeepsItSaved) {
    auto g = NewGame();
    Counter(*g, "Counters.B")->count = 20;
    ASSERT_TRUE(g->SaveToFile(SavePath()));

    auto loaded = LoadSaveFile();
    auto b = Counter(*loaded, "Counters.B");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->count, 20);
    // The load leaves the static tree alone: the shipped count is still 2 while the fetched model
    // has 20.
    EXPECT_EQ(loaded->StaticDataRoot()->Find<TestCounterModel>("Counters.B")->count, 2);
    // Changed and changed back: the latch keeps it in the save.
    b->count = 21;
    // This merge is the one that sees 21. By the next save the count equals the loaded value
    // again, so comparing with that value would find no change.
    loaded->Save();
    b->count = 20;
    ASSERT_TRUE(loaded->SaveToFile(SavePath()));
    EXPECT_EQ(SavedChildren()["Counters"]["nestedData"]["B"]["count"], 20);
}

TEST_F(GameState, TheSaveDocumentHoldsTheStoragesOnlyWhileWritten) {
    auto g = NewGame();
    g->GenericDataStorage()->AddData("Answer", engine::serial::Any::Box(42));
    auto a = Counter(*g, "Counters.A");
    a->AddDynamicModel("Note", engine::serial::Any::Box(std::string("hi")));

    ASSERT_TRUE(g->SaveToFile(SavePath()));
    const Json doc = SavedDocument();
    ASSERT_EQ(doc.size(), 2u) << "the game's root and the digest of what it holds";
    EXPECT_TRUE(doc.contains(CurrentGameState::SavedShapeName));
    const Json& root = doc["dynamicDataRoot"];
    EXPECT_EQ(root["name"], "DynamicRoot");
    const Json& gds = root["nestedData"]["GenericDataStorage"];
    EXPECT_EQ(gds["$type"], "GenericDataStorageModel, Quillmere");
    EXPECT_EQ(gds["name"], "GenericDataStorage");
    EXPECT_EQ(gds["storage"]["data"]["Answer"], 42);
    const Json& das = root["nestedData"]["DynamicAttachmentsStorage"];
    EXPECT_EQ(das["$type"], "DynamicAttachmentsStorageModel, Quillmere");
    // The full path of the model is a single key here, dot included, and the attachments of that
    // model are listed below it by name.
    EXPECT_EQ(das["dynamicAttachments"]["data"]["Counters.A"]["data"]["Note"], "hi");

    // The storages were nodes while the file was written and must be out again afterwards.
    // SaveAndSerialize() is held to the same rule below.
    EXPECT_EQ(g->DynamicDataRoot()->GetNode("GenericDataStorage"), nullptr);
    EXPECT_EQ(g->DynamicDataRoot()->GetNode("DynamicAttachmentsStorage"), nullptr);
    ASSERT_TRUE(g->SaveAndSerialize(SavePath()));
    EXPECT_TRUE(SavedChildren().contains("GenericDataStorage"));
    EXPECT_EQ(g->DynamicDataRoot()->GetNode("GenericDataStorage"), nullptr);
}

TEST_F(GameState, WrittenAndReadBackGivesEqualModelsTimersAndGenericData) {
    auto g = NewGame();
    // The registry is made after the game, because it puts its timer list into the generic data of
    // the current game state.
    BaseGameController::Create();
    auto timer = std::make_shared<Timer>("Bake", static_cast<std::int64_t>(90000));
    ASSERT_TRUE(timer->Start());
    ASSERT_EQ(g->GenericDataStorage()->GetData<BaseGameController::TimerList>("TimersList"),
              BaseGameController::Instance()->TimersShared());
    Counter(*g, "Counters.A")->count = 11;
    Counter(*g, "Counters.Deep.D")->label = "deeper";
    g->GetModel<TestProfileModel>("Players.Profile")->level = 7;
    g->GenericDataStorage()->AddData("Name", engine::serial::Any::Box(std::string("Wren")));
    Counter(*g, "Counters.A")->AddDynamicModel("Extra", engine::serial::Any::Box(3.5));
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    // The registry still runs on the list of the first game. It has to go before Create() is
    // called again, so that the new one takes up the loaded list.
    BaseGameController::Dispose();

    auto back = std::make_shared<QuillmereCGS>();
    ASSERT_TRUE(back->LoadFromFile(SavePath(), false));
    // Counters.B was not changed and so comes from the static tree on both sides; the other three
    // come from the save. The first game is still held and can be compared model by model.
    for (const char* path : {"Counters.A", "Counters.B", "Counters.Deep.D", "Players.Profile"})
        EXPECT_EQ(*back->GetModel(path)->Serialize(), *g->GetModel(path)->Serialize()) << path;
    EXPECT_EQ(*back->GenericDataStorage()->GetData<std::string>("Name"), "Wren");
    EXPECT_EQ(*Counter(*back, "Counters.A")->GetDynamicModelData<double>("Extra"), 3.5);

    // The registry made for the loaded state runs on the saved list itself.
    BaseGameController::Create();
    auto list = back->GenericDataStorage()->GetData<BaseGameController::TimerList>("TimersList");
    ASSERT_TRUE(list);
    // The pointers are compared and not the contents: with a copy, timers added later would be
    // missing from the next save.
    EXPECT_EQ(list, BaseGameController::Instance()->TimersShared());
    auto restored = BaseGameController::Instance()->GetTimer("Bake");
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->DurationMs(), 90000);
    EXPECT_TRUE(restored->Started());
}

TEST_F(GameState, TheOlderTimerNodeMovesIntoGenericData) {
    Json timers = Json::array({{{"name", "Old"},
                                {"started", true},
                                {"paused", true},
                                {"durationTime", 5000},
                                {"remainingTime", 4000},
                                {"tickInterval", 1000},
                                {"prevTime", 0}}});
    // In this older form the timers sit in a node of their own directly below the dynamic root.
    Json node = {{"$type", "TimerModel, Quillmere"}, {"name", "TimersList"}, {"timers", timers}};
    auto g = Load(SaveWith({{"TimersList", node}}));
    // The move is checked once the registry exists: generic data and registry then share one list,
    // and the old node has given up its own.
    BaseGameController::Create();
    ASSERT_TRUE(BaseGameController::Instance()->GetTimer("Old"));
    EXPECT_EQ(g->GenericDataStorage()->GetData<BaseGameController::TimerList>("TimersList"),
              BaseGameController::Instance()->TimersShared());
    EXPECT_EQ(g->GetModel<TimerModel>("TimersList")->Timers(), nullptr);
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    const Json saved = SavedChildren()["GenericDataStorage"]["storage"]["data"]["TimersList"];
    EXPECT_EQ(saved["$type"], "System.Collections.Generic.List`1[[Timer, Quillmere]], mscorlib");
    EXPECT_EQ(saved["$values"][0]["name"], "Old");
    // The old node may stay in the save, but without its timers, so the same timer is not stored
    // twice.
    EXPECT_FALSE(SavedChildren()["TimersList"].contains("timers"));
}

TEST_F(GameState, DamagedTimerEntriesAreDroppedWithAnError) {
    // A null entry stands before a good one, so the test shows that the bad entry is dropped and
    // the good one after it survives.
    Json timers = Json::array({nullptr,
                               {{"name", "Old"},
                                {"started", true},
                                {"durationTime", 5000},
                                {"remainingTime", 4000},
                                {"tickInterval", 1000},
                                {"prevTime", 0}}});
    Json node = {{"$type", "TimerModel, Quillmere"}, {"name", "TimersList"}, {"timers", timers}};
    auto g = Load(SaveWith({{"TimersList", node}}));
    // Cleared after the load, so the message looked for below must come from the registry.
    log_.Clear();
    qmtest::QuietLog quiet;
    BaseGameController::Create();
    BaseGameController::Instance()->OnUpdate();
    EXPECT_TRUE(BaseGameController::Instance()->GetTimer("Old"));
    EXPECT_EQ(BaseGameController::Instance()->TimersShared()->size(), 1u);
    EXPECT_TRUE(log_.Contains("damaged timer entries dropped"));
    BaseGameController::Dispose();

    // The same in the generic data, where later saves keep the list.
    auto list = g->GenericDataStorage()->GetData<BaseGameController::TimerList>("TimersList");
    ASSERT_TRUE(list);
    list->push_back(nullptr);
    BaseGameController::Create();
    BaseGameController::Instance()->OnUpdate();
    EXPECT_TRUE(std::none_of(list->begin(), list->end(), [](const auto& t) { return !t; }));
}

// ---- text forms and storages in odd forms

TEST_F(GameState, JsonBase64JsonAndBase64BsonAllLoad) {
    auto g = NewGame();
    Counter(*g, "Counters.A")->count = 33;
    g->GenericDataStorage()->AddData("k", engine::serial::Any::Box(std::string("v")));
    // Merges the changed clone into the dynamic tree, so that the count of 33 is in the texts made
    // below.
    g->Save();
    const std::string json = Serialization::Serialize(*g);
    const std::string base64Bson = CurrentGameState::SerializeToData(*g);
    const std::string base64Json = engine::base64::Encode(json);
    // One call takes all three forms, with nothing from the caller to say which one it is.
    for (const std::string* text : {&json, &base64Json, &base64Bson}) {
        auto loaded = Load(*text);
        ASSERT_TRUE(Counter(*loaded, "Counters.A"));
        EXPECT_EQ(Counter(*loaded, "Counters.A")->count, 33);
        EXPECT_EQ(*loaded->GenericDataStorage()->GetData<std::string>("k"), "v");
    }
}

TEST_F(GameState, AStorageKeptAsTextLoadsAndMissingStoragesAreEmpty) {
    GenericDataStorageModel storage;
    storage.AddData("k", engine::serial::Any::Box(std::string("from text")));
    // The storage is wrapped in a node that carries it as text. The load has to unpack it to get
    // the storage, and the wrapper must not stay in the tree.
    Json text = {{"$type", "SerializedDataNode, Quillmere"},
                 {"name", "GenericDataStorage"},
                 {"serializedData", CurrentGameState::SerializeToData(storage)}};
    auto g = Load(SaveWith({{"GenericDataStorage", text}}));
    ASSERT_TRUE(g->GenericDataStorage());
    EXPECT_EQ(*g->GenericDataStorage()->GetData<std::string>("k"), "from text");
    EXPECT_EQ(g->DynamicDataRoot()->GetNode("GenericDataStorage"), nullptr);
    // The save names no attachments storage, so the load has to supply an empty one, and saving
    // must work with it.
    ASSERT_TRUE(g->DynamicAttachmentsStorage());
    EXPECT_TRUE(g->DynamicAttachmentsStorage()->DynamicAttachments().Data().empty());
    EXPECT_TRUE(g->SaveToFile(SavePath()));
}

TEST_F(GameState, AStorageThatCannotBeReadIsAFailedLoadAndChangesNothing) {
    const Json plain = {{"name", "GenericDataStorage"}};  // a plain node: not a storage
    // The node type is right here, but its text cannot be decoded.
    const Json badText = {{"$type", "SerializedDataNode, Quillmere"},
                          {"name", "DynamicAttachmentsStorage"},
                          {"serializedData", "not base64 at all!"}};
    // This one reads without trouble as a model, but it is of the wrong class for a storage.
    const Json counterAsStorage = {{"$type", "TestCounterModel, QuillmereTests"}, {"name", "GenericDataStorage"}};
    // The last case has both storages bad at once, so a failure in one cannot hide behind the
    // other.
    const Json cases[] = {{{"GenericDataStorage", plain}},
                          {{"DynamicAttachmentsStorage", badText}},
                          {{"GenericDataStorage", counterAsStorage}, {"DynamicAttachmentsStorage", badText}}};

    auto g = NewGame();
    // The count of 5 is in the live clone and not yet in a save, so a load that cleared the cache
    // before it failed would lose it.
    Counter(*g, "Counters.A")->count = 5;
    for (const Json& children : cases) {
        log_.Clear();
        EXPECT_THROW(g->LoadFromData(SaveWith(children), false), GameStateLoadError) << children.dump();
        EXPECT_TRUE(log_.Contains("The game state could not be loaded:"));
        // The game state in use is as it was, and saves as before.
        EXPECT_EQ(Counter(*g, "Counters.A")->count, 5);
        ASSERT_TRUE(g->GenericDataStorage());
        ASSERT_TRUE(g->SaveToFile(SavePath()));
        EXPECT_EQ(SavedChildren()["Counters"]["nestedData"]["A"]["count"], 5);
    }
    // A new game state that fails to load must not push out the one in use.
    auto fresh = std::make_shared<QuillmereCGS>();
    EXPECT_THROW(fresh->LoadFromData(SaveWith(cases[0]), false), GameStateLoadError);
    EXPECT_EQ(CurrentGameState::Instance(), g);
}

TEST_F(GameState, UnreadableSavesReachTheCaller) {
    auto g = std::make_shared<QuillmereCGS>();
    EXPECT_THROW(g->LoadFromData("definitely not a save", false), engine::serial::SerialError);
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // Three bytes are too few even for the four-byte length that opens a BSON document.
    engine::files::WriteAtomic(SavePath(), std::string("\x05\x00\x00", 3));
    EXPECT_THROW(g->LoadFromFile(SavePath(), false), engine::serial::SerialError);
    // A missing file throws like a damaged one; it is not reported by returning false.
    EXPECT_THROW(g->LoadFromFile(data_ / "missing.sav", false), engine::serial::SerialError);
    EXPECT_FALSE(CurrentGameState::IsExist());
}

TEST_F(GameState, ALiteLoadReplacesOnlyTheDynamicPart) {
    auto g = NewGame();
    // A second game serves as the source of the text, so the count of 8 can reach the first one
    // through the load and no other way.
    auto other = NewGame();
    Counter(*other, "Counters.A")->count = 8;
    other->Save();
    const std::string text = Serialization::Serialize(*other);
    auto staticRoot = g->StaticDataRoot();
    ASSERT_TRUE(g->LoadFromData(text, true));
    // Compared by pointer: the static tree must be the same object, not an equal one read again.
    EXPECT_EQ(g->StaticDataRoot(), staticRoot);
    EXPECT_EQ(Counter(*g, "Counters.A")->count, 8);
}

// ---- groups, links, attachments, cache

TEST_F(GameState, GroupListsStaticPositionsFirstAndEachModelOnce) {
    // Z exists in the save alone, while A is in both trees. The save lists Z before A, so the
    // order checked below cannot come from the save.
    Json extra = {{"$type", "TestCounterModel, QuillmereTests"}, {"name", "Z"}, {"count", 26}};
    Json a = {{"$type", "TestCounterModel, QuillmereTests"}, {"name", "A"}, {"count", 100}};
    auto g = Load(SaveWith({{"Counters", {{"name", "Counters"}, {"nestedData", {{"Z", extra}, {"A", a}}}}}}));
    auto all = g->GetAllModelsInGroup<TestCounterModel>("Counters");
    std::vector<std::string> paths;
    for (auto& m : all) paths.push_back(m->GetFullPath());
    // The static models come first in their own order, the nested one included, and then what the
    // save adds. A is listed once although both trees have it.
    EXPECT_EQ(paths, (std::vector<std::string>{"Counters.A", "Counters.B", "Counters.Deep.D", "Counters.Z"}));
    EXPECT_EQ(all[0]->count, 100) << "the saved copy wins";
    std::vector<std::string> visited;
    g->ForEachModelInGroup<TestCounterModel>("Counters", [&](std::string path, std::shared_ptr<TestCounterModel> m) {
        EXPECT_EQ(path, m->GetFullPath());
        // The path is moved from here, so the comparison with the model's own path has to stand
        // before it.
        visited.push_back(std::move(path));
    });
    EXPECT_EQ(visited, paths) << "the paths built on the way down are the models' own";
    EXPECT_EQ(g->GetAllModelsInGroup("Settings").size(), 2u);
    EXPECT_TRUE(g->GetAllModelsInGroup("Nowhere").empty());
    // A path that leads to a model and not to a group gives that one model.
    EXPECT_EQ(g->GetAllModelsInGroup<TestCounterModel>("Counters.A").size(), 1u);
}

TEST_F(GameState, LateLinkingResolvesCyclesAndSkipsNullLinks) {
    auto g = NewGame();
    // L1 links to L2 and L2 links back to L1. Fetching either must end, and both links must lead
    // to the cached clones.
    auto l1 = g->GetModel<TestLinkedModel>("Linked.L1");
    ASSERT_TRUE(l1);
    auto l2 = g->GetModel<TestLinkedModel>("Linked.L2");
    EXPECT_EQ(l1->Linked(0), g->GetModel("Counters.A"));
    EXPECT_EQ(l1->Linked(1), l2);
    EXPECT_EQ(l2->Linked(0), l1);

    // The null link is logged and does not stop the rest: the first resolved link is Counters.B.
    auto l3 = g->GetModel<TestLinkedModel>("Linked.L3");
    EXPECT_TRUE(log_.Contains("Link is null: TestLinkedModel Linked.L3"));
    EXPECT_EQ(l3->Linked(0), g->GetModel("Counters.B"));
}

TEST_F(GameState, AttachedRecordsAreGivenToTheModelAndLinked) {
    auto first = NewGame();
    auto record = std::make_shared<TestLinkedRecord>();
    record->target = "Counters.B";
    Counter(*first, "Counters.A")->AddDynamicModel("Rec", engine::serial::Any(record));
    ASSERT_TRUE(first->SaveToFile(SavePath()));

    auto g = std::make_shared<QuillmereCGS>();
    ASSERT_TRUE(g->LoadFromFile(SavePath(), false));
    auto a = Counter(*g, "Counters.A");
    EXPECT_EQ(a->AttachedDynamicData(), g->GetDynamicAttachment("Counters.A"));
    EXPECT_EQ(a->AttachedDynamicData(), g->GetDynamicAttachment(*a));
    auto rec = a->GetDynamicModelData<TestLinkedRecord>("Rec");
    ASSERT_TRUE(rec);
    ASSERT_TRUE(rec->link);
    // The record's link must lead to the clone of the loaded game, the same object that GetModel()
    // returns there.
    EXPECT_EQ(rec->link->Model(), g->GetModel("Counters.B"));
    EXPECT_EQ(a->DynamicAttachmentsStorage(), g->DynamicAttachmentsStorage());
    // A model without attachments gives null, not an empty record that would then be saved.
    EXPECT_EQ(g->GetDynamicAttachment("Counters.B"), nullptr);
}

TEST_F(GameState, PurgeCacheMakesNewClonesThatKeepTheLatestState) {
    auto g = NewGame();
    auto a = Counter(*g, "Counters.A");
    a->count = 12;
    g->Save();  // the live model is now in the save
    // Save() put this very object into the dynamic tree, so 13 is in the tree without another
    // merge. The new clone is made from there and does not fall back to 12 or to the shipped 1.
    a->count = 13;
    EXPECT_EQ(g->GetCacheSize(), 1u);
    EXPECT_GT(g->GetCacheImages(), 0u);
    g->PurgeCache();
    EXPECT_EQ(g->GetCacheSize(), 0u);
    auto again = Counter(*g, "Counters.A");
    ASSERT_TRUE(again);
    // The test still holds the old clone, so its address cannot be reused and the comparison is
    // sound.
    EXPECT_NE(again, a);
    EXPECT_EQ(again->count, 13);
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    EXPECT_EQ(SavedChildren()["Counters"]["nestedData"]["A"]["count"], 13);
}

TEST_F(GameState, QuestsPreparedOnDemandHangBelowStoryline) {
    auto g = NewGame();
    auto storyline = g->StaticDataRoot()->GetNode("Storyline");
    auto quest = std::make_shared<TestCounterModel>("Q1");
    // The quest was made in code and not read from a file, so the load hook has to be called by
    // hand.
    quest->OnDeserialized();
    storyline->AddNode(quest);
    // The quest is taken off the list of children but still knows its parent, so its path can be
    // built although Storyline no longer lists it.
    storyline->NestedData().clear();
    auto prepared = g->InitModelClone(quest);
    // The object passed in is prepared in place: no clone is made and nothing goes into the cache,
    // as the size of 0 below shows.
    EXPECT_EQ(prepared, quest);
    EXPECT_EQ(quest->GetFullPath(), "Storyline.Q1");
    EXPECT_TRUE(quest->OrgImage());
    EXPECT_EQ(g->GetCacheSize(), 0u);
}

// ---- asynchronous saves

TEST_F(GameState, AnAsynchronousSaveWritesTheStateOfItsCall) {
    auto g = NewGame();
    auto a = Counter(*g, "Counters.A");
    a->count = 50;
    ASSERT_TRUE(g->SaveToFileAsync(SavePath()));
    // The saved count must still be 50, so the state has to be fixed before the call returns,
    // while the write may end later.
    a->count = 51;  // after the call: belongs to the next save
    CurrentGameState::WaitForAsyncSaves();
    EXPECT_EQ(SavedChildren()["Counters"]["nestedData"]["A"]["count"], 50);
    EXPECT_EQ(g->DynamicDataRoot()->GetNode("GenericDataStorage"), nullptr);

    // A later save is never replaced by an earlier one whose write ends after it.
    ASSERT_TRUE(g->SaveToFileAsync(SavePath()));
    a->count = 52;
    // The write started with 51 may still be running. Whichever write ends first, the file must
    // hold 52.
    ASSERT_TRUE(g->SaveToFile(SavePath()));
    // Waiting before the check gives the earlier write its full chance to overwrite the file.
    CurrentGameState::WaitForAsyncSaves();
    EXPECT_EQ(SavedChildren()["Counters"]["nestedData"]["A"]["count"], 52);
}

TEST_F(GameState, AFailedWriteIsReportedAndTakesTheStoragesOutAnyway) {
    auto g = NewGame();
    engine::files::CreateDirectories(data_ / "Saves/game.sav");  // a folder where the file should go
    // The encoding works and the write fails. The caller gets false and a log entry, and the
    // storages must still leave the tree.
    EXPECT_FALSE(g->SaveToFile(SavePath()));
    EXPECT_TRUE(log_.Contains("Failed to serialize to " + SavePath()));
    EXPECT_EQ(g->DynamicDataRoot()->GetNode("GenericDataStorage"), nullptr);

    // A model that is in the save and can no longer be written fails the encoding.
    auto a = Counter(*g, "Counters.A");
    // The shipped count is 1, so 2 is a change and the merge puts the model into the dynamic tree,
    // where the encoder will meet it.
    a->count = 2;
    g->Save();
    // The largest unsigned 64-bit value, 18446744073709551615, does not fit the signed 64-bit
    // integer that BSON offers.
    a->big = ~std::uint64_t{0};
    EXPECT_FALSE(g->SaveToFile(data_ / "other.sav"));
    // The asynchronous call reports this failure itself, so the encoding is done before it returns
    // and just the writing is left for later.
    EXPECT_FALSE(g->SaveToFileAsync(data_ / "other.sav"));
    EXPECT_FALSE(engine::files::Exists(data_ / "other.sav"));
}

// ---- the merge's memory of placed models

// A merge remembers where it put each model and skips it while nothing above it changed; every change of
// the tree above a model must bring it back at the next merge.
TEST_F(GameState, AMergePutsAModelBackWhereverTheTreeAboveItChanged) {
    // Pairs a label for the failure trace with one change to the tree. The lambdas below capture
    // nothing and therefore convert to plain function pointers.
    struct Change {
        const char* name;
        void (*apply)(CurrentGameState&);
    };
    // The first entry changes nothing and covers the case where the placed models may be skipped.
    // The others remove, replace or empty a node at or above the model, once by clearing the child
    // list directly.
    const Change changes[] = {
        {"Nothing", [](CurrentGameState&) {}},
        {"ModelRemoved", [](CurrentGameState& g) { g.DynamicDataRoot()->RemoveNode("Counters.A"); }},
        {"GroupRemoved", [](CurrentGameState& g) { g.DynamicDataRoot()->RemoveNode("Counters"); }},
        {"ReplacedByAnother",
         [](CurrentGameState& g) { g.DynamicDataRoot()->SetNode("Counters.A", std::make_shared<DataNode>("A")); }},
        {"GroupChildrenClearedByHand",
         [](CurrentGameState& g) { g.DynamicDataRoot()->Find("Counters")->NestedData().clear(); }},
        {"GroupReplaced",
         [](CurrentGameState& g) { g.DynamicDataRoot()->SetNode(std::make_shared<DataNode>("Counters")); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        auto g = NewGame();
        auto a = Counter(*g, "Counters.A");
        auto b = Counter(*g, "Counters.B");
        a->count = 10;
        b->count = 20;
        // The first merge places both models and remembers where. Without it the changes below
        // would have nothing to undo.
        g->Save();
        ASSERT_EQ(g->DynamicDataRoot()->Find("Counters.A"), a);
        change.apply(*g);
        // A changes again but B does not, so where the whole group was lost, B has to come back
        // although its own state is the same as at the last merge.
        a->count = 11;
        ASSERT_TRUE(g->SaveToFile(SavePath()));
        // It must be the live clone that is back in the tree, also where another node had taken
        // its place.
        EXPECT_EQ(g->DynamicDataRoot()->Find("Counters.A"), a);
        Json counters = SavedChildren()["Counters"]["nestedData"];
        EXPECT_EQ(counters["A"]["count"], 11);
        EXPECT_EQ(counters["B"]["count"], 20);
        CurrentGameState::Dispose();
    }
}
