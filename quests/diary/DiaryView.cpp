/*
 * Drives the diary window by keeping one tab state, CurrentTab, and moving between tabs in a fixed
 * sequence: close the shown tab while CurrentTab still names it, open the next one, then store the
 * new value. A click on a row of the contents travels from the heading to its tab, and from there
 * to the view, which opens the chapter page at that row's index. Chapter data comes from the
 * shared DiaryContentProvider, whose cache is reset on each close. The daily tab is a plain object
 * filled and emptied through DiaryHooks.
 */
#include "quests/diary/DiaryView.h"

#include <set>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "player/ResourceAnalytics.h"
#include "quests/QuestRuntime.h"
#include "quests/diary/DiaryContentProvider.h"
#include "quests/diary/DiaryHooks.h"
#include "quests/diary/DiaryStageTab.h"

namespace {
void SetObjectActive(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

void SendOpen(const std::string& event) { ResourceAnalytics::NewCustomEvent(event, {{"Open", std::string()}}); }

// Handlers are added to the button's list and do not replace earlier ones, so binding the same
// button twice would run the handler twice per click. The callback holds an engine reference, not
// the raw owner, and does nothing once that reference no longer resolves. A null button is
// skipped.
template <class T>
void OnButtonClick(engine::GameObject* button, T* owner, void (T::*handler)()) {
    if (!button) return;
    engine::ui::UIEventListener::Get(button)->onClick.Add([self = engine::Ref<T>(owner), handler](engine::GameObject*) {
        if (auto* o = self.Get()) (o->*handler)();
    });
}
}  // namespace

// ---- DiaryView

void DiaryView::Describe(engine::Schema<DiaryView>& s) {
    s.Base<QMViewController>()
        .Field("diaryTableOfContentsTab", &DiaryView::diaryTableOfContentsTab)
        .Field("stageTab", &DiaryView::stageTab)
        .Field("dailyQuestsTab", &DiaryView::dailyQuestsTab)
        .Field("diaryButton", &DiaryView::diaryButton)
        .Field("allButtons", &DiaryView::allButtons)
        .Field("contentsButton", &DiaryView::contentsButton)
        .Field("dailyButton", &DiaryView::dailyButton)
        .Field("lastHeadingButton", &DiaryView::lastHeadingButton);
}

// Reads CurrentTab as the requested start, so it has to be set before this runs. Chapter opens the
// page at the current chapter; a view left at the default Contents (0) is switched to Daily (2).
void DiaryView::Init() {
    QMViewController::Init();
    // Init may run again on the same view; the flag keeps each button at one handler.
    if (!buttonsBound_) {
        buttonsBound_ = true;
        OnButtonClick(contentsButton.Get(this), this, &DiaryView::OnTableOfContentsClick);
        OnButtonClick(dailyButton.Get(this), this, &DiaryView::OnDailyQuestsClick);
        OnButtonClick(lastHeadingButton.Get(this), this, &DiaryView::OpenLastHeading);
        OnButtonClick(diaryButton.Get(this), this, &DiaryView::OpenLastHeading);
    }
    SetObjectActive(allButtons.Get(this), false);
    SetObjectActive(diaryButton.Get(this), false);
    if (CurrentTab == Chapter) {
        if (auto* page = stageTab.Get(this))
            page->Init(DiaryContentProvider::Instance().GetCurrentHeadingsNum(), true, true);
        SetObjectActive(allButtons.Get(this), true);
        return;
    }
    // Any other start is the daily tab, so the tab buttons' guards see the tab that is shown.
    CurrentTab = Daily;
    engine::Debug::Log("Diary: opened on the daily tasks");
    if (auto* daily = dailyQuestsTab.Get(this)) {
        daily->SetActive(true);
        DiaryHooks::initDailyTab(daily);
    }
    SetObjectActive(diaryButton.Get(this), true);
    SendOpen("DailyTasks");
}

void DiaryView::Show() {
    QMViewController::Show();
    // Runs after the base Show and only hides: the tab named by CurrentTab is left as Init set it
    // up.
    ShowOnly(CurrentTab);
}

void DiaryView::ShowOnly(int tab) {
    auto* contents = diaryTableOfContentsTab.Get(this);
    auto* page = stageTab.Get(this);
    if (tab != Contents && contents) contents->gameObject()->SetActive(false);
    if (tab != Chapter && page) page->gameObject()->SetActive(false);
    if (tab != Daily) SetObjectActive(dailyQuestsTab.Get(this), false);
}

// Expects the previous tab to be closed already, because it overwrites CurrentTab, the only record
// of what DeInit must close.
void DiaryView::OpenChapter(int n) {
    engine::Debug::Log("Diary: chapter page at " + std::to_string(n));
    if (auto* page = stageTab.Get(this)) page->Init(n, true, true);
    CurrentTab = Chapter;
    SetObjectActive(allButtons.Get(this), true);
    SetObjectActive(diaryButton.Get(this), false);
}

void DiaryView::OpenHeading(int n) {
    // A second click on a heading before the contents disappear ends here, since the first one has
    // already set Chapter.
    if (CurrentTab == Chapter) return;
    DeInit();
    OpenChapter(n);
}

// Has no guard for the shown tab: on the chapter page it closes the page and opens it again at the
// current chapter, which brings a reader who has leafed back to the newest position.
void DiaryView::OpenLastHeading() {
    DeInit();
    SendOpen("Diary");
    // The index is asked for after DeInit has reset the cache, so it isn't taken from the progress
    // cached for the closed tab.
    OpenChapter(DiaryContentProvider::Instance().GetCurrentHeadingsNum());
}

void DiaryView::OnTableOfContentsClick() {
    if (CurrentTab == Contents) return;
    DeInit();
    engine::Debug::Log("Diary: table of contents");
    if (auto* contents = diaryTableOfContentsTab.Get(this)) contents->Init();
    CurrentTab = Contents;
    SetObjectActive(allButtons.Get(this), true);
    SetObjectActive(diaryButton.Get(this), false);
}

void DiaryView::OnDailyQuestsClick() {
    if (CurrentTab == Daily) return;
    DeInit();
    engine::Debug::Log("Diary: daily tasks");
    SendOpen("DailyTasks");
    if (auto* daily = dailyQuestsTab.Get(this)) {
        daily->SetActive(true);
        DiaryHooks::initDailyTab(daily);
    }
    CurrentTab = Daily;
    SetObjectActive(allButtons.Get(this), false);
    SetObjectActive(diaryButton.Get(this), true);
}

void DiaryView::DeInit() {
    switch (CurrentTab) {
        case Daily:
            if (auto* daily = dailyQuestsTab.Get(this)) {
                // Mirrors the opening order: the hook runs while the object is still active, and
                // only then is it hidden.
                DiaryHooks::deInitDailyTab(daily);
                daily->SetActive(false);
            }
            break;
        case Chapter:
            if (auto* page = stageTab.Get(this)) page->DeInit(true, true);
            break;
        // Takes Contents and any value outside the enum.
        default:
            if (auto* contents = diaryTableOfContentsTab.Get(this)) contents->DeInit();
    }
    DiaryContentProvider::Instance().ResetProgresses();
}

void DiaryView::Close() {
    QMViewController::Close();
    DeInit();
}

// ---- DiaryTableOfContentsTab

void DiaryTableOfContentsTab::Describe(engine::Schema<DiaryTableOfContentsTab>& s) {
    s.Field("headingTemplate", &DiaryTableOfContentsTab::headingTemplate)
        .Field("headingsTable", &DiaryTableOfContentsTab::headingsTable)
        .Field("lockTransform", &DiaryTableOfContentsTab::lockTransform)
        .Field("scrollView", &DiaryTableOfContentsTab::scrollView);
}

DiaryView* DiaryTableOfContentsTab::View() { return dynamic_cast<DiaryView*>(GetViewController()); }

void DiaryTableOfContentsTab::Init() {
    gameObject()->SetActive(true);
    // Later shows stop here, so rows, click handlers and the scroll position stay from the first
    // build.
    if (inited) return;
    inited = true;
    const auto chapters = DiaryContentProvider::Instance().GetHeadingsList();
    maxNum = static_cast<int>(chapters.size());
    engine::Debug::Log("Diary: contents of " + std::to_string(maxNum) + " chapters");
    auto* proto = headingTemplate.Get(this);
    auto* table = headingsTable.Get(this);
    // Without a table the rows go directly under the tab's own object.
    engine::GameObject* parent = table ? table->gameObject() : gameObject();
    // A missing template gives no rows, yet the lock entry below is still set up.
    for (int n = 0; n < maxNum && proto; ++n) {
        auto* clone = engine::GameObject::Instantiate(proto, parent->transform());
        if (!clone) continue;
        clone->SetActive(true);
        clone->SetName("Heading" + std::to_string(n));
        if (auto* heading = clone->GetComponent<DiaryHeading>())
            heading->Init(this, *chapters[static_cast<std::size_t>(n)], n);
    }
    if (auto* lock = lockTransform.Get(this)) {
        // Must follow the cloning: each clone is added to the parent's children, and the lock has
        // to stay behind them all.
        lock->transform()->SetAsLastSibling();
        OnButtonClick(lock, this, &DiaryTableOfContentsTab::OnLockClick);
    }
    SetObjectActive(proto, false);
    if (table) {
        table->Reposition();
        table->SetRepositionNow(true);
    }
    // This first scroll works with the layout as it is now; the delayed one repeats it once the
    // rows are placed.
    ScrollToEnd();
    // The table has laid itself out by the next frame.
    InstancesManager::ExecuteMethodDelayed(1, [self = engine::Ref<DiaryTableOfContentsTab>(this)] {
        if (auto* tab = self.Get()) tab->ScrollToEnd();
    });
}

void DiaryTableOfContentsTab::ScrollToEnd() {
    auto* view = scrollView.Get(this);
    if (!view) return;
    // Starting from the reset position makes repeated calls land in the same place instead of
    // adding up. With 10 chapters the move is 10 * 38 = 380, and the bounds then pull back
    // whatever goes past the content.
    view->ResetPosition();
    view->MoveRelative(engine::Vector3{0, static_cast<float>(maxNum) * HeadingHeight, 0});
    view->RestrictWithinBounds(true);
}

void DiaryTableOfContentsTab::OnHeadingClick(int n) {
    if (auto* view = View()) view->OpenHeading(n);
}

// With 3 chapters the headings carry 0 to 2 and the lock passes 3, the index of the empty page.
void DiaryTableOfContentsTab::OnLockClick() { OnHeadingClick(maxNum); }

void DiaryTableOfContentsTab::DeInit() { gameObject()->SetActive(false); }

// ---- DiaryHeading

void DiaryHeading::Describe(engine::Schema<DiaryHeading>& s) { s.Field("label", &DiaryHeading::label); }

std::string DiaryHeading::TitleID(const QuestsChainModel& chain) {
    auto* runtime = QuestRuntime::Current();
    // Ends up null when there is no runtime, the chain has no quests or the storage doesn't know
    // the first one; each case falls back to the chain's own id.
    const auto first = runtime && !chain.SortedQuestsNames.empty()
                           ? runtime->Storage().GetQuest(chain.SortedQuestsNames.front(), true)
                           : nullptr;
    if (first) return first->GetDefaultLocalizationID();
    static std::set<std::string> logged;
    // insert reports true only for a name not seen before, so each chain is logged once per run
    // however often its title is asked for.
    if (logged.insert(chain.Name()).second)
        engine::Debug::LogWarning("Diary: the chapter " + chain.Name() +
                                  " has no definition of its first quest; its own title is shown");
    return chain.GetDefaultLocalizationID();
}

// Meant for one call per clone, as each call adds another click handler.
void DiaryHeading::Init(DiaryTableOfContentsTab* owner, const QuestsChainModel& chain, int n) {
    num = n;
    tab = owner;
    if (auto* text = label.Get(this)) text->SetText(LocalizationManager::GetLocalizedString(TitleID(chain)));
    OnButtonClick(gameObject(), this, &DiaryHeading::OnHeadingClick);
}

void DiaryHeading::OnHeadingClick() {
    if (auto* owner = tab.Get()) owner->OnHeadingClick(num);
}

QM_COMPONENT(DiaryView, "DiaryView");
QM_COMPONENT(DiaryTableOfContentsTab, "DiaryTableOfContentsTab");
QM_COMPONENT(DiaryHeading, "DiaryHeading");
