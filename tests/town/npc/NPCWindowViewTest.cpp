// The monster window over the shipped world: its price and reward texts under the player's modifiers, and an
// attack that spends nothing without the weapon or the energy, and else spends both and starts the battle.
#include <gtest/gtest.h>

#include "core/timers/BaseGameController.h"
#include "ho/LocationTestSupport.h"
#include "platform/ui/text/UILabel.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/PlayerInfoModifiers.h"
#include "town/map/MapController.h"
#include "town/npc/Monster.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"
#include "town/npc/NPCWindowView.h"

namespace {

// The fixture puts one monster, made from a shipped model and a fresh state record, into the
// world, and the tests open its window by clicking it. They compare the window's labels and cost
// with values worked out from the model, or press attack and look at the energy, the inventory and
// the map's attacked monster. The player's modifiers and the low-energy hook outlive a test, so
// the destructor puts them back.
constexpr const char* kWindowGrumbler = "NPC.Enemies.Grumbler";
constexpr const char* kSlingshot = "Items.Weapons.Slingshot";

class NPCWindowViewTest : public qmtest::LocationWorld {
protected:
    NPCWindowViewTest() {
        GameController::Instance();
        // Models are fetched through state_, so a new state is made when the one held here is not
        // the current one.
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
        PlayerController::Instance();
        kind_ = state_->GetModel<NPCModel>(kWindowGrumbler);
        record_ = std::make_shared<NPCData::NPCState>();
        record_->NPCPath = kWindowGrumbler;
        record_->NPCName = "Grumbler";
        // AddState's result replaces the record passed in, because the last test compares the
        // attacked monster's record with this one by pointer, not by content.
        record_ = NPCGenerator::Instance()->npcData()->AddState(record_);
        auto* go = engine::GameObject::Create("Grumbler");
        go->AddComponent<engine::BoxCollider>();
        monster_ = go->AddComponent<Monster>();
        monster_->Init(kind_, record_);
    }
    ~NPCWindowViewTest() override {
        auto& m = *PlayerController::Instance()->Modifiers();
        // A factor of 1 is neutral: the first test expects empty bonus texts at it.
        m.EnergyPrice = m.MonsterCoinsReward = m.MonsterXPReward = 1.f;
        NPCWindowView::openLowEnergy = savedLowEnergy_;
    }
    // This initializer runs before any test body, so it keeps the hook as it was. The second test
    // installs a lambda that refers to one of its own locals, and that must not stay installed
    // after the test ends.
    decltype(NPCWindowView::openLowEnergy) savedLowEnergy_ = NPCWindowView::openLowEnergy;
    NPCWindowView* Open() {
        monster_->OnClick(nullptr);
        Frames(200);  // past the zoom onto the monster
        // The outer cast is unchecked and relies on the monster's window being an NPCWindowView. A
        // null window stays null, which the tests' ASSERT_NE catches.
        auto* view = static_cast<NPCWindowView*>(static_cast<ViewController*>(monster_->window));
        return view;
    }
    // A label that can't be found gives a readable text, so the comparison fails with a message
    // and not with a crash.
    static std::string Text(NPCWindowView* w, engine::ui::ObjectRef<engine::ui::UILabel>& field) {
        auto* label = field.Get(w);
        return label ? label->text() : "(no label)";
    }
    // A missing inventory entry counts as 0, so the spending test passes whether the entry is
    // removed or kept with a count of 0.
    int Slingshots() {
        const auto entry = PlayerController::Instance()->Inventory()->GetInventoryItem(kSlingshot);
        return entry ? entry->Count : 0;
    }
    void GiveSlingshot() {
        PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(kSlingshot), 1, false);
    }
    PlayerInfoModel& Info() { return *PlayerController::Instance()->PlayerInfo(); }

    std::shared_ptr<NPCModel> kind_;
    std::shared_ptr<NPCData::NPCState> record_;
    Monster* monster_ = nullptr;
};

TEST_F(NPCWindowViewTest, PriceAndRewardModifiersShowAsPercentsAndScaleTheCost) {
    struct Case {
        float energy, coins;
        const char *energyBonus, *coinsBonus;
    };
    // The percent is the factor's distance from 1: 0.5 gives -50 and 1.25 gives +25, with the sign
    // written out. At exactly 1 the text is empty, not "+0%".
    for (const Case& c : {Case{1.f, 1.f, "", ""}, Case{0.5f, 1.25f, "(-50%)", "(+25%)"}}) {
        auto& m = *PlayerController::Instance()->Modifiers();
        m.EnergyPrice = c.energy;
        m.MonsterCoinsReward = c.coins;
        auto* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(NPCWindowView::instance, w);
        // The expected cost goes through the engine's own rounding, so a half would be settled the
        // same way on both sides.
        const int cost = engine::mathf::RoundToInt(c.energy * kind_->NeededEnergy());
        EXPECT_EQ(w->neededEnergy, cost) << c.energy;
        EXPECT_EQ(Text(w, w->EnergyAmount), "- " + std::to_string(cost));
        EXPECT_EQ(Text(w, w->energyBonus), c.energyBonus);
        EXPECT_EQ(Text(w, w->coinsBonus), c.coinsBonus);
        EXPECT_EQ(Text(w, w->CoinsAmount),
                  "x" + std::to_string(engine::mathf::RoundToInt(c.coins * kind_->CoinsReward())));
        // This test gives no slingshot, so the text must count none out of the one needed.
        EXPECT_NE(Text(w, w->Weapons).find("0/1"), std::string::npos) << Text(w, w->Weapons);
        EXPECT_TRUE(monster_->paused) << "the monster waits while its window is open";
        // The next case clicks the same monster again, so this window is closed and given 60
        // frames first.
        w->Close();
        Frames(60);
        EXPECT_FALSE(monster_->paused) << "closing without a fight resumes the walk";
    }
}

TEST_F(NPCWindowViewTest, AnAttackSpendsNothingWithoutTheWeaponOrTheEnergy) {
    // -1 means the hook was never called, since a real call passes the energy that is missing.
    int lowEnergy = -1;
    NPCWindowView::openLowEnergy = [&](ViewController*, int missing) { lowEnergy = missing; };
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->neededEnergy, 0);
    // The energy is exactly enough, so only the weapon can cause this refusal.
    Info().SetEnergy(w->neededEnergy);
    EXPECT_FALSE(w->OnAttackManualButtonClick()) << "no slingshot";
    EXPECT_EQ(Info().Energy(), w->neededEnergy);
    EXPECT_EQ(lowEnergy, -1);
    GiveSlingshot();
    // Now the weapon is there and the energy is one short, so the hook must receive needed -
    // (needed - 1) = 1, and the slingshot must stay.
    Info().SetEnergy(w->neededEnergy - 1);
    EXPECT_FALSE(w->OnAttackManualButtonClick()) << "one energy short";
    EXPECT_EQ(lowEnergy, 1);
    EXPECT_EQ(Slingshots(), 1);
    EXPECT_EQ(Info().Energy(), w->neededEnergy - 1);
    EXPECT_EQ(MapController::Instance()->attackedMonster, nullptr);
}

TEST_F(NPCWindowViewTest, AnAttackSpendsTheWeaponAndTheEnergyAndStartsTheBattle) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    GiveSlingshot();
    const int cost = w->neededEnergy;
    // The 4 extra points tell paying the cost apart from emptying the energy to 0.
    Info().SetEnergy(cost + 4);
    w->OnAttackManualButtonClick();
    EXPECT_EQ(Slingshots(), 0);
    EXPECT_EQ(Info().Energy(), 4);
    EXPECT_EQ(MapController::Instance()->attackedMonster, record_);
}

}  // namespace
