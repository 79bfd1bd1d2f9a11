// A monster on the walkers' map: its name, first and later placing, the way points it takes, its position in
// its state, its tap area and group, its life timer and the rewards of a kill.
#include "TownNpcTest.h"

#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "platform/engine/physics/Collider.h"
#include "town/npc/Monster.h"
#include "town/npc/WalkerRandom.h"

namespace {

using Type = WayPointData::PointType;

// Runs one Monster at a time over small hand-made way-point maps, with an enemy node worth 5
// experience and 3 coins. A test builds its map first, then Make puts a walker on it, adds the
// collider and passes the node and a state record to Init. After that the test steps frames or
// calls a single method, and reads the outcome from the monster, the record or the log. Node and
// record stay shared with the monster, so rewards changed after Make still count.
class MonsterTest : public qmtest::TownNpcTest {
protected:
    MonsterTest() {
        node = std::make_shared<NPCModel>("Grumbler");
        node->Type = NPCModel::NPCType::Enemy;
        node->experienceReward = 5;
        node->coinsReward = 3;
    }
    // The timer controller is shared by the whole process, so it is disposed here to keep a life
    // timer of one test out of the next.
    ~MonsterTest() override { BaseGameController::Dispose(); }
    Monster* Make(std::shared_ptr<NPCData::NPCState> s) {
        auto* m = MakeWalker<Monster>("Monster");
        m->gameObject()->AddComponent<engine::BoxCollider>();
        m->Init(node, s);
        return m;
    }
    // Fills in only the name and the ID, the two parts that the object name and the timer name are
    // built from: "Grumbler" and 1 give the timer Grumbler_1_LifeTimer.
    static std::shared_ptr<NPCData::NPCState> Record(const std::string& name = "Grumbler", int id = 1) {
        auto s = std::make_shared<NPCData::NPCState>();
        s->NPCName = name;
        s->ID = id;
        return s;
    }
    std::shared_ptr<NPCModel> node;
};

TEST_F(MonsterTest, ItIsNamedByItsIdSpawnsOnARespawnPointFirstAndLaterWhereItWasSaved) {
    MakeMap({P(0, 0, {1}), P(50, 0, {0, 2}), P(100, 0, {1}, int(Type::RespawnPoint))});
    const auto record = Record("Grumbler", 2);
    auto* first = Make(record);
    EXPECT_EQ(first->gameObject()->name(), "Grumbler_2");
    EXPECT_TRUE(record->IsRespawned);
    EXPECT_FLOAT_EQ(first->transform()->position().x, 100) << "the only respawn point";
    Frame(2);
    EXPECT_FLOAT_EQ(record->Position().x, first->transform()->position().x) << "its state follows it";
    Frame(120);
    EXPECT_LT(record->Position().x, 100) << "walking at 20 units a second";
    // The first walker has to be gone before the record is edited, because a living monster writes
    // its own position into the record and would overwrite the 48 set below.
    engine::GameObject::Destroy(first->gameObject());
    Frame();

    // 48 is 2 units from the middle point and about 50 from the other two, so landing on 50 shows
    // that neither the exact position nor the respawn point was used.
    record->SetPosition({48, 0, 0});
    auto* later = Make(record);
    EXPECT_FLOAT_EQ(later->transform()->position().x, 50) << "saved: on the point nearest its position";
    Frame();
    auto* collider = later->Collider();
    ASSERT_NE(collider, nullptr);
    EXPECT_GT(collider->size().x, 1.f) << "sized to the picture";
    EXPECT_EQ(later->NPCGroup(), "Grumbler");
    later->npcName = "Solo";
    EXPECT_EQ(later->NPCGroup(), "Solo") << "no \"_\": the whole name";
    // The group is the text before the first underscore; cutting at the last one would give
    // "Boss_Grumbler".
    later->npcName = "Boss_Grumbler_2";
    EXPECT_EQ(later->NPCGroup(), "Boss");
}

TEST_F(MonsterTest, ItTakesOnlyPlainPointsAndTurnsBackOnlyWhenItMust) {
    // 0 is reached from 1; its neighbours: 1 (back), 2 and 3 plain, 4 respawn, 5 attack.
    MakeMap({P(0, 0, {1, 2, 3, 4, 5}), P(10, 0, {0}), P(0, 10, {0}), P(-10, 0, {0}),
             P(0, -10, {0}, int(Type::RespawnPoint)), P(5, 5, {0}, int(Type::AttackPoint)), P(30, 30, {6})});
    auto* m = Make(Record());
    struct Case {
        std::vector<int> next;
        std::vector<int> allowed;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3, 4, 5}, {2, 3}},  // never back with two or more plain ones, never respawn or attack
        {{1, 4, 5}, {1}},           // only the way back: it turns
        {{4, 5}, {1}},              // none plain: back where it came from (mended)
    };
    // The choice is random, so one seed could pass by luck; twenty seeds are tried on every
    // neighbour list.
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
        for (const auto& c : cases) {
            WalkerRandom::InitState(static_cast<int>(seed));
            m->WayGraph()->WayPoints[0].next = c.next;
            // Puts the monster in the position of having just reached point 0 from point 1, which
            // makes 1 the way back.
            m->prevPoint = 1;
            m->targetPoint = 0;
            m->FindNextPoint();
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), m->targetPoint), c.allowed.end())
                << "seed " << seed << ", " << c.next.size() << " neighbours: " << m->targetPoint;
            EXPECT_EQ(m->prevPoint, 0);
        }
    // The third list comes up once per seed, twenty times in all, yet leaves a single line in the
    // log.
    EXPECT_EQ(log_.Count("finds no plain way point"), 1) << "logged once";
    m->WayGraph()->WayPoints[6].next = {};
    // With -1 there is no point to turn back to, so the fallback used in the third case above is
    // gone too.
    m->prevPoint = -1;
    m->targetPoint = 6;
    m->FindNextPoint();
    EXPECT_EQ(m->targetPoint, 6) << "no previous point either: it stays";
}

TEST_F(MonsterTest, ALifeTimersEndOrAbsenceTakesItOffTheMapUnpaid) {
    MakeMap({P(0, 0, {1}, int(Type::RespawnPoint)), P(10, 0, {0})});
    node->LifeTime = 5;
    const auto record = Record();
    auto timer = std::make_shared<Timer>(Monster::GetLifeTimerName(*record), 5.f);
    record->LifeTimerLink = timer->Start();
    ASSERT_NE(record->LifeTimerLink, nullptr);
    EXPECT_EQ(record->LifeTimerLink->TimerName(), "Grumbler_1_LifeTimer");
    // A Ref reads as null once its object is destroyed, which lets the last check of this half ask
    // whether the monster is gone.
    engine::Ref<engine::GameObject> go(Make(record)->gameObject());
    go->GetComponent<Monster>()->InitLifeTimer();
    Frame(60);
    EXPECT_EQ(record->MonsterState, MonsterState::Idle);
    // Five seconds cover the timer's whole length whatever the earlier frames added; the
    // controller is then updated by hand so that it notices the end.
    app().Step(5);
    BaseGameController::Instance()->OnUpdate();
    EXPECT_EQ(record->MonsterState, MonsterState::ShouldBeRemoved);
    EXPECT_EQ(record->LifeTimerLink, nullptr);
    Frame(90);
    EXPECT_EQ(go.Get(), nullptr) << "gone after its fade";

    const auto lost = Record("Grumbler", 2);
    // This link names a timer that was never started, as after a countdown that ran out between
    // two sessions.
    lost->LifeTimerLink = std::make_shared<TimerLinkData>("Grumbler_2_LifeTimer");
    Make(lost)->InitLifeTimer();
    EXPECT_EQ(lost->MonsterState, MonsterState::ShouldBeRemoved) << "a timer gone from the registry has ended";
}

TEST_F(MonsterTest, AKillPaysExperienceAndCoinsThenTheDropsOrEachRolledReward) {
    MakeMap({P(0, 0, {1}, int(Type::RespawnPoint)), P(10, 0, {0})});
    const auto record = Record();
    auto* m = Make(record);
    record->DropList = std::vector<NPCData::DropData>{{"Items.HOTools.Magnet", 2}, {"Items.HOTools.LightBulb", 1}};
    using R = Monster::Reward;
    // The factors touch only experience and coins: 5 × 1.5 = 7.5 gives 8 and 3 × 1.5 = 4.5 gives
    // 4, while the drops keep their own counts.
    EXPECT_EQ(m->RewardEntries(1.5f, 1.5f), (std::vector<R>{{Monster::XPItem, 8},
                                                            {Monster::CoinsItem, 4},
                                                            {"Items.HOTools.Magnet", 2},
                                                            {"Items.HOTools.LightBulb", 1}}))
        << "7.5 and 4.5 round halves to even";
    // An absent drop list, not merely an empty one, is what this half sets up; the item's own
    // count of 3 is then ignored.
    record->DropList.reset();
    node->ItemsReward = {std::make_shared<InventoryModel::Item>("Items.HOTools.Magnet", 3)};
    EXPECT_EQ(m->RewardEntries(1, 1),
              (std::vector<R>{{Monster::XPItem, 5}, {Monster::CoinsItem, 3}, {"Items.HOTools.Magnet", 1}}))
        << "without drops each rolled reward counts 1";
}

}  // namespace
