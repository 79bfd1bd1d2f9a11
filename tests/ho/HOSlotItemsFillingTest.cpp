/*
 * Exercises the draws that decide which reward candidates a location gives: a single draw for one
 * item, the filling of several slots, and the shares each candidate would get. Candidates are
 * built in memory, and each keeps its draw bag in PercentageList between calls, so repeated draws
 * on one candidate depend on each other. Results are shuffled, so the tests count hits over whole
 * bags or pick chances for which every order gives the same answer. The last test needs the loaded
 * world, because the cap compares against items really held.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LocationTestSupport.h"
#include "ho/HOSlotItemsFilling.h"
#include "player/PlayerInfoModifiers.h"

namespace {

using Item = InventoryModel::Item;
using ItemPtr = std::shared_ptr<Item>;
using Filling = HOSlotItemsFilling;

// A candidate over a definition of its own: `own` is its priority-pass chance, `global` the model's.
ItemPtr Candidate(const std::string& name, float own, float global, bool prioritized = false) {
    auto model = std::make_shared<ItemModel>(name);
    model->GlobalHORewardProbability = global;
    model->MaxCountInInventory = -1;
    auto item = std::make_shared<Item>(model, 1, own);
    item->Prioritized = prioritized;
    return item;
}

// Offers one candidate for one slot again and again and counts the non-empty results. The bag
// stays with the candidate between draws, so four draws at a chance of 0.25 use up exactly one
// bag.
int TimesGiven(const ItemPtr& candidate, int draws, bool guarantied, const Filling::Player& player = {}) {
    int given = 0;
    for (int i = 0; i < draws; ++i)
        if (!Filling::GetSlotItems({candidate}, 1, guarantied, false, player).empty()) ++given;
    return given;
}

}  // namespace

TEST(SlotItemsFilling, BagsHoldOneHitPerChance) {
    qmtest::LogCapture log;
    qmtest::QuietLog quiet;
    struct Case {
        float chance;
        std::size_t bag;  // 0: no bag, never given
    };
    // The bag size is 1 / chance cut to a whole number: 0.4 gives 2.5 and a bag of 2, 0.7 gives
    // 1.43 and a bag of 1. A chance above 1 still gets one entry, and 0.00001 would ask for 100000
    // entries but stops at 10000.
    for (const Case& c : {Case{0.25f, 4}, Case{0.4f, 2}, Case{0.7f, 1}, Case{1.f, 1}, Case{3.f, 1}, Case{0.f, 0},
                          Case{-0.3f, 0}, Case{0.00001f, 10000}}) {
        const auto item = Candidate("Items.Test", c.chance, 0.f);
        // With the last argument true the call makes the bag but takes nothing out, so its full
        // size can be counted. The draws further down pass false and use entries up.
        const bool hit = Filling::ProcessItemWithPercentage(*item, false, true);
        EXPECT_EQ(item->PercentageList.size(), c.bag) << c.chance;
        EXPECT_EQ(std::ranges::count(item->PercentageList, true), c.bag ? 1 : 0) << c.chance;
        // With two or more entries the result depends on where the hit was shuffled to, so it is
        // checked only where it is certain.
        if (c.bag <= 1) {
            EXPECT_EQ(hit, c.bag == 1) << c.chance;
        }

        // Real draws: exactly one hit per bag, three bags in a row.
        int hits = 0;
        // Each bool adds 0 or 1. For a bag of 0 the loop never runs, which leaves hits at 0.
        for (std::size_t i = 0; i < 3 * c.bag; ++i) hits += Filling::ProcessItemWithPercentage(*item, false, false);
        EXPECT_EQ(hits, c.bag ? 3 : 0) << c.chance;
    }
    // Only the 0.00001 case passes the limit. The first call makes one bag, and the 30000 real
    // draws empty it and make two more.
    EXPECT_EQ(log.Count("asks a draw bag above 10000 entries"), 3) << "one line per bag made";
}

TEST(SlotItemsFilling, PrioritisedCandidates) {
    struct Case {
        const char* label;
        float own;
        bool guarantied, questMode;
        int given;  // of four draws
    };
    // Either kind of guarantee turns a chance of 0.25 into a hit on every draw, but a chance of 0
    // stays at nothing even with both set.
    for (const Case& c : {Case{"guaranteed", 0.25f, true, false, 4}, Case{"quest-reward amulet", 0.25f, false, true, 4},
                          Case{"by its own bag", 0.25f, false, false, 1}, Case{"no chance", 0.f, true, true, 0}}) {
        PlayerInfoModifiers modifiers;
        modifiers.GuarantiedHORewardFromQuestMode = c.questMode;
        // The global chance would always hit: a prioritised candidate never reaches the chance pass.
        const auto item = Candidate("Items.Test", c.own, 1.f, true);
        EXPECT_EQ(TimesGiven(item, 4, c.guarantied, {&modifiers, nullptr}), c.given) << c.label;
    }
    EXPECT_EQ(TimesGiven(Candidate("Items.Plain", 0.f, 1.f), 4, true), 0) << "Percentage 0 takes part in no pass";
}

TEST(SlotItemsFilling, ChancePassFillsUpToTheCount) {
    const auto a = Candidate("Items.A", 0.5f, 1.f);
    const auto b = Candidate("Items.B", 0.5f, 1.f);
    const auto c = Candidate("Items.C", 0.5f, 1.f);
    auto given = Filling::GetSlotItems({a, b}, 2, false, false, {});
    EXPECT_EQ(given.size(), 2u) << "both hit, whatever the shuffle";
    // All three would hit at a global chance of 1, so it is the count of 2 that ends the pass.
    // Which two come out depends on the shuffle.
    given = Filling::GetSlotItems({a, b, c}, 2, false, false, {});
    EXPECT_EQ(given.size(), 2u);
    // Its global chance of 0 rules out the chance pass, so it can only have come from the priority
    // pass, which takes the single place before the other candidate is tried.
    const auto prioritised = Candidate("Items.P", 1.f, 0.f, true);
    given = Filling::GetSlotItems({a, prioritised}, 1, false, false, {});
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0], prioritised) << "the priority pass comes first";
}

TEST(SlotItemsFilling, SharesLeaveBagsAsTheyWere) {
    const auto a = Candidate("Items.A", 0.5f, 0.25f);
    // A partly used bag of the four entries that 0.25 asks for. Calculating shares must not draw
    // from it or fill it up again.
    a->PercentageList = {true, false, false};
    const auto b = Candidate("Items.B", 0.5f, 1.f);
    const auto c = Candidate("Items.C", 0.5f, 0.5f);
    const auto shares = Filling::CalcSlotItemsProbs({a, b, c}, 2, false, {});
    EXPECT_EQ(a->PercentageList, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(b->PercentageList, std::vector<bool>{true}) << "an empty bag gains one";
    EXPECT_EQ(c->PercentageList.size(), 2u);
    float sum = 0.f;
    for (const auto& s : shares) sum += s->Percentage;
    // Shares are percentages of the whole; the tolerance covers rounding in the float sum.
    EXPECT_NEAR(sum, 100.f, 1e-3f);
    // A share is written to Percentage, the field that also holds a candidate's own chance, so
    // handing back an original would mean its chance had been overwritten.
    EXPECT_TRUE(std::ranges::none_of(shares, [&](const ItemPtr& s) { return s == a || s == b || s == c; }))
        << "the tally holds new items";
}

class SlotItemsCap : public qmtest::LocationWorld {};

TEST_F(SlotItemsCap, TheCapAppliesAfterThePriorityPass) {
    const auto inventory = state_->GetModel<InventoryModel>(InventoryModel::Path);
    const auto magnet = state_->GetModel<ItemModel>("Items.HOTools.Magnet");
    ASSERT_TRUE(inventory && magnet);
    inventory->AddInventoryItem(magnet, 1, false);
    // Read after adding, since the player may have held some before. The cap is then set to
    // exactly this number.
    const int held = inventory->GetInventoryItem(magnet->GetFullPath())->Count;
    magnet->MaxCountInInventory = held;
    magnet->GlobalHORewardProbability = 1.f;
    const Filling::Player player{nullptr, inventory.get()};

    auto plain = std::make_shared<Item>(magnet, 1, 0.5f);
    // The draw is guaranteed and the global chance is 1, so nothing but the cap can keep the item
    // back.
    EXPECT_TRUE(Filling::GetSlotItems({plain}, 1, true, false, player).empty()) << "held up to the cap";
    auto prioritised = std::make_shared<Item>(magnet, 1, 0.5f);
    prioritised->Prioritized = true;
    EXPECT_EQ(Filling::GetSlotItems({prioritised}, 1, true, false, player).size(), 1u);
    // Both items share this model, so raising its cap by one applies to the plain item built
    // earlier and lets it through.
    magnet->MaxCountInInventory = held + 1;
    EXPECT_EQ(Filling::GetSlotItems({plain}, 1, true, false, player).size(), 1u);
}
