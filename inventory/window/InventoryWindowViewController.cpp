/*
 * Runs a tabbed inventory window whose items are spread over a strip of pages cloned from one
 * template. A tab choice is held as an index in selectedTab; FillItems reads it through
 * GetSelectedItems, fills or makes the pages, and passes control to UpdateScrollView and
 * ShowPages. A later tab click first fades the old pages out, and the refill runs from the
 * callback of that fade. The first fill waits until the window's actual size is known. Page
 * numbers link the pages to the records of new items, so each refill rebuilds those records when
 * badges are in use.
 */
#include "inventory/window/InventoryWindowViewController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Extensions.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/widgets/Paginator.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/widgets/UIWidget.h"
#include "player/PlayerController.h"
#include "scene/SceneLayer.h"

using Type = ItemModel::ItemType;

namespace {
constexpr float FadeSeconds = 0.4f;

// A range test on the enum: it holds only while the avatar kinds stay contiguous, with AvatarHair
// first and AvatarGender last.
bool IsAvatarKind(Type t) { return t >= Type::AvatarHair && t <= Type::AvatarGender; }

engine::ui::UIWidget* WidgetOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::ui::UIWidget>() : nullptr;
}
}  // namespace

// Hands the window its data and preferred tab. The selection only has an effect as a starting tab
// if this runs before Init, which picks a tab itself when selectedTab is still -1.
void InventoryWindowStarter::SetupModels(ViewController* window) {
    auto* inv = dynamic_cast<InventoryWindowViewController*>(window);
    if (!inv) {
        engine::Debug::LogError("The window " + GetGroup() + "/" + GetName() + " is no inventory window");
        return;
    }
    // Without a player the inventory stays as it was; while it is null, GetSelectedItems returns
    // an empty list.
    if (PlayerController::IsExists()) inv->inventory = PlayerController::Instance()->Inventory();
    if (startPad != Type::Other) inv->SetSelection(startPad);
}

// Only stores the index. The highlight moves and the pages fill later, when OnWindowActualSizeInit
// passes the stored tab to ApplySelection.
void InventoryWindowViewController::SetSelection(Type type) {
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].Type == type) {
            selectedTab = static_cast<int>(i);
            return;
        }
}

// Connects the controls, picks a starting tab if none is set, builds the pool and creates the
// pads. No page is filled here; that waits for the size event.
void InventoryWindowViewController::Init() {
    QMViewController::Init();
    // Handlers hold this reference instead of a bare pointer and test it on each call, so one that
    // fires after the window is gone does nothing.
    const engine::Ref<InventoryWindowViewController> self(this);
    if (auto* centring = Centring())
        centringFinished_ = centring->onFinished.Add([self] {
            if (auto* w = self.Get()) w->OnCenteringFinished();
        });
    if (auto* view = scrollView.Get(this))
        positionChange_ = view->onMomentumMove.Add([self] {
            if (auto* w = self.Get()) w->OnScrollViewPositionChange();
        });
    // This signal belongs to the player's modifiers and not to the window, so the connection is
    // kept for OnDestroyed to remove.
    if (PlayerController::IsExists())
        if (const auto& modifiers = PlayerController::Instance()->Modifiers())
            coefficients_ = modifiers->OnCoefficientsChanged.Add([self] {
                if (auto* w = self.Get()) w->Modifiers_OnCoefficientsChanged();
            });
    OnActualSizeInit.Add(this, &InventoryWindowViewController::OnActualSizeInitHandler);
    for (auto& tab : tabs) {
        // The empty-tab labels start transparent, matching the fade from 0 to 1 in
        // ShowNoMessageOfTabs.
        if (auto* w = WidgetOf(tab.NoLabel.Get(this))) w->SetAlpha(0);
        if (auto* button = tab.Button.Get(this))
            engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject* go) {
                if (auto* w = self.Get()) w->OnTabClick(go);
            });
    }
    if (auto* go = goToShopButton.Get(this)) {
        go->SetActive(false);
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnGoToShopClicked();
        });
    }
    // Both arrows share one handler and differ only in the step. The init-capture copies the step,
    // because a structured binding could not be captured directly before C++20.
    for (auto [ref, step] : {std::pair{&ScrollToNextPageButton, 1}, std::pair{&ScrollToPrevPageButton, -1}})
        if (auto* go = ref->Get(this))
            engine::ui::UIEventListener::Get(go)->onClick.Add([self, step = step](engine::GameObject*) {
                if (auto* w = self.Get()) w->ScrollBy(step);
            });
    const auto watcher = PlayerController::IsExists() ? PlayerController::Instance()->InventoryWatcher() : nullptr;
    if (!noNotificationsAboutNewItems && watcher) {
        // A tab set by SetSelection wins. Otherwise the search runs from the end, so the last tab
        // with new items is taken: with news in tabs 1 and 3, tab 3 opens. With no news the value
        // stays -1 and the first tab is used later.
        if (selectedTab == -1)
            for (int i = static_cast<int>(tabs.size()) - 1; i >= 0; --i)
                if (watcher->HasItemsInCategory(tabs[i].Type)) {
                    selectedTab = i;
                    break;
                }
        UpdateTabBadges();
        newItemsList_ = watcher->OnNewItemsListUpdate.Add([self] {
            if (auto* w = self.Get()) w->UpdateTabBadges();
        });
        std::vector<Type> kinds;
        for (const auto& tab : tabs) kinds.push_back(tab.Type);
        InventoryWatcher::SetIgnoredCategories(std::move(kinds));
    }
    InitItemDatabase();
    auto* wm = InstancesManager::WindowsManager();
    // A pad is made only when its flag is set, a windows manager exists and its hook is installed;
    // otherwise the reference stays empty, which Show and OnHidden tolerate.
    if (showResources && wm && TownInterfaceHooks::resourcesPadStarter)
        if (auto ref = wm->CreateWindow(this, TownInterfaceHooks::resourcesPadStarter(true)))
            resourcesPad = engine::Ref<ViewController>(ref->View());
    if (showEnergy && wm && TownInterfaceHooks::energyPadStarter)
        if (auto ref = wm->CreateWindow(this, TownInterfaceHooks::energyPadStarter(false)))
            energyPad = engine::Ref<ViewController>(ref->View());
}

// A fixed, non-virtual handler, so that Add and Remove name the same member while derived windows
// can still override OnWindowActualSizeInit.
void InventoryWindowViewController::OnActualSizeInitHandler(ViewController*) { OnWindowActualSizeInit(); }

// Recomputes every tab's badge from the watcher instead of tracking changes; without a watcher all
// badges go off.
void InventoryWindowViewController::UpdateTabBadges() {
    const auto watcher = PlayerController::IsExists() ? PlayerController::Instance()->InventoryWatcher() : nullptr;
    for (auto& tab : tabs)
        if (auto* badge = tab.NewInventoryItemNotificator.Get(this))
            badge->SetActive(watcher && watcher->HasItemsInCategory(tab.Type));
}

void InventoryWindowViewController::Show() {
    QMViewController::Show();
    if (auto* pad = resourcesPad.Get()) pad->Show();
    if (auto* pad = energyPad.Get()) pad->Show();
}

// Marks every item as old, including those on pages the player did not scroll to, unless the
// window runs without new-item marks.
void InventoryWindowViewController::OnHidden() {
    QMViewController::OnHidden();
    if (!noNotificationsAboutNewItems && PlayerController::IsExists())
        if (const auto& watcher = PlayerController::Instance()->InventoryWatcher()) watcher->MarkAllItemsAsOld();
    if (auto* pad = energyPad.Get()) pad->Close();
    if (auto* pad = resourcesPad.Get()) pad->Close();
}

// Drops the subscriptions on the player's objects before the base class tears down. The player may
// already be gone, hence the checks.
void InventoryWindowViewController::OnDestroyed() {
    if (PlayerController::IsExists()) {
        if (const auto& modifiers = PlayerController::Instance()->Modifiers())
            modifiers->OnCoefficientsChanged.Remove(coefficients_);
        if (const auto& watcher = PlayerController::Instance()->InventoryWatcher())
            watcher->OnNewItemsListUpdate.Remove(newItemsList_);
    }
    QMViewController::OnDestroyed();
}

void InventoryWindowViewController::InitItemDatabase() {
    shopItemsPool = BuildItemPool([this](const std::string& path) { return SpecialEntry(path); });
}

// Walks the visible items and can add two entries for one item: a special entry, then a priced
// one. Without a game state the pool is empty; without a player only special entries can get in.
InventoryWindowViewController::Items InventoryWindowViewController::BuildItemPool(
    const std::function<std::shared_ptr<InventoryModel::Item>(const std::string&)>& special) {
    Items pool;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (!state) return pool;
    const auto* player = PlayerController::IsExists() ? PlayerController::Instance() : nullptr;
    // The visitor writes to the local pool by reference, so the walk has to finish before this
    // call returns.
    state->ForEachModelInGroup<ItemModel>("Items", [&](std::string path, std::shared_ptr<ItemModel> item) {
        if (!item || !item->Visible()) return;
        // Comes before the price check, so an item that cannot be bought can still be listed
        // through its special entry. It also needs the path before it is moved below.
        if (auto entry = special ? special(path) : nullptr) pool.push_back(std::move(entry));
        if (!player || !ItemModel::CanBeBought(item->Price, item->PriceResource)) return;
        // Path and item are moved from here on, so any new use of them belongs above this line.
        InventoryModel::Item one(std::move(path), 1);
        one.Model = std::move(item);
        if (auto entry = player->GetShopModelItem(one)) pool.push_back(std::move(entry));
    });
    return pool;
}

// The pool holds entries at the player's current price, so it is rebuilt before the refill. The
// flags ask for no fade and no reset of the scroll position.
void InventoryWindowViewController::Modifiers_OnCoefficientsChanged() {
    InitItemDatabase();
    FillItems(false, true);
}

// Makes the first real selection and fills the pages without a fade. The handler removes itself
// first, so this happens once.
void InventoryWindowViewController::OnWindowActualSizeInit() {
    OnActualSizeInit.Remove(this, &InventoryWindowViewController::OnActualSizeInitHandler);
    if (tabs.empty()) return;
    if (selectedTab == -1) {
        ApplySelection(tabs[0].Button.Get(this), true);
        return;
    }
    const int chosen = std::clamp(selectedTab, 0, static_cast<int>(tabs.size()) - 1);
    // ApplySelection ignores a tab that is already selected. With tab 2 preset, index 2 would
    // equal selectedTab and nothing would be filled, so the value is cleared first.
    selectedTab = -1;
    ApplySelection(tabs[chosen].Button.Get(this), true);
}

// Keeps the inventory's order and skips entries without a model. An index outside the tabs gives
// an empty list, not an error.
InventoryWindowViewController::Items InventoryWindowViewController::GetSelectedItems() {
    Items out;
    if (!inventory || selectedTab < 0 || selectedTab >= static_cast<int>(tabs.size())) return out;
    const auto& tab = tabs[selectedTab];
    for (const auto& entry : inventory->Items()) {
        if (!entry || !entry->Model) continue;
        const Type kind = entry->Model->Type;
        // The top tab ignores its own Type and takes everything but collections and avatar kinds;
        // other tabs need an exact match.
        const bool listed = tab.TopButton ? kind != Type::Collection && !IsAvatarKind(kind) : kind == tab.Type;
        if (listed) out.push_back(entry);
    }
    return out;
}

// Finds the tab by its button. A null or unknown control falls back to tab 0, and choosing the
// current tab does nothing, so there is no needless fade or refill.
void InventoryWindowViewController::ApplySelection(engine::GameObject* control, bool immediate) {
    int index = 0;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (control && tabs[i].Button.Get(this) == control) {
            index = static_cast<int>(i);
            break;
        }
    if (index == selectedTab) return;
    selectedTab = index;
    if (auto* s = selector.Get(this)) s->Move(index);
    if (immediate)
        FillItems(true, false);
    else
        HidePages();
}

// Callers use this count as an upper index into the pages, which relies on the active pages
// standing first in the list, as FillItems arranges them.
int InventoryWindowViewController::GetActivePagesCount() const {
    int n = 0;
    for (const auto& page : pages)
        if (auto* p = page.Get(); p && p->gameObject()->activeSelf()) ++n;
    return n;
}

// Starts the fade-out; the refill follows in OnPagesWereHidden, which by default calls FillItems.
void InventoryWindowViewController::HidePages() {
    // A click during the fade only moves the selection; the refill at its end reads the latest tab.
    if (hiding) return;
    HideNoMessageOfTabs();
    const int count = GetActivePagesCount();
    // With no page to fade, no callback would come, so the refill is started directly.
    if (count == 0) {
        FillItems(true, false);
        return;
    }
    const engine::Ref<InventoryWindowViewController> self(this);
    for (int i = 0; i < count; ++i)
        if (auto* page = pages[i].Get())
            page->HidePage(i == 0, [self] {
                if (auto* w = self.Get()) w->OnPagesWereHidden();
            });
    if (auto* w = WidgetOf(middleSeparator.Get(this))) Tweeners::TweenUIWidgetAlphaWithCancelation(w, 0, FadeSeconds);
    // Stays set until FillItems clears it; meanwhile further clicks move the selection without
    // starting a second fade.
    hiding = true;
}

// Reuses the existing pages in order, clones the template for missing ones and disables the
// surplus. `showPages` fades the result in after a frame's wait; `onlyUpdate` refreshes contents
// without resetting the scroll view or calling OnShow.
void InventoryWindowViewController::FillItems(bool showPages, bool onlyUpdate) {
    const Items items = GetSelectedItems();
    auto* proto = pageTemplate.Get(this);
    auto* grid = itemsList.Get(this);
    // At least 1, because the value is used as a divisor below.
    const int perPage = proto ? std::max(1, proto->cellsCount) : 1;
    const int count = static_cast<int>(items.size());
    // Rounds up: 13 items at 6 per page give (13 + 5) / 6 = 3 pages, and 0 items give 0. Without a
    // template or grid the count is 0, so the loop is skipped and old pages are disabled.
    const int pageCount = proto && grid ? (count + perPage - 1) / perPage : 0;
    if (!proto || !grid)
        engine::Debug::LogError("The window " + gameObject()->name() + " has no page template or grid");
    const bool marks = !noNotificationsAboutNewItems;
    const auto watcher = PlayerController::IsExists() ? PlayerController::Instance()->InventoryWatcher() : nullptr;
    // The records are keyed by page number, which means something else once the list changes.
    if (marks) {
        pagesWithNewItems.clear();
        newItems.clear();
    }
    // Finds the page of the first listed item the player already has, for the one-shot scroll in
    // UpdateScrollView. Item 7 at 6 per page is on page 1, counting from 0.
    if (scrollPageToExistingItems && inventory)
        for (int j = 0; j < count; ++j)
            if (inventory->GetInventoryItem(items[j]->ItemName)) {
                pageWithExistingItem = j / perPage;
                break;
            }
    int start = 0;
    for (int d = 0; d < pageCount; ++d) {
        InventoryPage* page = d < static_cast<int>(pages.size()) ? pages[d].Get() : nullptr;
        if (!page) {
            auto* go = engine::GameObject::Instantiate(proto->gameObject(), grid->transform());
            go->transform()->SetLocalScale({1, 1, 1});
            go->transform()->SetLocalPosition({});
            Extensions::SetSceneLayerRecursively(go);
            page = go->GetComponent<InventoryPage>();
            InitNewPage(page);
            if (d < static_cast<int>(pages.size()))
                pages[d] = engine::Ref<InventoryPage>(page);
            else
                pages.emplace_back(page);
            // Keeps a new page invisible until ShowPages runs after the wait; otherwise it would
            // be drawn at full alpha before the fade starts.
            if (showPages)
                if (auto* w = WidgetOf(go)) w->SetAlpha(0);
            // The grid takes its cell size from the first page when that page is made;
            // UpdateScrollView later uses this width as the scroll distance per page.
            if (d == 0)
                if (auto* w = WidgetOf(go)) {
                    grid->cellWidth = static_cast<float>(w->width());
                    grid->cellHeight = static_cast<float>(w->height());
                }
        }
        page->gameObject()->SetActive(true);
        // The result is where the next page starts. Cutting it to the item count keeps the lookups
        // below in range when the last page is only partly full.
        const int end = std::min(page->FillItemsPage(d, items, start), count);
        if (marks && watcher)
            for (int j = 0; j < end - start; ++j) {
                const auto& item = items[start + j];
                if (!watcher->IsNewItem(item->ItemName)) continue;
                BaseInventoryItem* cell =
                    j < static_cast<int>(page->ItemCells().size()) ? page->ItemCells()[j].Get() : nullptr;
                auto* badge = cell ? cell->NewItemBadge() : nullptr;
                if (!badge) continue;
                badge->SetActive(true);
                // The test must precede the next line, whose operator[] creates the entry. Each
                // page is thus listed once and in rising order, so the front element is the first
                // page with news.
                if (!newItems.count(d)) pagesWithNewItems.push_back(d);
                newItems[d].emplace_back(engine::Ref<BaseInventoryItem>(cell), item);
            }
        if (!showPages && !onlyUpdate) page->OnShow(false);
        start = end;
    }
    // Surplus pages leave the grid but stay in the list, so a later, longer tab can reuse them.
    for (std::size_t d = pageCount; d < pages.size(); ++d)
        if (auto* page = pages[d].Get()) {
            page->Disable();
            if (grid) grid->RemoveChild(page->transform());
        }
    if (showPages) {
        const engine::Ref<InventoryWindowViewController> self(this);
        // The reference is a coroutine parameter and not a capture: parameters are copied into the
        // coroutine frame, while captures would die with this temporary lambda at the first wait.
        StartRoutine([](engine::Ref<InventoryWindowViewController> w) -> engine::Routine {
            co_await engine::WaitForEndOfFrame{};
            if (auto* window = w.Get()) {
                window->UpdateScrollView(false);
                window->ShowPages();
            }
        }(self));
    } else {
        UpdateScrollView(onlyUpdate);
    }
    // Cleared without waiting for the fade-in, so a tab click is accepted again from here on.
    hiding = false;
}

// The order matters: the grid places the pages, the view is moved, and only then does the centring
// component choose a page from the final positions.
void InventoryWindowViewController::UpdateScrollView(bool onlyUpdate) {
    auto* grid = itemsList.Get(this);
    auto* view = scrollView.Get(this);
    if (grid) grid->Reposition();
    if (view && !onlyUpdate) view->ResetPosition();
    const float width = grid ? grid->cellWidth : 0;
    if (view && scrollPageToExistingItems) {
        // A negative shift brings later pages into view: with cells 500 wide and page 2 wanted,
        // the move is -1000. This takes precedence over the jump to new items, and the flag is
        // cleared so that it happens once.
        view->MoveRelative({-width * pageWithExistingItem, 0, 0});
        scrollPageToExistingItems = false;
    } else if (view && !noNotificationsAboutNewItems && !pagesWithNewItems.empty() && pagesWithNewItems[0] != 0) {
        view->MoveRelative({-width * pagesWithNewItems[0], 0, 0});
    }
    if (auto* centring = Centring()) centring->Recenter();
}

// Needs the recentring of UpdateScrollView to have run, since GetCurrentPage asks the centring
// component. If nothing is centred it gives -1 and no page is treated as current.
void InventoryWindowViewController::ShowPages() {
    const int count = GetActivePagesCount();
    const int current = GetCurrentPage();
    for (int i = 0; i < count; ++i)
        if (auto* page = pages[i].Get()) page->ShowPage(i == current, i == 0, nullptr);
    // The empty-tab message appears only without active pages, and not for a tab whose Type is
    // Other.
    if (count == 0 && selectedTab >= 0 && selectedTab < static_cast<int>(tabs.size()) &&
        tabs[selectedTab].Type != Type::Other)
        ShowNoMessageOfTabs();
    if (auto* w = WidgetOf(middleSeparator.Get(this))) Tweeners::TweenUIWidgetAlphaWithCancelation(w, 1, FadeSeconds);
    if (auto* p = paginator.Get()) p->Init(count);
}

void InventoryWindowViewController::ShowNoMessageOfTabs() {
    if (selectedTab < 1) return;  // the first tab never shows one
    for (auto* go : {tabs[selectedTab].NoLabel.Get(this), goToShopButton.Get(this)}) {
        if (!go) continue;
        go->SetActive(true);
        // Stops a fade-out left over from HideNoMessageOfTabs, whose end would deactivate the
        // object again. It has to come before the new fade, which it would otherwise cancel too.
        engine::TweenEngine::cancel(go);
        if (auto* w = WidgetOf(go)) Tweeners::TweenUIWidgetAlpha(w, 0, 1, FadeSeconds);
        if (auto* button = go->GetComponent<engine::ui::UIButton>()) button->SetDefaultColor(engine::Color{1, 1, 1, 1});
    }
}

// Goes through the labels of all tabs, because ApplySelection has already replaced selectedTab and
// the tab being left is no longer known.
void InventoryWindowViewController::HideNoMessageOfTabs() {
    std::vector<engine::GameObject*> shown;
    for (auto& tab : tabs) shown.push_back(tab.NoLabel.Get(this));
    shown.push_back(goToShopButton.Get(this));
    for (auto* go : shown) {
        // Objects not on screen are skipped; those with a widget fade first and are deactivated at
        // the end, the others at once.
        if (!go || !go->activeInHierarchy()) continue;
        auto* w = WidgetOf(go);
        if (!w) {
            go->SetActive(false);
            continue;
        }
        const engine::Ref<engine::GameObject> ref(go);
        Tweeners::TweenUIWidgetAlphaWithCancelation(w, 0, FadeSeconds).setOnComplete([ref] {
            if (auto* g = ref.Get()) g->SetActive(false);
        });
    }
}

engine::ui::UICenterOnChild* InventoryWindowViewController::Centring() const {
    auto* grid = itemsList.Get(this);
    return grid ? grid->gameObject()->GetComponent<engine::ui::UICenterOnChild>() : nullptr;
}

// Returns the position among active pages only, not the raw list index, and -1 when the centred
// object is not one of them.
int InventoryWindowViewController::GetCurrentPage() const {
    auto* centring = Centring();
    auto* centred = centring ? centring->centeredObject() : nullptr;
    int index = 0;
    for (const auto& page : pages) {
        auto* p = page.Get();
        if (!p || !p->gameObject()->activeSelf()) continue;
        if (p->gameObject() == centred) return index;
        ++index;
    }
    return -1;
}

// Measures which active page lies nearest the middle of the view, so it also works while the strip
// is moving. The result is a child index of the grid, with inactive children counted but not
// chosen; on a tie the earlier page wins.
int InventoryWindowViewController::GetCurrentCenteredPage() const {
    auto* grid = itemsList.Get(this);
    auto* view = scrollView.Get(this);
    if (!grid || grid->transform()->childCount() == 0) return -1;
    engine::Vector3 centre = grid->transform()->position();
    if (auto* panel = view ? view->panel() : nullptr) {
        const auto corners = panel->worldCorners();
        // Corners 0 and 2 are diagonal, so their mean is the centre: (0, 0) and (800, 400) give
        // (400, 200).
        centre = (corners[0] + corners[2]) * 0.5f;
    }
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < grid->transform()->childCount(); ++i) {
        auto* child = grid->transform()->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        const auto d = child->position() - centre;
        // The squared distance is enough for comparing and saves a square root.
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Treats the nearest page as seen: its new items are marked old and their badges hidden. The page
// leaves the list first, so repeated move events do this work once. The lookup relies on grid
// children having the same order as the pages; -1 matches no entry.
void InventoryWindowViewController::OnScrollViewPositionChange() {
    const int key = GetCurrentCenteredPage();
    const auto at = std::find(pagesWithNewItems.begin(), pagesWithNewItems.end(), key);
    if (at != pagesWithNewItems.end()) {
        pagesWithNewItems.erase(at);
        const auto watcher = PlayerController::IsExists() ? PlayerController::Instance()->InventoryWatcher() : nullptr;
        for (auto& [cell, item] : newItems[key]) {
            if (watcher) watcher->MarkItemAsOld(*item);
            if (auto* c = cell.Get())
                if (auto* badge = c->NewItemBadge()) badge->SetActive(false);
        }
    }
    if (auto* p = paginator.Get()) p->SetActivePage(key);
}

// Stops at both ends without wrapping: with 3 pages, a step of 1 from page 2 gives 3 and is
// ignored. Nothing happens either while no page is centred.
void InventoryWindowViewController::ScrollBy(int step) {
    const int current = GetCurrentPage();
    if (current == -1) return;
    const int target = current + step;
    if (target < 0 || target >= GetActivePagesCount()) return;
    auto* centring = Centring();
    if (auto* page = pages[target].Get(); page && centring) centring->CenterOn(page->transform());
}

// Turns the drag collider back on and repeats the page check, so the page where the strip comes to
// rest is also counted as seen and shown by the paginator.
void InventoryWindowViewController::OnCenteringFinished() {
    if (auto* go = scrollViewDrag.Get(this))
        if (auto* collider = go->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    OnScrollViewPositionChange();
}

// Closes this window even when no shop hook is installed, then passes on the kind of the current
// tab so that the shop can open on the matching one.
void InventoryWindowViewController::OnGoToShopClicked() {
    Close();
    if (!openShop) {
        engine::Debug::LogWarning("The shop window is not available in this build");
        return;
    }
    if (selectedTab >= 0 && selectedTab < static_cast<int>(tabs.size())) openShop(tabs[selectedTab].Type);
}

QM_COMPONENT(InventoryWindowViewController, "InventoryWindowViewController");

QM_SERIALIZABLE(InventoryWindowViewController::InvButton, "InventoryWindowViewController+InvButton, Quillmere");

void InventoryWindowViewController::InvButton::Describe(engine::Schema<InvButton>& s) {
    s.Field("Button", &InvButton::Button)
        .Field("Type", &InvButton::Type)
        .Field("TopButton", &InvButton::TopButton)
        .Field("NoLabel", &InvButton::NoLabel)
        .Field("NewInventoryItemNotificator", &InvButton::NewInventoryItemNotificator);
}

// Fields left out here, such as paginator, inventory and scrollPageToExistingItems, are not part
// of the schema and keep their defaults until code sets them.
void InventoryWindowViewController::Describe(engine::Schema<InventoryWindowViewController>& s) {
    s.Base<QMViewController>()
        .Field("tabs", &InventoryWindowViewController::tabs)
        .Field("scrollView", &InventoryWindowViewController::scrollView)
        .Field("scrollViewDrag", &InventoryWindowViewController::scrollViewDrag)
        .Field("selector", &InventoryWindowViewController::selector)
        .Field("itemsList", &InventoryWindowViewController::itemsList)
        .Field("pageTemplate", &InventoryWindowViewController::pageTemplate)
        .Field("goToShopButton", &InventoryWindowViewController::goToShopButton)
        .Field("middleSeparator", &InventoryWindowViewController::middleSeparator)
        .Field("ScrollToNextPageButton", &InventoryWindowViewController::ScrollToNextPageButton)
        .Field("ScrollToPrevPageButton", &InventoryWindowViewController::ScrollToPrevPageButton)
        .Field("noNotificationsAboutNewItems", &InventoryWindowViewController::noNotificationsAboutNewItems)
        .Field("showResources", &InventoryWindowViewController::showResources)
        .Field("showEnergy", &InventoryWindowViewController::showEnergy);
}
