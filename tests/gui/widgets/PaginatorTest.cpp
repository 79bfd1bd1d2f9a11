/*
 * Drives a paginator through its page count and active page, and checks the dots, their fades and
 * the label text. The fixture wires up a minimal pager by hand from a dot template, a grid and a
 * label. Init must come before SetActivePage, because it makes the dots that a page index refers
 * to. The fades run on the tween engine, whose state is static, so the fixture resets it before
 * and after a test, and frames have to be stepped before alpha is read.
 */
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/widgets/Paginator.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/text/UILabel.h"
#include "support/TestSupport.h"

using engine::GameObject;

namespace {

class PaginatorTest : public qmtest::AppTest {
protected:
    PaginatorTest() {
        engine::TweenEngine::reset();
        InstancesManager::LocalizationInit();
        if (LocalizationManager::Current())
            LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
        GameObject* dotTpl = GameObject::Create("Dot");
        auto* dot = dotTpl->AddComponent<PageDot>();
        dot->page = dotTpl->AddComponent<engine::AtlasSprite>();
        // The template is inactive, so Init has to switch the copies on itself; the five-page test
        // checks this on item 3.
        dotTpl->SetActive(false);
        GameObject* go = GameObject::Create("Pager");
        pager = go->AddComponent<Paginator>();
        pager->itemTemplate = dot;
        pager->grid = GameObject::Create("Grid", go->transform())->AddComponent<engine::ui::UIGrid>();
        pager->pageNumber = GameObject::Create("Label", go->transform())->AddComponent<engine::ui::UILabel>();
    }
    ~PaginatorTest() override { engine::TweenEngine::reset(); }
    float Alpha(int i) { return pager->items[i]->page->color().a; }
    Paginator* pager = nullptr;
};

TEST_F(PaginatorTest, OnePageHasNoDotsAndAnEmptyLabel) {
    // Old text on a hidden label proves that Init both clears the label and shows it again.
    pager->pageNumber->SetText("old");
    pager->pageNumber->gameObject()->SetActive(false);
    pager->Init(1);
    EXPECT_TRUE(pager->items.empty());
    EXPECT_TRUE(pager->pageNumber->gameObject()->activeSelf());
    EXPECT_EQ(pager->pageNumber->text(), "");
    // One page makes no dots, so page 0 is refused and activePage stays at -1.
    pager->SetActivePage(0);
    EXPECT_EQ(pager->activePage, -1);
    EXPECT_EQ(pager->pageNumber->text(), "");
}

TEST_F(PaginatorTest, ActivePageFadesItsDotAndFillsTheLabel) {
    pager->Init(5);
    ASSERT_EQ(pager->items.size(), 5u);
    EXPECT_EQ(pager->items[3]->name(), "page3");
    EXPECT_TRUE(pager->items[3]->gameObject()->activeSelf());
    for (int i = 0; i < 5; ++i) pager->items[i]->page->SetColor({1, 1, 1, 0.5f});
    pager->SetActivePage(2);
    // Five frames make 0.25 s, with the fade still partway; six more make 0.55 s, when it has
    // reached 1.
    Frames(5, 0.05f);
    EXPECT_GT(Alpha(2), 0.5f);
    EXPECT_LT(Alpha(2), 1.f);
    Frames(6, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(2), 1.f);
    EXPECT_FLOAT_EQ(Alpha(1), 0.5f);
    // Page indexes start at 0 and the label counts from 1, so index 2 reads as page 3.
    EXPECT_EQ(pager->pageNumber->text(), "Page 3 of 5");
    pager->SetActivePage(3);
    Frames(11, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(2), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(3), 1.f);
    // Valid indexes here are 0 to 4, so 7 changes nothing.
    pager->SetActivePage(7);
    EXPECT_EQ(pager->activePage, 3);
    pager->DeInit();
    EXPECT_TRUE(pager->items.empty());
    EXPECT_EQ(pager->activePage, -1);
    // No frame is stepped after DeInit, so the dots must leave the grid within the call.
    EXPECT_EQ(pager->grid->transform()->childCount(), 0);
}

}  // namespace
