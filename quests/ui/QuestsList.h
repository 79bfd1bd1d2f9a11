#pragma once
// A quest list of the main interface: the quest column (quests without a lifetime) or, with
// showTimersQuestOnly, the timed quests of the timed column. A pad per visible quest in progress or
// completed; it follows the hub's new, completed and dismissed quests, and drives the completion flow: a met
// quest's window opens, closing it dismisses the quest (its rewards are paid), then the next met quest's
// window follows, one window at a time per list.
#include <memory>
#include <string>
#include <vector>

#include "QuestModel.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "gui/town/TownColumns.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"

class QuestItem;
class ViewController;

class QuestsList : public SceneBehaviourEx, public IQuestColumn {
public:
    using Record = std::shared_ptr<QuestModel::QuestData>;

    engine::ui::ObjectRef<engine::ui::UIScrollView> questsScroll;
    engine::ui::ObjectRef<engine::ui::UIGrid> grid;
    engine::ui::ObjectRef<engine::GameObject> questTemplate;
    bool showTimersQuestOnly = false;

    // Any list's pad was tapped (before the tap is acted on).
    static inline engine::Event<QuestItem*> OnQuestItemClicked;

    void Init() override;
    void Show() override;
    void ShowQuestWindows() override;
    std::vector<std::string> QuestNames() const override;
    bool ShowQuestWindowImmediate(const std::string& questName) override;
    bool ShowQuestWindowWaitOneFrame(const std::string& questName) override;

    // The pads, sorted in place by object name.
    const std::vector<engine::Ref<QuestItem>>& QuestAliases();
    QuestItem* AddQuest(const Record& record, bool atStart);
    void RemoveQuest(const Record& record);
    // The first pad, in list order, of the quest; null when there is none.
    QuestItem* GetQuestItem(const std::string& questName) const;
    bool ShowQuestWindowImmediate(const Record& record);
    bool ShowQuestWindowWaitOneFrame(const Record& record);
    void ShowNextCompleted();
    void ShowNextCompleted(float delay);
    // Moves a pad of priority "1" to the top and renumbers; false for a low pad or a quest without one.
    bool SetCurQuest(const Record& record);
    // Renames every pad with its list index as position.
    void Invalidate();
    // The timed list: the quest with the most time left gets position 00; renames only.
    void Sort();
    void DissmissQuest(const Record& record);
    ViewController* CurrentQuestWindow() const { return currentQuestWindow.Get(); }

    static void Describe(engine::Schema<QuestsList>& s);

protected:
    void OnDestroy() override;

private:
    void ShowQuests(const std::vector<std::shared_ptr<IQuestRecord>>& records);
    bool Qualifies(const Record& record) const;
    void ShowQuestWindow(QuestItem* pad);
    void OnQuestClicked(QuestItem* pad);
    void OnNewQuestInProgress(const Record& record);
    void OnQuestCompleted(const Record& record);
    void OnQuestDismissed(const Record& record);
    void OnHideWindow(ViewController* window);
    void OnWindowClosed(ViewController* window);
    void Reposition();
    std::vector<QuestItem*> Pads() const;

    std::vector<engine::Ref<QuestItem>> questAliases;
    engine::Ref<ViewController> currentQuestWindow;
    engine::Connection new_{}, completed_{}, dismissed_{}, hide_{}, closed_{};
    bool subscribed_ = false;
};
