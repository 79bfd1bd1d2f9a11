#pragma once
// The diary window: the table of contents (one heading per open chapter and the lock entry after the last),
// the chapter page and the daily tasks, one tab shown at a time. Opened through DiaryStarter on the daily
// tab or the chapter page. Every tab change closes the shown tab first and resets the provider's chapter
// cache, so each page reads fresh chapter data.
#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/UIFields.h"

class DiaryStageTab;
class DiaryTableOfContentsTab;
class QuestsChainModel;
namespace engine::ui {
class UILabel;
class UIScrollView;
class UITable;
}  // namespace engine::ui

class DiaryView : public QMViewController {
public:
    enum Tab { Contents = 0, Chapter = 1, Daily = 2 };

    engine::ui::ObjectRef<DiaryTableOfContentsTab> diaryTableOfContentsTab;
    engine::ui::ObjectRef<DiaryStageTab> stageTab;
    engine::ui::ObjectRef<engine::GameObject> dailyQuestsTab;
    engine::ui::ObjectRef<engine::GameObject> diaryButton;  // on the daily tab only: back to the chapters
    engine::ui::ObjectRef<engine::GameObject> allButtons;   // the navigation of the contents and chapter pages
    engine::ui::ObjectRef<engine::GameObject> contentsButton, dailyButton, lastHeadingButton;
    int CurrentTab = Contents;

    void Init() override;
    void Show() override;
    void Close() override;

    // Ignored on the chapter page; else the page at chapter n (n = the chapter count: the empty page).
    void OpenHeading(int n);
    // The chapter page at the current chapter, from any tab.
    void OpenLastHeading();
    void OnTableOfContentsClick();
    void OnDailyQuestsClick();
    // Closes the shown tab and resets the chapter cache.
    void DeInit();

    static void Describe(engine::Schema<DiaryView>& s);

private:
    void OpenChapter(int n);
    void ShowOnly(int tab);
    bool buttonsBound_ = false;
};

class DiaryTableOfContentsTab : public SceneBehaviourEx {
public:
    static constexpr float HeadingHeight = 38;  // a heading's row in the list

    engine::ui::ObjectRef<engine::GameObject> headingTemplate;  // inactive, with a DiaryHeading
    engine::ui::ObjectRef<engine::ui::UITable> headingsTable;
    bool inited = false;
    engine::ui::ObjectRef<engine::GameObject> lockTransform;
    engine::ui::ObjectRef<engine::ui::UIScrollView> scrollView;
    int maxNum = 0;

    // Shows the tab; the headings are built the first time only.
    void Init();
    void OnHeadingClick(int n);
    // The empty page after the last chapter.
    void OnLockClick();
    void DeInit();

    static void Describe(engine::Schema<DiaryTableOfContentsTab>& s);

private:
    void ScrollToEnd();
    DiaryView* View();
};

class DiaryHeading : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> label;
    int num = 0;
    engine::Ref<DiaryTableOfContentsTab> tab;

    // The label shows the title of the chain's first quest in reading order.
    void Init(DiaryTableOfContentsTab* owner, const QuestsChainModel& chain, int n);
    void OnHeadingClick();
    // The chain's heading text id: its first sorted quest's title, else (logged) the chain's own title id.
    static std::string TitleID(const QuestsChainModel& chain);

    static void Describe(engine::Schema<DiaryHeading>& s);
};
