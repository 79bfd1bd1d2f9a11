// The town's monsters over the shipped world: the saved record, ids, summons, lookups, kills, levels, costs
// and rewards, and the life timers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/text/Randomizer.h"
#include "core/timers/BaseGameController.h"
#include "ho/LocationTestSupport.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/physics/Collider.h"
#include "platform/serial/Codec.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/windows/BoughtWindowViewController.h"
#include "town/npc/Monster.h"
#include "town/npc/MonsterInfo.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"

namespace {

// Checks the generator as keeper of the saved monster states, together with the figures a monster
// node derives from its kill count. States enter the generator's list by being created, summoned
// or added directly, are skipped by lookups once dead or marked for removal, and leave at a
// clean-up. Timers are tied to them by name through links, so a link without a running timer means
// that the countdown has ended. Disposing the generator and asking for its instance again plays
// the part of a restart over the same game state.
constexpr const char* kGrumbler = "NPC.Enemies.Grumbler";
using Level = NPCGeneratorSettingsModel::MonsterLevel;

// Loads the shipped world and gives the tests short ways to add states, pass time and replace
// level rows. Tests reach the generator through Generator() each time, since several of them
// dispose it and a kept pointer would then be stale.
class MonstersTest : public qmtest::LocationWorld {
protected:
    MonstersTest() {
        // The first controller of a process starts the core, which makes a game state of its own: the world
        // is read again so the generator and the test see one state.
        GameController::Instance();
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
    }
    std::shared_ptr<NPCModel> Grumbler() { return state_->GetModel<NPCModel>(kGrumbler); }
    NPCGenerator* Generator() { return NPCGenerator::Instance(); }
    // Adds a state straight to the saved list, without the life timer that making a monster can
    // start. AddState still numbers it by name, so a second "Grumbler" gets ID 2 even when the
    // first is dead.
    std::shared_ptr<NPCData::NPCState> State(const std::string& name, MonsterState s = MonsterState::Idle) {
        auto state = std::make_shared<NPCData::NPCState>();
        state->NPCPath = kGrumbler;
        state->NPCName = name;
        state->MonsterState = s;
        return Generator()->npcData()->AddState(state);
    }
    // Moves the clock in one jump and then updates the timer controller, which is when ended
    // timers are noticed; a five-minute countdown needs no frames.
    void Pass(float seconds) {
        app().Step(seconds);
        BaseGameController::Instance()->OnUpdate();
    }
    // The generator's level rows, replaced for one test.
    void Levels(std::vector<Level> rows) { Generator()->settings->MonstersLevels = std::move(rows); }
    // One coefficient fills three fields of the row, so the energy cost, the coins and the
    // experience scale alike in these tests.
    static Level Row(int kills, float coeff = 1, int weapons = 1) { return Level{kills, coeff, weapons, coeff, coeff}; }
};

TEST_F(MonstersTest, TheSavedRecordKeepsItsTwoMembersAndAStateDropsWhenItsKindIsGone) {
    auto state = Generator()->CreateNewState(Grumbler(), "");
    state->SetPosition({1, 2, 3});
    state->ItemsReward.push_back(std::make_shared<InventoryModel::Item>("Items.HOTools.Magnet", 2));
    state->AdditionalItemsReward.push_back(std::make_shared<InventoryModel::Item>("Items.Nothing.Here", 1));
    // The orphan goes directly into the list, under a path that no node of the world has, to stand
    // for a kind removed since the game was saved.
    auto orphan = std::make_shared<NPCData::NPCState>();
    orphan->NPCPath = "NPC.Enemies.Vanished";
    Generator()->npcData()->NPCList.push_back(orphan);
    Generator()->KillMonster(*Grumbler());

    // The ordered JSON type keeps members as they were written, so the key comparison below checks
    // their order as well as their names.
    const auto json = nlohmann::ordered_json::parse(engine::serial::ToJson(*Generator()->npcData()));
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "$type") keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"NPCList", "KillsCounts"}));
    // The saved member is the lower-case one; Position() is only the accessor and must not be
    // written as a second copy.
    EXPECT_TRUE(json["NPCList"][0].contains("position"));
    EXPECT_FALSE(json["NPCList"][0].contains("Position"));
    EXPECT_EQ(json["KillsCounts"][kGrumbler]["Total"], 1);

    Reload();
    // The generator still holds the data from before the reload; disposing it makes the next
    // Generator() call build a new one over the state just read.
    NPCGenerator::Instance()->Dispose();
    const auto data = Generator()->npcData();
    ASSERT_EQ(data->NPCList.size(), 1u) << "the state of a vanished kind is dropped at construction";
    const auto& back = data->NPCList[0];
    EXPECT_EQ(back->NPCName, "Grumbler");
    EXPECT_EQ(back->ID, 1);
    EXPECT_FLOAT_EQ(back->Position().y, 2);
    ASSERT_EQ(back->ItemsReward.size(), 1u);
    ASSERT_NE(back->ItemsReward[0]->Model, nullptr) << "rewards get their item nodes again";
    EXPECT_EQ(back->ItemsReward[0]->Model->Name(), "Magnet");
    EXPECT_TRUE(back->AdditionalItemsReward.empty()) << "a reward naming no item is ignored";
    EXPECT_EQ(log_.Count("Items.Nothing.Here, which names no item"), 1);
    EXPECT_EQ(Generator()->GetMonsterKillCount(*Grumbler())->Total, 1);
}

// An empty name falls back to the node's own, so the first two calls share one count. A path that
// leads to no node gives null instead of a state.
TEST_F(MonstersTest, IdsCountPerNameFromOne) {
    EXPECT_EQ(Generator()->CreateNewState(Grumbler(), "")->ID, 1);
    EXPECT_EQ(Generator()->CreateNewState(Grumbler(), "")->ID, 2);
    const auto named = Generator()->CreateNewState(Grumbler(), "Boss");
    EXPECT_EQ(named->ID, 1) << "another name starts again, even for the same kind";
    EXPECT_EQ(named->NPCPath, kGrumbler);
    EXPECT_EQ(Generator()->CreateNewState("NPC.Enemies.Nobody", ""), nullptr);
}

TEST_F(MonstersTest, LookupsSkipTheDeadAndKillsRaiseEveryCounter) {
    // The four states get IDs 1 and 2 under each name, and under each name only number 2 is alive.
    State("Grumbler", MonsterState::Dead);
    const auto alive = State("Grumbler");
    State("Boss", MonsterState::ShouldBeRemoved);
    const auto boss = State("Boss");
    // An ID of -1 matches any ID, so the dead number 1 is passed over and number 2 is returned.
    EXPECT_EQ(Generator()->GetAliveData(kGrumbler, "", -1), alive);
    EXPECT_EQ(Generator()->GetAliveData(kGrumbler, "Boss", -1), boss);
    EXPECT_EQ(Generator()->GetAliveData(kGrumbler, "", 2), alive);
    EXPECT_EQ(Generator()->GetAliveData(kGrumbler, "Boss", 1), nullptr) << "Boss 1 is removed";
    EXPECT_EQ(Generator()->GetAliveData(kGrumbler).size(), 2u);
    EXPECT_EQ(Generator()->GetData(kGrumbler, "")->MonsterState, MonsterState::Dead) << "living or not";
    EXPECT_EQ(Generator()->GetAliveMonstersCount(), 2);

    // Asking for the count creates and stores the record when there is none, and returns the
    // stored object itself. That is why stat shows the later kill without being fetched again.
    const auto stat = Generator()->GetMonsterKillCount(*Grumbler());
    EXPECT_EQ(stat->Total, 0);
    EXPECT_TRUE(Generator()->npcData()->KillsCounts.contains(kGrumbler)) << "the empty record is stored";
    // Custom counters rise with each kill of the kind, from whatever value they hold: 4 becomes 5.
    stat->CustomCounters["Quest"] = 4;
    std::vector<std::string> killed;
    Generator()->OnKillMonster.Add([&](const std::shared_ptr<NPCModel>& m) { killed.push_back(m->Name()); });
    Generator()->KillMonster(*Grumbler());
    EXPECT_EQ(stat->Total, 1);
    EXPECT_EQ(stat->Relative, 1);
    EXPECT_EQ(stat->CustomCounters["Quest"], 5);
    EXPECT_EQ(killed, std::vector<std::string>{"Grumbler"});
    EXPECT_EQ(Generator()->GetAllMonsterKillsCount(), 1);

    // Only the state marked for removal goes; the dead one stays, which leaves three of the four.
    Generator()->npcData()->CleanUp();
    EXPECT_EQ(Generator()->npcData()->NPCList.size(), 3u);
}

// A row applies from its kill count upwards, so 5 kills already reach Row(5) while 4 stay on the
// first. Levels are numbered from 1, and 1 is also reported when no row applies.
TEST_F(MonstersTest, LevelsFollowTheKillRowsAndScaleCostsAndRewards) {
    const auto grumbler = Grumbler();
    struct Case {
        std::vector<Level> rows;
        int kills, level, coins, experience;
    };
    // Base rewards: 3 coins, 5 experience.
    const std::vector<Case> cases = {
        {{Row(0), Row(5, 1.5f), Row(20, 3)}, 5, 2, 4, 8},  // 3 × 1.5 = 4.5 → 4 and 5 × 1.5 = 7.5 → 8, halves to even
        {{Row(0), Row(5, 1.5f), Row(20, 3)}, 4, 1, 3, 5},
        {{Row(3, 2)}, 0, 1, 3, 5},  // the first row needs more kills: base values unscaled
        {{}, 7, 1, 3, 5},
    };
    for (const auto& c : cases) {
        Levels(c.rows);
        Generator()->GetMonsterKillCount(*grumbler)->Total = c.kills;
        SCOPED_TRACE(c.kills);
        int level = 0;
        const auto* row = grumbler->GetCurLevel(level);
        EXPECT_EQ(level, c.level);
        // Two cases give no row at all: an empty list, and a first row that asks for more kills
        // than there are. Rewards must then come out unscaled.
        EXPECT_EQ(row == nullptr, c.rows.empty() || c.rows[0].KillsCount > c.kills);
        EXPECT_EQ(grumbler->CoinsReward(), c.coins);
        EXPECT_EQ(grumbler->ExperienceReward(), c.experience);
    }

    Levels({Row(0, 1.5f, 2)});
    // The list returned has counts of its own. Were the node's items changed in place, the level's
    // weapon count would leak into the base data.
    const auto weapons = grumbler->ItemsNeeded();
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0]->Count, 2);
    EXPECT_EQ(grumbler->itemsNeeded[0]->Count, 1) << "the node's own list is left";
    const int maxEnergy = state_->GetModel<PlayerInfoModel>(PlayerInfoModel::Path)->GetCurrentMaxEnergy();
    ASSERT_GT(maxEnergy, 0);
    // The same rounding as for rewards, halves to even: a maximum of 50 would give 0.1 × 50 × 1.5
    // = 7.5 and so 8.
    EXPECT_EQ(grumbler->NeededEnergy(), static_cast<int>(std::nearbyint(0.1f * maxEnergy * 1.5f)));

    EXPECT_EQ(grumbler->AssetNameGUI(), "Grumbler_gui");
    EXPECT_EQ(NPCModel("Man01").AssetNameGUI(), "Man01") << "a Friend keeps its bare name";
    EXPECT_EQ(grumbler->SummonTimerName(), "Grumbler_Summon");
}

TEST_F(MonstersTest, AChanceRewardOfPercentageZeroNeverComesAndOneOfOneAlways) {
    const auto grumbler = Grumbler();
    NPCData::NPCState state;
    state.AdditionalItemsReward.push_back(std::make_shared<InventoryModel::Item>("Items.HOTools.Magnet", 1, 0.f));
    // Chance rewards come from two lists, the state's and the node's; both are set to 0 here so
    // that neither can supply one.
    grumbler->AdditionalItemsReward = {std::make_shared<InventoryModel::Item>("Items.HOTools.LightBulb", 1, 0.f)};
    // A fixed seed makes the 400 draws the same on every run.
    Randomizer::InitState(7);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(grumbler->GetAdditionalRandomReward(&state), nullptr);
    state.AdditionalItemsReward[0]->Percentage = 1.f;
    int drawn = 0;
    for (int i = 0; i < 200; ++i) drawn += grumbler->GetAdditionalRandomReward(&state) != nullptr;
    // One miss in 200 draws is tolerated.
    EXPECT_GE(drawn, 199);
    // The node's chance LightBulb is still at 0, so the one expected in front has to be a
    // guaranteed reward.
    const auto all = grumbler->GetAllRewardsAndUse(&state);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front()->ItemName, "Items.HOTools.LightBulb") << "guaranteed first";
}

TEST_F(MonstersTest, SummonsStopAtTheCapRunTheirTimeAndOneEndedWhileClosedMakesTheMonsterOnce) {
    auto* generator = Generator();
    generator->MaxMonstersCount = 2;
    // Of these four states only the two idle ones count towards the cap; the dead and the removed
    // take up no room.
    State("Grumbler");
    State("Grumbler", MonsterState::ShouldBeRemoved);
    State("Grumbler", MonsterState::Dead);
    State("Grumbler");
    EXPECT_EQ(generator->SummonMonster(Grumbler()), nullptr) << "two living at the cap of two";
    EXPECT_FALSE(log_.Contains("Start summoning timer for:"));
    EXPECT_EQ(BaseGameController::Instance()->GetTimer("Grumbler_Summon"), nullptr);

    // Raising the cap to three leaves room for exactly one more, so the same call now starts a
    // timer.
    generator->MaxMonstersCount = 3;
    const auto timer = generator->SummonMonster(Grumbler());
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(log_.Contains("Start summoning timer for: NPC.Enemies.Grumbler"));
    EXPECT_FLOAT_EQ(timer->DurationSec(), 300);
    EXPECT_EQ(Grumbler()->GetLinkedTimer("Grumbler_Summon"), timer) << "linked to the node";
    // The countdown lasts 300 seconds: 299 fall just short of it, and the next 2 carry it past the
    // end.
    Pass(299);
    EXPECT_EQ(generator->GetAliveMonstersCount(), 2);
    Pass(2);
    EXPECT_TRUE(log_.Contains("Finished summoning timer for: NPC.Enemies.Grumbler"));
    EXPECT_EQ(generator->GetAliveMonstersCount(), 3);
    // Tells a link whose timer is gone apart from no link at all; both would otherwise give a null
    // timer.
    bool stale = false;
    Grumbler()->GetLinkedTimer(Grumbler()->SummonTimerName(), stale);
    EXPECT_FALSE(stale) << "an ended summon leaves no link, so a restart makes no second monster";

    // A countdown that ended while the game was closed: its link stays, the timer is gone.
    const std::string name = Grumbler()->SummonTimerName();
    // The key must be the link type's name followed by the timer's name, the form in which the
    // node looks links up. No timer is started for it.
    Grumbler()->AddDynamicModel(TimerLinkData::DataTypeName + name,
                                engine::serial::Any(std::make_shared<TimerLinkData>(name)));
    generator->Dispose();
    generator = Generator();
    // The first Init turns the leftover link into a monster, 3 + 1 = 4. The second would make a
    // fifth if the link were not used up.
    generator->Init();
    generator->Init();
    EXPECT_EQ(generator->GetAliveMonstersCount(), 4) << "made once, at the first start";
}

TEST_F(MonstersTest, LifeTimersRunFromTheMakingAndOneFoundGoneAtLoadRemovesTheMonster) {
    // Set before the monster is made, because the life timer is started during the making and
    // takes its length from the node.
    Grumbler()->LifeTime = 60;
    const auto state = Generator()->CreateNewMonster(Grumbler(), "");
    ASSERT_NE(state->LifeTimerLink, nullptr) << "also made while the map is not loaded";
    EXPECT_EQ(state->LifeTimerLink->TimerName(), "Grumbler_1_LifeTimer");
    EXPECT_NE(Grumbler()->GetLinkedTimer("Grumbler_1_LifeTimer"), nullptr);

    // The monster made above is Grumbler 1, so this state becomes number 2 and its timer name has
    // to follow that.
    const auto stale = State("Grumbler");
    stale->LifeTimerLink = std::make_shared<TimerLinkData>("Grumbler_2_LifeTimer");
    Grumbler()->AddDynamicModel(TimerLinkData::DataTypeName + "Grumbler_2_LifeTimer",
                                engine::serial::Any(std::make_shared<TimerLinkData>("Grumbler_2_LifeTimer")));
    // Loading finds the link without its timer, so no walker is returned and the state is only
    // marked; it stays in the list until LoadState cleans up.
    EXPECT_EQ(Generator()->LoadMonster(stale), nullptr);
    EXPECT_EQ(stale->MonsterState, MonsterState::ShouldBeRemoved);
    EXPECT_EQ(stale->LifeTimerLink, nullptr);
    // The monster whose timer still runs is the one that remains.
    Generator()->LoadState();
    EXPECT_EQ(Generator()->npcData()->NPCList.size(), 1u) << "the clean-up drops it";
}

TEST_F(MonstersTest, TheBadgeShowsItsKindAndStandsOverTheTapArea) {
    // The collider and the sprite go on before the Monster, whose badge already exists when
    // AddComponent returns.
    auto* go = engine::GameObject::Create("Grumbler");
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* sprite = go->AddComponent<engine::AtlasSprite>();
    auto* monster = go->AddComponent<Monster>();
    auto* badge = monster->monsterInfo.Get();
    ASSERT_NE(badge, nullptr) << "made from " << MonsterInfo::Template;
    EXPECT_EQ(badge->transform()->parent(), go->transform());
    badge->Init(Grumbler(), sprite);
    EXPECT_EQ(badge->picture.Get(badge)->spriteName, "Grumbler");
    EXPECT_EQ(badge->monster, Grumbler());

    // y = the monster's tap height + half the badge's own + offsetY, whole units with halves to even.
    struct Case {
        float target, own, offset, y;
    };
    // The second and third cases end on a half: 21 + 14.5 - 15 = 20.5 goes down to 20, and 22 +
    // 14.5 - 15 = 21.5 goes up to 22. Ordinary rounding up would give 21 for the second.
    for (const auto& c : {Case{20, 28, -15, 19}, Case{21, 29, -15, 20}, Case{22, 29, -15, 22}, Case{20, 28, 0, 34}}) {
        box->SetSize({1, c.target, 1});
        badge->BoxCollider()->SetSize({1, c.own, 1});
        badge->offsetY = c.offset;
        badge->SetToPosition(sprite);
        const auto p = badge->transform()->localPosition();
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, c.y) << c.target << " + " << c.own << " / 2 + " << c.offset;
        EXPECT_EQ(p.z, -1);
    }
    // The 34 checked next is left over from the last case, so a null target must leave the badge
    // where it was.
    badge->SetToPosition(nullptr);
    EXPECT_EQ(badge->transform()->localPosition().y, 34) << "no target, no move";
    badge->SetHideZPosition();
    EXPECT_EQ(badge->transform()->localPosition().z, 0);
}

TEST_F(MonstersTest, DisposalKeepsTheSavedMonsters) {
    State("Grumbler");
    // The list belongs to the game state and not to the generator, so a new generator finds it
    // again.
    NPCGenerator::Instance()->Dispose();
    EXPECT_EQ(Generator()->npcData()->NPCList.size(), 1u);
}

}  // namespace

namespace {

// Adds the player, who receives the pay. The base constructor runs first, so the world is settled
// on one game state before the player controller is asked for.
class MonsterDeathTest : public MonstersTest {
protected:
    MonsterDeathTest() { PlayerController::Instance(); }
    int Coins() { return PlayerController::Instance()->PlayerInfo()->Coins(); }
};

TEST_F(MonsterDeathTest, ABeatenMonsterDiesCountsItsKillAndPaysOnlyWhenTheListCloses) {
    auto record = State("Grumbler", MonsterState::UnderAttack);
    // A monster placed for the first time would look for a respawn point, and this test has no
    // map.
    record->IsRespawned = true;
    record->DropList = std::vector<NPCData::DropData>{{"Items.HOTools.Magnet", 2}, {"Items.HOTools.LightBulb", 1}};
    const int coins = Coins();
    const int monsters = PlayerController::Instance()->PlayerInfo()->MonstersNum();
    auto* go = engine::GameObject::Create("Grumbler");
    go->AddComponent<engine::BoxCollider>();
    auto* monster = go->AddComponent<Monster>();
    // The state is already UnderAttack with its drops filled in, so Init alone sets the death
    // going; no fight is played.
    monster->Init(Grumbler(), record);
    EXPECT_FALSE(monster->Collider()->enabled()) << "no taps once beaten";
    Frames(30);
    EXPECT_EQ(Generator()->GetMonsterKillCount(*Grumbler())->Total, 0) << "the death waits a second";
    Frames(150);
    EXPECT_TRUE(
        log_.Contains("rewards: Items.Resources.XP x5, Items.Resources.Coins x3, Items.HOTools.Magnet x2, "
                      "Items.HOTools.LightBulb x1"));
    Frames(60);
    auto* list = BoughtWindowViewController::Instance();
    ASSERT_NE(list, nullptr) << "the rewards list is open";
    EXPECT_EQ(list->Items.size(), 4u);
    EXPECT_EQ(Coins(), coins) << "nothing before the close";
    // While the list is open the record stays UnderAttack, so the kill is not yet settled in the
    // saved data either.
    EXPECT_EQ(record->MonsterState, MonsterState::UnderAttack);
    EXPECT_EQ(PlayerController::Instance()->PlayerInfo()->MonstersNum(), monsters);
    EXPECT_EQ(Generator()->GetMonsterKillCount(*Grumbler())->Total, 0) << "counted with its rewards, not before";
    // The list is closed only once it is fully open. The limit of 300 frames keeps a window that
    // never opens from hanging the test.
    for (int i = 0; i < 300 && list->State() != ViewController::WindowState::Visible; ++i) Frames(1);
    list->Close();
    Frames(120);
    // Pay, removal mark and both kill counts are checked together here because they arrive with
    // the close: three coins for a Grumbler without a level bonus.
    EXPECT_EQ(Coins(), coins + 3);
    EXPECT_EQ(record->MonsterState, MonsterState::ShouldBeRemoved);
    EXPECT_EQ(PlayerController::Instance()->PlayerInfo()->MonstersNum(), monsters + 1);
    EXPECT_EQ(Generator()->GetMonsterKillCount(*Grumbler())->Total, 1);
}

}  // namespace
