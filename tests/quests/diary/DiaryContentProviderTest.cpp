/*
 * Checks which quest chains become diary chapters, how their progress and the current chapter
 * follow from quest states, and which location gives a chapter its picture. A test writes its
 * chains into the world, loads quest definitions and starts the game, then sets quest states by
 * hand or fills the table that the replaced item search answers from. The provider is a single
 * shared object that reads the chains once, so it must be disposed before another set of chains
 * can show. Chosen picture locations are kept in the game state's generic storage instead, which
 * is why they outlive a reload.
 */
#include "quests/diary/DiaryContentProvider.h"

#include <gtest/gtest.h>

#include "../QuestTestSupport.h"
#include "core/startup/Platformer.h"
#include "core/state/GenericDataStorageModel.h"
#include "ho/LocationModel.h"
#include "platform/ui/widgets/Texture.h"
#include "quests/diary/DiaryHooks.h"

namespace {

using questtest::Find;
using questtest::Record;
using State = QuestModel::QuestState;

const std::string kRoot = Record("Root", R"({"name":"Root"})");
// Parents and condition are pasted in as raw JSON, so a parent's name must bring its own quotes,
// as in R"("Root")".
std::string Def(const std::string& name, const std::string& parents, const std::string& condition) {
    return Record(
        name, R"({"name":")" + name + R"(","Parents":[)" + parents + R"(],"CompleteConditions":[)" + condition + "]}");
}

std::shared_ptr<LocationModel> Location(const std::string& name, GameType type) {
    auto location = std::make_shared<LocationModel>();
    location->SetName(name);
    location->GameType = type;
    return location;
}

// Replaces the item search for the length of a test and adds helpers that read the provider's
// headings and the stored pictures.
class DiaryContentProviderTest : public questtest::QuestWorld {
protected:
    DiaryContentProviderTest() : previousSearch_(DiaryHooks::locationsWithItem) {
        // Each searched item is noted in order, so a test can tell both what was asked and that
        // nothing was asked. An item missing from where_ lies nowhere.
        DiaryHooks::locationsWithItem = [this](const std::string& item) {
            searched_.push_back(item);
            const auto it = where_.find(item);
            return it == where_.end() ? std::vector<std::shared_ptr<LocationModel>>() : it->second;
        };
    }
    // The search lambda points into this fixture, so the earlier hook goes back before the members
    // it reads are destroyed.
    ~DiaryContentProviderTest() override {
        DiaryContentProvider::Dispose();
        DiaryHooks::locationsWithItem = previousSearch_;
    }

    // Chains: name -> quest names, all in the diary.
    void Chains(const std::vector<std::pair<std::string, std::vector<std::string>>>& chains) {
        // This must run before Load. The JSON object sorts its keys, so the order in which a test
        // lists its chains is not kept in the world.
        PatchWorld([&](nlohmann::json& world) {
            nlohmann::json nested = nlohmann::json::object();
            for (const auto& [name, quests] : chains)
                nested[name] = {{"$type", "QuestsChainModel, Quillmere"}, {"name", name}, {"QuestsNames", quests}};
            // The whole QuestsChains node is replaced, so the world has just the chains the test
            // names.
            world["nestedData"]["QuestsChains"] = {{"name", "QuestsChains"}, {"nestedData", nested}};
        });
    }
    std::vector<std::string> Headings() {
        std::vector<std::string> names;
        for (const auto& chain : DiaryContentProvider::Instance().GetHeadingsList()) names.push_back(chain->Name());
        return names;
    }
    // The pointer is borrowed from the state's storage, so fetch it again after a reload instead
    // of keeping it.
    DiaryContentProvider::Backgrounds* Stored() {
        const auto map = state_->GenericDataStorage()->GetData<DiaryContentProvider::Backgrounds>(
            DiaryContentProvider::BackgroundsDataName);
        return map.get();
    }

    std::map<std::string, std::vector<std::shared_ptr<LocationModel>>> where_;
    std::vector<std::string> searched_;

private:
    decltype(DiaryHooks::locationsWithItem) previousSearch_;
};

}  // namespace

// Completed and Dismissed both count as finished here, while New counts as in progress. That makes
// Begun a chapter at one of two, and Fresh a chapter with nothing finished.
TEST_F(DiaryContentProviderTest,
       ChaptersAreChainsUnderWayOrWhoseFirstQuestIsInProgressAndTheCurrentIsTheFirstUnfinished) {
    // Done: finished. Begun: one of two finished. Fresh: nothing finished, its first quest in progress.
    // Waiting: nothing finished, its first (sorted) quest not yet known.
    Chains({{"Done", {"D"}}, {"Begun", {"B1", "B2"}}, {"Fresh", {"F"}}, {"Waiting", {"W"}}});
    Load(kRoot + Def("D", R"("Root")", Find("Items.Keys.BrassKey", 1)) +
         Def("B1", R"("Root")", Find("Items.Keys.BrassKey", 1)) + Def("B2", R"("B1")", Find("Items.Keys.BrassKey", 1)) +
         Def("F", R"("Root")", Find("Items.Keys.BrassKey", 2)) + Def("W", R"("B2")", Find("Items.Keys.BrassKey", 3)));
    Start();
    // States are set by hand after Start and no frame runs afterwards, so the results rest on
    // these values and not on the find conditions.
    for (const auto& [name, state] :
         {std::pair{"D", State::Completed}, std::pair{"B1", State::Dismissed}, std::pair{"B2", State::InProgress},
          std::pair{"F", State::New}, std::pair{"W", State::Unknown}})
        Quest(name)->State = state;

    EXPECT_EQ(Headings(), (std::vector<std::string>{"Done", "Begun", "Fresh"}));
    auto& provider = DiaryContentProvider::Instance();
    EXPECT_EQ(provider.GetHeadingProgress(0), 1.f);
    // B1 is finished and B2 is not: 1 / 2 = 0.5.
    EXPECT_EQ(provider.GetHeadingProgress(1), 0.5f);
    EXPECT_EQ(provider.GetHeadingProgress(2), 0.f);
    // There are three chapters, and an index past the end gives 0 instead of failing.
    EXPECT_EQ(provider.GetHeadingProgress(9), 0.f);
    // Chapter 0 is complete, so the first one below full progress is 1.
    EXPECT_EQ(provider.GetCurrentHeadingsNum(), 1);

    // Reading order: finished first, in progress last; the list holds the definitions.
    const auto begun = provider.GetHeadingsList()[1];
    std::vector<std::string> quests;
    for (const auto& q : provider.GetQuestsList(*begun)) quests.push_back(q->Name());
    EXPECT_EQ(quests, (std::vector<std::string>{"B1", "B2"}));
}

// Covers both ends of the search for an unfinished chapter: with two complete chapters it falls
// back to the last index, 1, and with no chapters it gives 0.
TEST_F(DiaryContentProviderTest, CurrentChapterIsTheLastWhenAllAreCompleteAndZeroWithNone) {
    for (const bool any : {false, true}) {
        SCOPED_TRACE(any ? "all complete" : "none");
        // Without this the second pass would still see the chains read in the first.
        DiaryContentProvider::Dispose();
        Chains({{"One", {"A"}}, {"Two", {"B"}}});
        // Zero coins is a condition met from the start, so both quests can complete by themselves
        // in the frames stepped below. The brass key is never supplied, which keeps the other pass
        // unfinished.
        const std::string wanted = any ? Find("Items.Resources.Coins", 0) : Find("Items.Keys.BrassKey", 1);
        Load(kRoot + Def("A", R"("Root")", wanted) + Def("B", any ? R"("Root")" : R"("A")", wanted));
        Start();
        Step(3);
        if (!any) Quest("A")->State = State::Unknown;  // no chapter: its first quest not under way
        EXPECT_EQ(Headings().size(), any ? 2u : 0u);
        EXPECT_EQ(DiaryContentProvider::Instance().GetCurrentHeadingsNum(), any ? 1 : 0);
        // The loop starts a second game inside one test, so the controllers and the state of this
        // pass are torn down here and not left to the fixture.
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
    }
}

TEST_F(DiaryContentProviderTest, ChainsJoiningTheStorylineLaterAreListedOnlyByTheNextProvider) {
    Chains({{"Early", {"E"}}, {"Late", {"L"}}});
    Load(kRoot + Def("E", R"("Root")", Find("Items.Keys.BrassKey", 1)) +
         Def("L", R"("E")", Find("Items.Keys.BrassKey", 2)));
    Start();
    // The late chain's quest joins the storyline only after the provider was made.
    auto& progress = Runtime()->Storyline()->StorylineProgress;
    // Taken before the erase, so that the very same quest object can be put back later.
    const auto late = Quest("L");
    std::erase(progress, late);
    // This first call makes the provider, at a moment when the storyline lacks L.
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Early"}));

    progress.push_back(late);
    late->State = State::New;
    // Resetting drops progress values only; the list of chains stays as it was first read.
    DiaryContentProvider::Instance().ResetProgresses();
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Early"})) << "the chains are read once per run";

    DiaryContentProvider::Dispose();  // the next start
    EXPECT_EQ(Headings(), (std::vector<std::string>{"Early", "Late"}));
}

TEST_F(DiaryContentProviderTest, PictureLocationIsTheFirstHiddenObjectLocationOfAFindItemAndIsStoredOnce) {
    Chains({{"Story", {"A", "B"}}});
    Load(kRoot + Def("A", R"("Root")", Find("Items.Keys.BrassKey", 1)) +
         Def("B", R"("A")", Find("Items.Keys.SeedPacket", 1)));
    Start();
    const auto chain = DiaryContentProvider::Instance().QuestChains().at(0);
    auto& provider = DiaryContentProvider::Instance();

    // Nothing found: nothing stored, and the search runs again next time.
    EXPECT_EQ(provider.GetLocationForQuestChain(*chain), "");
    EXPECT_EQ(provider.GetTextureForQuestChain(*chain), nullptr);
    ASSERT_NE(Stored(), nullptr);
    EXPECT_TRUE(Stored()->empty());
    // Cleared so that the next check sees the items of the second search alone.
    searched_.clear();

    // Reading order: B (not yet known) before A (in progress). B's seeds lie only in a mini-game; A's key in
    // a mini-game, then two hidden-object locations.
    ASSERT_EQ(chain->SortedQuestsNames, (std::vector<std::string>{"B", "A"}));
    // A mini-game does not qualify, so the search has to go on from B to A.
    where_["Items.Keys.SeedPacket"] = {Location("Puzzle", GameType::MiniGame)};
    // Cards is passed over for its type, and Greenhouse wins over Harbour because it comes first.
    where_["Items.Keys.BrassKey"] = {Location("Cards", GameType::MiniGame), Location("Greenhouse", GameType::HO),
                                     Location("Harbour", GameType::HO)};
    EXPECT_EQ(provider.GetLocationForQuestChain(*chain), "Greenhouse");
    EXPECT_EQ(searched_, (std::vector<std::string>{"Items.Keys.SeedPacket", "Items.Keys.BrassKey"}));
    ASSERT_NE(Stored()->Find("Story"), nullptr);
    EXPECT_EQ(*Stored()->Find("Story"), "Greenhouse");

    // Once stored it never changes, and the shipped preview picture of the location is the chapter's.
    where_["Items.Keys.SeedPacket"] = {Location("Harbour", GameType::HO)};
    // With the seeds now in a hidden-object location, a new search would answer Harbour, since B
    // is read before A. The empty list below shows that none was run.
    searched_.clear();
    EXPECT_EQ(provider.GetLocationForQuestChain(*chain), "Greenhouse");
    EXPECT_TRUE(searched_.empty());
    // The picture path includes the current retina type, so the file is copied from the folder for
    // the running platform setting.
    Copy("GUI/HO/GUI_HO_PreviewPictures/" + Platformer::CurRetinaType() + "/Greenhouse/Background.png");
    const auto picture = provider.GetTextureForQuestChain(*chain);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->width, 0);

    // A stored location without a picture gives none and its entry stays.
    Stored()->insert_or_assign("Story", std::string("Nowhere"));
    // A missing picture gives null and does not start a new search that would replace the entry.
    EXPECT_EQ(provider.GetTextureForQuestChain(*chain), nullptr);
    EXPECT_EQ(*Stored()->Find("Story"), "Nowhere");
}

TEST_F(DiaryContentProviderTest, StoredPicturesSurviveTheSave) {
    Chains({{"Story", {"A"}}});
    Load(kRoot + Def("A", R"("Root")", Find("Items.Keys.SeedPacket", 1)));
    Start();
    where_["Items.Keys.SeedPacket"] = {Location("Greenhouse", GameType::HO)};
    const auto chain = DiaryContentProvider::Instance().QuestChains().at(0);
    ASSERT_EQ(DiaryContentProvider::Instance().GetLocationForQuestChain(*chain), "Greenhouse");
    Reload();
    // The map is looked up anew, so what is checked was read back from the save and not left over
    // in memory.
    ASSERT_NE(Stored(), nullptr);
    ASSERT_NE(Stored()->Find("Story"), nullptr);
    EXPECT_EQ(*Stored()->Find("Story"), "Greenhouse");
}
