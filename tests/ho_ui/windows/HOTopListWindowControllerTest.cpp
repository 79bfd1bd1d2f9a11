/*
 * Builds a leaderboard pane from inline JSON, feeds it lists of entries and checks the rows it
 * makes. OnTopLoad is the centre of most tests: it merges the player's own positionInfo into the
 * list, fills the fixed top row with the first place and puts the others into Items. The toggle
 * test reaches the same rows through a hook whose answer it holds back. The fixture sets the
 * static hooks before the pane exists and restores them afterwards.
 */
#include "ho_ui/windows/HOTopListWindowController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ho/launch/LaunchHooks.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "support/TestSupport.h"

namespace {

// The component's fields name child objects by path, so a child renamed here must be renamed in
// the fields too. "%s" is filled in by Row, not by a printf call.
const char* kRow =
    R"({"name":"%s","components":[{"type":"UIWidget","width":240,"height":36},{"type":"HOCompleteWindowTopListItem","Number":"Number","Points":"Points",
 "Name":"Name","PlayerFill":"Fill","leaderboardPresent":"Present"}],"children":[
 {"name":"Fill","components":[{"type":"UISprite"}]},{"name":"Present","active":false,"components":[]},
 {"name":"Number","components":[{"type":"UILabel"}]},{"name":"Points","components":[{"type":"UILabel"}]},
 {"name":"Name","components":[{"type":"UILabel"}]}]})";

std::string Row(const char* name) {
    std::string s = kRow;
    s.replace(s.find("%s"), 2, name);
    return s;
}

// Two rows come from the same text: Top sits outside the scroll view and stays fixed, while Row
// inside the table is the template for the others. The clip is 120 high and a cell 40, so three
// table rows are visible at a time, which the scroll test relies on.
std::string PaneJson() {
    return R"({"name":"Pane","components":[{"type":"HOTopListWindowController","border":"Border",
      "TopPosition":"Border/Content/Top","Template":"Border/Content/Scroll/Table/Row","Table":"Border/Content/Scroll/Table",
      "Scroll":"Border/Content/Scroll","Loading":"Border/Loading","Content":"Border/Content"}],"children":[
      {"name":"Border","components":[{"type":"UISprite","width":100,"height":100}],"children":[
      {"name":"Loading","components":[]},{"name":"Content","children":[)" +
           Row("Top") + R"(,{"name":"Scroll","components":[{"type":"UIPanel","clipping":"SoftClip",
      "clipRegion":[0,0,240,120]},{"type":"UIScrollView","movement":"Vertical"}],"children":[{"name":"Table",
      "components":[{"type":"UIGrid","arrangement":"Vertical","cellHeight":40}],"children":[)" +
           Row("Row") + "]}]}]}]}]}";
}

LeaderboardPositionInfo Entry(std::string id, int points) { return {"Name " + id, points, id, "", 0}; }

// Points fall from 1000 by one per entry, so the list is already sorted and stays above the
// player's 50 at the sizes used here.
std::vector<LeaderboardPositionInfo> Better(int count) {
    std::vector<LeaderboardPositionInfo> out;
    for (int i = 0; i < count; ++i) out.push_back(Entry("p" + std::to_string(i), 1000 - i));
    return out;
}

class HOTopListTest : public qmtest::AppTest {
protected:
    HOTopListTest() : savedId_(LaunchHooks::backendPlayerId), savedLogged_(PreviewHooks::logged) {
        // The id must equal that of positionInfo below, since it is how a board entry is known to
        // be the player's.
        LaunchHooks::backendPlayerId = [] { return std::string("me"); };
        tpl_ = engine::Resources::ParseTemplate(PaneJson(), "test");
        pane = engine::Resources::Instantiate(*tpl_)->GetComponent<HOTopListWindowController>();
        pane->positionInfo = Entry("me", 50);
    }
    ~HOTopListTest() override {
        LaunchHooks::backendPlayerId = savedId_;
        PreviewHooks::logged = savedLogged_;
        PreviewHooks::getTopListForLocation = savedTop_;
    }
    static std::string Text(HOCompleteWindowTopListItem* row, const char* label) {
        return row->transform()->Find(label)->gameObject()->GetComponent<engine::ui::UILabel>()->text();
    }
    static engine::Color Fill(HOCompleteWindowTopListItem* row) {
        return row->transform()->Find("Fill")->gameObject()->GetComponent<engine::ui::UISprite>()->color();
    }
    // Place 2 is Items[0], so a place p above 1 reads Items[p - 2]; the caller keeps p within the
    // rows loaded.
    HOCompleteWindowTopListItem* RowAt(int place) {  // place 1 is the fixed top row
        return place == 1 ? pane->TopPosition.Get(pane) : pane->Items[std::size_t(place - 2)].Get();
    }

    std::shared_ptr<const engine::Template> tpl_;
    HOTopListWindowController* pane = nullptr;
    decltype(LaunchHooks::backendPlayerId) savedId_;
    decltype(PreviewHooks::logged) savedLogged_;
    decltype(PreviewHooks::getTopListForLocation) savedTop_ = PreviewHooks::getTopListForLocation;
};

}  // namespace

TEST_F(HOTopListTest, ThePlayersRowIsMergedWhereItsPointsPutIt) {
    struct Case {
        const char* what;
        std::vector<LeaderboardPositionInfo> list;
        int playerPlace;
        std::size_t rows;  // below the top row
    };
    auto withMe = Better(10);
    withMe[7] = Entry("me", 3);  // the board already holds the player (k = 7)
    // Ten places are the limit: with ten better entries the player takes place 10 and the tenth of
    // them drops out, leaving nine rows below the top. With four better the player is added as the
    // fifth. An entry already on the board keeps its place, index 7 being place 8, and is not
    // added a second time.
    for (const Case& c : {Case{"empty", {}, 1, 0}, Case{"ten better", Better(10), 10, 9},
                          Case{"four better", Better(4), 5, 4}, Case{"on the board", withMe, 8, 9}}) {
        pane->OnTopLoad(c.list);
        ASSERT_EQ(pane->Items.size(), c.rows) << c.what;
        EXPECT_EQ(pane->PlayerIndex(), c.playerPlace - 1) << c.what;
        auto* mine = RowAt(c.playerPlace);
        EXPECT_EQ(Text(mine, "Number"), std::to_string(c.playerPlace)) << c.what;
        EXPECT_EQ(Text(mine, "Name"), "Name me") << c.what;
        // The first place never takes the player's colour.
        const auto colour =
            c.playerPlace == 1 ? HOCompleteWindowTopListItem::Transparent : HOCompleteWindowTopListItem::PlayerColor;
        if (c.playerPlace > 3) {
            EXPECT_EQ(Fill(mine), colour) << c.what;
        }
        for (int place = 2; place <= int(c.rows) + 1; ++place)
            EXPECT_EQ(RowAt(place)->leaderboardPresent.Get(RowAt(place))->activeSelf(), place <= 3) << place;
        // Rows of the next list replace these.
        for (auto& row : pane->Items) engine::GameObject::DestroyImmediate(row->gameObject());
        // Emptied together with the objects, so that the next case counts only its own rows and
        // Items holds no destroyed ones.
        pane->Items.clear();
    }
    EXPECT_EQ(Text(RowAt(1), "Points"), "1000");
}

TEST_F(HOTopListTest, APlayerFurtherDownScrollsToStandThird) {
    auto near = Better(10);
    near[2] = Entry("me", 3);  // up to the fourth row nothing scrolls
    auto list = Better(10);
    list[7] = Entry("me", 3);
    auto* table = pane->Table.Get(pane);
    auto* scroll = pane->Scroll.Get(pane);
    pane->OnTopLoad(near);
    // This list puts the player at place 3, which needs no scrolling, so the position serves as
    // the baseline.
    const float before = scroll->transform()->localPosition().y;
    for (auto& row : pane->Items) engine::GameObject::DestroyImmediate(row->gameObject());
    pane->Items.clear();
    pane->OnTopLoad(list);
    // Place 8 is Items[6]. Moving four rows out of view leaves Items[4] first in the clip and the
    // player third, a shift of 4 * 40 = 160.
    EXPECT_FLOAT_EQ(scroll->transform()->localPosition().y - before, table->cellHeight * 4);
}

TEST_F(HOTopListTest, AToggleChangeDropsTheRowsBeforeTheAnswerAndNeedsALogin) {
    pane->OnTopLoad(Better(4));
    ASSERT_EQ(pane->Items.size(), 4u);
    // Set by hand because this test does not call Init.
    pane->initFinished = true;
    PreviewHooks::logged = [] { return false; };
    pane->OnFriendsOnly();  // not logged in: the pane stays as it is
    EXPECT_EQ(pane->Items.size(), 4u);
    PreviewHooks::logged = [] { return true; };
    PreviewHooks::EntriesAnswer pending;
    // The answer is stored instead of called, which lets the test look at the pane between the
    // request and its reply.
    PreviewHooks::getTopListForLocation = [&](const std::string&, PreviewHooks::EntriesAnswer a,
                                              PreviewHooks::ErrorAnswer) { pending = a; };
    pane->OnFriendsOnly();
    EXPECT_TRUE(pane->Items.empty());
    ASSERT_TRUE(pending);
    pending(Better(2));
    // Two entries and the player make three places: one in the fixed top row and two in Items.
    EXPECT_EQ(pane->Items.size(), 2u);
}

TEST_F(HOTopListTest, InThePreviewTheFrameSlidesInFromTheRight) {
    pane->Init(nullptr, "Greenhouse", true, 120);
    auto* frame = pane->border.Get(pane);
    EXPECT_EQ(frame->width(), 268);
    EXPECT_EQ(frame->height(), 540);
    // The frame waits one full width to the right of its resting place, at -378 + 268 = -110, and
    // Show brings it back to -378.
    EXPECT_FLOAT_EQ(frame->transform()->localPosition().x, -378.f + 268.f);
    EXPECT_FLOAT_EQ(frame->alpha(), 0.f);
    EXPECT_EQ(pane->LeaderboardName, "Greenhouse");
    pane->Show();
    Frames(1, 0.1f);
    Frames(3, 0.1f);
    EXPECT_FLOAT_EQ(frame->transform()->localPosition().x, -378.f);
    EXPECT_FLOAT_EQ(frame->alpha(), 1.f);
}

// A name is the player's own text on one line: as written when it fits, else cut with an ellipsis so that the
// rest fits; brackets are shown, not read as markup.
TEST_F(HOTopListTest, ANameShowsAsWrittenOnOneLineCutWithAnEllipsisWhenLong) {
    auto* go = engine::Resources::Instantiate(*engine::Resources::ParseTemplate(
        R"({"name":"Name","components":[{"type":"UILabel","width":110,"height":30,"fontSize":18}]})", "test"));
    auto* label = go->GetComponent<engine::ui::UILabel>();
    struct Case {
        std::string name;
        bool cut;
    };
    for (const Case& c : {Case{"Pip", false}, Case{"何雯", false}, Case{"[ff0000]Red", false},
                          Case{"Juniper Vale-Hawthorne of the Far Hills", true},
                          Case{"一二三四五六七八九十一二三四五六七八九十", true}}) {
        HOCompleteWindowTopListItem::ShowName(*label, c.name);
        EXPECT_EQ(label->lineCount(), 1) << c.name;
        EXPECT_TRUE(label->fits()) << c.name;
        EXPECT_LE(label->printedSize().x, 110.f) << c.name;
        const std::string shown = label->processedText();
        if (!c.cut) {
            EXPECT_EQ(shown, c.name);
            continue;
        }
        // The ellipsis takes three bytes in UTF-8, so the text must be longer than that before the
        // last three are split off.
        ASSERT_GT(shown.size(), 3u) << c.name;
        EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for a prefix.
        EXPECT_EQ(c.name.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "a start of the name: " << shown;
    }
}
