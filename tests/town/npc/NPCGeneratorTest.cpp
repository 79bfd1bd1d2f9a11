// The generator's townsfolk: the looks its settings ask for, each made on the map under the walkers' group.
#include "TownNpcTest.h"

#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCGeneratorSettingsModel.h"

namespace {

// Checks how the look counts in the settings become walkers. GetCitizens repeats each look by its
// count, and Init makes one figure per entry under the map's group, so the map must exist before
// Init runs. The generator outlives a single test, hence the disposal in the destructor.
class NPCGeneratorTest : public qmtest::TownNpcTest {
protected:
    ~NPCGeneratorTest() override { NPCGenerator::Instance()->Dispose(); }
};

TEST_F(NPCGeneratorTest, CitizensAreTheLooksInOrderRepeatedByTheirCounts) {
    NPCGeneratorSettingsModel settings;
    settings.Man01Count = 2;
    settings.Man02Count = 1;
    settings.Woman01Count = 0;
    settings.Woman02Count = 1;
    EXPECT_EQ(settings.GetCitizens(), (std::vector<std::string>{"Man01", "Man01", "Man02", "Woman02"}));
    EXPECT_TRUE(NPCGeneratorSettingsModel().GetCitizens().empty());
}

TEST_F(NPCGeneratorTest, EachLookWalksUnderTheGroupNamedAfterItAndIsLogged) {
    auto* map = MakeMap({P(0, 0, {1}), P(10, 0, {0})});
    auto* generator = NPCGenerator::Instance();
    // Fresh settings replace the shipped ones, so only the counts set here produce walkers.
    generator->settings = std::make_shared<NPCGeneratorSettingsModel>();
    generator->settings->Man02Count = 1;
    generator->settings->Woman01Count = 2;
    generator->Init();
    const auto folk = generator->Townsfolk();
    ASSERT_EQ(folk.size(), 3u);
    for (auto* go : folk) {
        EXPECT_EQ(go->transform()->parent(), map->Group()->transform());
        auto* citizen = go->GetComponent<Citizen>();
        ASSERT_NE(citizen, nullptr);
        EXPECT_EQ(citizen->NPCName(), go->name());
        EXPECT_EQ(citizen->Model()->Name(), go->name());
        EXPECT_EQ(citizen->Model()->Parent(), nullptr) << "a node of its own, outside the game state";
    }
    EXPECT_EQ(folk[0]->name(), "Man02");
    EXPECT_EQ(log_.Count("Townsfolk walker made: Woman01"), 2);
    // A figure without its clip would be destroyed within these frames, so an unchanged count
    // shows that each look found one.
    Frame(30);
    EXPECT_EQ(generator->Townsfolk().size(), 3u) << "every look has its clip";
}

}  // namespace
