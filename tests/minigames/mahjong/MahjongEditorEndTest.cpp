// A test play from the layout editor ends back in the editor: neither end window opens and the location's
// record is not counted.
#include <gtest/gtest.h>

#include "MahjongWorld.h"

namespace {

class MahjongEditorEndTest : public mahjongtest::MahjongWorld {
protected:
    ~MahjongEditorEndTest() override { MahjongGame::inEditor = false; }
};

TEST_F(MahjongEditorEndTest, WonAndFailedTestPlaysSkipTheEndWindowsOnlyWhileInTheEditor) {
    UseLayout("TeaCup");
    Build();
    ASSERT_TRUE(mahjong);
    const int life = location_->HOData()->ModeLifeTime;
    MahjongGame::inEditor = true;
    launcher->CloseGameFromWin();
    launcher->CloseGameFromFail();
    EXPECT_FALSE(complete);
    EXPECT_FALSE(fail);
    EXPECT_EQ(location_->HOData()->ModeLifeTime, life);

    MahjongGame::inEditor = false;
    launcher->CloseGameFromFail();
    EXPECT_TRUE(fail) << "an ordinary play ends as before";
}

}  // namespace
