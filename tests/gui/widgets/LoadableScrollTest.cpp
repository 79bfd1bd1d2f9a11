/*
 * Tests a scrolling list that loads its entries page by page and keeps row objects only for the
 * part in and near the view. A fake server stores the list's requests, and a test answers or fails
 * them when it chooses, so the list's state can be checked while a request is still open.
 * Scrolling is done by moving the panel's clip offset, which makes the list refresh its rows and
 * ask for further pages. Since an entry is a number equal to its server position, a wrong slot or
 * a wrongly joined page shows up at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/PoolManagerEx.h"
#include "gui/widgets/LoadableScrollContainer.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIScrollView.h"
#include "support/TestSupport.h"

using engine::GameObject;

namespace {

// A row that counts how often rows are made, so tests see reuse.
class ScrollTestRow : public PoolSceneBehaviourEx {
public:
    // Shared by all rows, so the fixture sets it to zero before it makes the template. The
    // template counts as one.
    static inline int made = 0;
    int shown = -1;

protected:
    void OnCreate() override {
        PoolSceneBehaviourEx::OnCreate();
        ++made;
    }
};
QM_COMPONENT(ScrollTestRow, "ScrollTestRow");

using Entry = int;  // an entry is its own server position
using List = LoadableScroll<ScrollTestRow, Entry>;

// A server of `total` entries answering page requests when the test says so, or failing them.
struct PageServer {
    // A stored request with its two callbacks. Keeping them lets a test answer late, twice or with
    // an error.
    struct Pending {
        int position;
        List::OnLoaded onLoaded;
        List::OnError onError;
    };
    int total = 1000;
    int pageSize = 10;
    std::vector<Pending> pending;
    std::vector<int> asked;

    // The function holds a pointer to this server, so the server must outlive the list. Assigning
    // a fresh PageServer to the same object keeps the pointer valid.
    List::LoadFunc Loader() {
        return [this](int position, List::OnLoaded ok, List::OnError fail) {
            asked.push_back(position);
            pending.push_back({position, std::move(ok), std::move(fail)});
        };
    }
    static std::vector<Entry> Page(int from, int count) {
        std::vector<Entry> v;
        for (int i = 0; i < count; ++i) v.push_back(from + i);
        return v;
    }
    // Answers the stored requests with count entries, or with a full page when count is negative.
    // A count of 0 is a real, empty page.
    void Answer(int count = -1) {
        // The requests are moved out first because an answer can make the list ask again at once.
        // That adds to pending, which would break a loop running over it.
        auto all = std::move(pending);
        pending.clear();
        for (auto& p : all) p.onLoaded(Page(p.position, count < 0 ? pageSize : count));
    }
    void Fail() {
        auto all = std::move(pending);
        pending.clear();
        for (auto& p : all) p.onError("no connection");
    }
};

class LoadableScrollTest : public qmtest::AppTest {
protected:
    LoadableScrollTest() {
        ScrollTestRow::made = 0;
        pool = GameObject::Create("Pool")->AddComponent<PoolManagerEx>();
        GameObject* viewGo = GameObject::Create("View");
        panel = viewGo->AddComponent<engine::ui::UIPanel>();
        panel->clipping = engine::ui::UIPanel::Clipping::SoftClip;
        // The view is 500 high and centred on zero, so its top edge is at y 250.
        panel->SetBaseClipRegion({0, 0, 400, 500});
        view = viewGo->AddComponent<engine::ui::UIScrollView>();
        view->movement = engine::ui::UIScrollView::Movement::Vertical;
        grid = GameObject::Create("Grid", viewGo->transform())->AddComponent<engine::ui::UIGrid>();
        grid->cellHeight = 90;
        GameObject* tplGo = GameObject::Create("Row");
        rowTemplate = tplGo->AddComponent<ScrollTestRow>();
        tplGo->SetActive(false);
        mark = GameObject::Create("Loading");
        list = std::make_unique<List>(pool, mark, view, grid, rowTemplate);
    }

    void Init() {
        list->Init(
            server.Loader(),
            [this](int p, ScrollTestRow* row, const Entry& e) {
                ++inits;
                row->shown = e;
                EXPECT_EQ(p, e) << "a row shows the entry of its own position";
            },
            [this](ScrollTestRow* row) {
                ++deInits;
                row->shown = -1;
            });
    }
    // Scrolling down moves the clip offset towards negative y, one cell of 90 per row: row 5 is at
    // -450. Fractions stop between two rows.
    void ScrollToRow(float t) { panel->SetClipOffset({0, -90.f * t}); }
    // A slot without a row object is null. Slot i belongs to position currentMinPos + i, so the
    // result is in server positions.
    std::vector<int> AliveRows() const {
        std::vector<int> alive;
        for (std::size_t i = 0; i < list->gridItems.size(); ++i)
            if (list->gridItems[i]) alive.push_back(list->currentMinPos + static_cast<int>(i));
        return alive;
    }
    void ExpectEntriesMatchSlots() const {
        ASSERT_EQ(list->dataItems.size(), list->gridItems.size());
        for (std::size_t i = 0; i < list->dataItems.size(); ++i)
            ASSERT_EQ(list->dataItems[i], list->currentMinPos + static_cast<int>(i)) << "slot " << i;
        // currentMaxPos is one past the last known entry: 20 entries from position 0 give 20.
        EXPECT_EQ(list->currentMaxPos, list->currentMinPos + static_cast<int>(list->dataItems.size()));
    }
    static std::vector<int> Range(int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i) v.push_back(i);
        return v;
    }

    PageServer server;
    PoolManagerEx* pool = nullptr;
    engine::ui::UIPanel* panel = nullptr;
    engine::ui::UIScrollView* view = nullptr;
    engine::ui::UIGrid* grid = nullptr;
    ScrollTestRow* rowTemplate = nullptr;
    GameObject* mark = nullptr;
    std::unique_ptr<List> list;
    int inits = 0, deInits = 0;
};

TEST_F(LoadableScrollTest, KeepsRowsAliveOnlyInAndNearTheViewAndReusesThem) {
    Init();
    EXPECT_TRUE(list->loading);
    EXPECT_TRUE(mark->activeSelf());
    ASSERT_EQ(server.asked, std::vector<int>{0});
    server.Answer(20);
    EXPECT_FALSE(list->loading);
    EXPECT_FALSE(mark->activeSelf());
    // 500 / 90 is about 5.6, so six rows are needed to cover the view.
    EXPECT_EQ(std::ceil(list->ratioPanelRow), 6);
    // Two more rows are kept beyond the view on either side: at the top that gives 0 to 6 + 2 = 8,
    // and at row 5 it gives 5 - 2 = 3 to 5 + 6 + 2 = 13.
    EXPECT_EQ(AliveRows(), Range(0, 8));
    for (int p : {0, 4, 8})
        EXPECT_FLOAT_EQ(list->gridItems[p]->transform()->localPosition().y, 250.f - 90.f * p - 45.f) << p;
    EXPECT_EQ(server.asked.size(), 1u) << "20 known entries cover the view";
    // Counting creations shows the reuse: 11 rows are alive after the scroll, yet just two new
    // ones are made, because rows 0 to 2 were released.
    EXPECT_EQ(ScrollTestRow::made, 1 + 9) << "the template and nine rows";

    ScrollToRow(5);
    EXPECT_EQ(AliveRows(), Range(3, 13));
    EXPECT_EQ(deInits, 3);
    EXPECT_EQ(ScrollTestRow::made, 1 + 11) << "three rows came back from the pool";
    ScrollToRow(0);
    EXPECT_EQ(AliveRows(), Range(0, 8));
    EXPECT_EQ(ScrollTestRow::made, 1 + 11);
}

TEST_F(LoadableScrollTest, AsksTheNextPageWhileTheViewNearsTheEnd) {
    // The two sides of the limit at the top of the list: with 7 known entries the next page is
    // asked at once, from position 7, while 8 are enough.
    for (int known : {7, 8}) {
        server = PageServer{};
        list = std::make_unique<List>(pool, mark, view, grid, rowTemplate);
        Init();
        server.Answer(known);
        EXPECT_EQ(server.asked.size(), known <= 7 ? 2u : 1u) << known << " known";
        if (known <= 7) {
            EXPECT_EQ(server.asked.back(), known);
        }
        list->Clear();
    }
}

TEST_F(LoadableScrollTest, PagesAtEitherEndKeepEntriesAndSlotsOneToOne) {
    Init();
    server.Answer(20);
    // Jump to a page at 20, then scroll back up: the page before it is asked from 10.
    list->SetPlayerPosition(20, std::make_shared<const std::vector<Entry>>(PageServer::Page(20, 10)),
                            [](const Entry&) { return false; });
    // The jump replaces the 20 known entries with 20 to 29 instead of joining them.
    EXPECT_EQ(list->currentMinPos, 20);
    ASSERT_FALSE(server.pending.empty());
    EXPECT_EQ(server.asked.back(), 10);
    // The answer holds 10 to 21. Entries 20 and 21 are already known, and keeping them again would
    // shift the later entries off their slots.
    server.Answer(12);  // longer than a page: only the entries before the first known one are new
    EXPECT_EQ(list->currentMinPos, 10);
    ExpectEntriesMatchSlots();

    ScrollToRow(35);
    ASSERT_FALSE(server.pending.empty());
    EXPECT_EQ(server.asked.back(), 30);
    // The answer holds 30 to 41, so the end moves to 42.
    server.Answer(12);  // a page at the end keeps every entry it brings
    EXPECT_EQ(list->currentMaxPos, 42);
    ExpectEntriesMatchSlots();
    for (int p : AliveRows()) EXPECT_EQ(list->gridItems[p - list->currentMinPos]->shown, p);
}

TEST_F(LoadableScrollTest, OneRequestAtATimeAndAFailedOneLetsTheNextScrollAskAgain) {
    Init();
    server.Answer(7);
    // Seven entries do not fill the view and its margin, so a second request is already open
    // before the scrolling starts.
    ASSERT_EQ(server.pending.size(), 1u);
    ScrollToRow(1);
    ScrollToRow(2);
    EXPECT_EQ(server.pending.size(), 1u) << "no second request while one runs";
    {
        qmtest::LogCapture quiet;
        server.Fail();
        EXPECT_TRUE(quiet.Contains("no connection"));
    }
    // A failure must clear the loading flag and hide the mark; with the flag still set, the next
    // scroll could not ask again.
    EXPECT_FALSE(list->loading);
    EXPECT_FALSE(mark->activeSelf());
    ScrollToRow(2.5f);
    EXPECT_EQ(server.pending.size(), 1u) << "the list is not dead after a failure " << list->loading << " "
                                         << server.asked.size() << " q " << list->commandsQueue->Count();
    server.Answer(0);  // an empty page adds nothing
    EXPECT_EQ(list->currentMaxPos, 7);
    ExpectEntriesMatchSlots();
}

TEST_F(LoadableScrollTest, StaleAndRepeatedAnswersAreDropped) {
    Init();
    // A copy of the request keeps its callbacks usable, so the same answer can be delivered twice.
    // The second must not raise the end to 40.
    auto first = server.pending.front();
    server.pending.clear();
    first.onLoaded(PageServer::Page(0, 20));
    first.onLoaded(PageServer::Page(0, 20));  // twice
    EXPECT_EQ(list->currentMaxPos, 20);

    ScrollToRow(15);
    ASSERT_EQ(server.pending.size(), 1u);
    // Clear comes while a request is still open. Its answer belongs to the old content and must
    // not fill the emptied list.
    list->Clear();
    server.Answer();  // after Clear
    EXPECT_TRUE(list->dataItems.empty());
    EXPECT_EQ(list->currentMaxPos, 0);
    // The queue still works: a new Init asks its first page.
    Init();
    ASSERT_EQ(server.pending.size(), 1u);
    server.Answer(5);
    EXPECT_EQ(list->currentMaxPos, 5);
}

TEST_F(LoadableScrollTest, JumpToThePlayersEntry) {
    struct Case {
        const char* label;
        int position;
        int playerAt;  // -1: none of the entries
        int target;
    };
    // With a match the list scrolls one row past the player: third of the page from 40 is 42, so
    // row 43. It stops at the last entry, 49. Without a match it goes to the row before the page,
    // 39, but not below 0.
    for (const Case& c : {Case{"player third", 40, 2, 43}, Case{"player last", 40, 9, 49}, Case{"no match", 40, -1, 39},
                          Case{"no match at 0", 0, -1, 0}}) {
        server = PageServer{};
        // The old list is destroyed before the shared panel is moved back to its starting place
        // for the next case.
        list.reset();
        panel->SetClipOffset({0, 0});
        panel->transform()->SetLocalPosition({0, 0, 0});
        list = std::make_unique<List>(pool, mark, view, grid, rowTemplate);
        Init();
        server.Answer(20);
        auto entries = std::make_shared<const std::vector<Entry>>(PageServer::Page(c.position, 10));
        const int player = c.playerAt < 0 ? -1 : c.position + c.playerAt;
        list->SetPlayerPosition(c.position, entries, [player](const Entry& e) { return e == player; });
        EXPECT_FLOAT_EQ(panel->clipOffset().y, -90.f * c.target) << c.label;
        EXPECT_EQ(list->currentMinPos, c.position) << c.label;
        EXPECT_EQ(list->currentMaxPos, c.position + 10) << c.label;
        ExpectEntriesMatchSlots();
    }
    const auto before = panel->clipOffset();
    // The predicate would accept any entry, so an unchanged offset is due to the missing entries
    // alone.
    list->SetPlayerPosition(10, nullptr, [](const Entry&) { return true; });
    EXPECT_EQ(panel->clipOffset().y, before.y) << "without entries nothing changes";
}

TEST_F(LoadableScrollTest, ClearGivesEveryRowBackAndDropsTheClipHandler) {
    Init();
    server.Answer(20);
    const std::size_t handlers = panel->onClipMove.Count();
    list->Clear();
    // Nine rows, 0 to 8, were alive, and each goes back through the release callback once.
    EXPECT_EQ(deInits, 9);
    EXPECT_TRUE(list->gridItems.empty());
    EXPECT_TRUE(list->dataItems.empty());
    EXPECT_EQ(panel->onClipMove.Count(), handlers - 1);
    Init();
    EXPECT_FLOAT_EQ(list->panelHeight, 500.f);
    server.Answer(20);
    EXPECT_EQ(AliveRows(), Range(0, 8));
    // The second Init adds its clip handler once; a handler left over from the first would give
    // one more than before.
    EXPECT_EQ(panel->onClipMove.Count(), handlers);
}

TEST_F(LoadableScrollTest, ContainerWithoutItsPartsLogsAndStaysEmpty) {
    auto* container = GameObject::Create("GuildList")->AddComponent<LoadableScrollContainer>();
    container->poolManager = pool;
    container->scrollView = view;
    container->itemTemplate = rowTemplate;
    qmtest::LogCapture quiet;
    container->Init<ScrollTestRow, Entry>(server.Loader(), nullptr, nullptr);
    EXPECT_TRUE(quiet.Contains("LoadableScrollContainer GuildList lacks its grid"));
    // The container must not count as started when a part is missing, so the same object can be
    // initialised again once its grid is set.
    EXPECT_FALSE(container->inited);
    EXPECT_TRUE(server.asked.empty());
    container->grid = grid;
    container->Init<ScrollTestRow, Entry>(server.Loader(), nullptr, nullptr);
    EXPECT_TRUE(container->inited);
    EXPECT_EQ(server.asked.size(), 1u);
}

}  // namespace
