/*
 * Checks how a battle's board is chosen from the number of kills: the last row in list order whose
 * kill count has been reached gives the layout, and a missing row or an empty layout list gives
 * none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/memorycards/MemoryCardsGameSettings.h"

namespace {

using MiniGames::MemoryCards::MemoryCardsGameSettings;

// Names each row's single layout after its kill count, so the chosen name tells which row was
// used.
std::vector<MemoryCardsGameSettings::LevelSettings> Rows(const std::vector<int>& kills) {
    std::vector<MemoryCardsGameSettings::LevelSettings> rows;
    for (int k : kills) rows.push_back({k, {"Board-" + std::to_string(k)}});
    return rows;
}

}  // namespace

TEST(MemoryCardsGameSettings, TheLastReachedRowInListOrderHolds) {
    struct Case {
        std::vector<int> rows;
        int kills, row;
    };
    // With rows 0, 15, 5 and 7 kills, row 1 is not reached but row 2 is, so 2 holds. If no row is
    // reached, or there are no rows, the answer is row 0.
    for (const Case& c : {Case{{0, 5, 15}, 0, 0}, Case{{0, 5, 15}, 15, 2}, Case{{0, 5, 15}, 7, 1},
                          Case{{0, 15, 5}, 7, 2}, Case{{5, 10}, 0, 0}, Case{{}, 3, 0}}) {
        MemoryCardsGameSettings s;
        s.Levels = Rows(c.rows);
        EXPECT_EQ(s.RowFor(c.kills), c.row) << c.kills << " kills over " << c.rows.size() << " rows";
    }
    MemoryCardsGameSettings s;
    s.Levels = Rows({0, 15, 5});
    EXPECT_EQ(s.LayoutFor(7), "Board-5");
}

TEST(MemoryCardsGameSettings, NoRowsOrNoLayoutsGiveNoBoard) {
    EXPECT_FALSE(MemoryCardsGameSettings{}.LayoutFor(0));
    MemoryCardsGameSettings s;
    s.Levels = Rows({0, 5});
    // Six kills reach the emptied row, and the search does not fall back to the row before it;
    // four kills still use row 0.
    s.Levels[1].Layouts.clear();
    EXPECT_FALSE(s.LayoutFor(6));
    EXPECT_TRUE(s.LayoutFor(4));
}
