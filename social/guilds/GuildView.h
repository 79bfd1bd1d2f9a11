#pragma once
// The guild window ("Guild"/"GuildWindow"): five category tabs with a button each (tasks, rating, members,
// my guild, chat) and the entry tab without one, which finds out whether the player has a guild. Button
// objects are named by their index. Without a guild only the rating and my-guild buttons show, and the
// my-guild button leads to the entry tab.
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIGrid.h"

class GuildsTutorial;

// The base of the guild tabs: filled when shown, released when hidden.
class GuildTab : public SceneBehaviourEx {
public:
    virtual void Init() {}
    virtual void DeInit() {}
};

class GuildView : public QMViewController {
public:
    enum class GuildCategories { Quests = 0, Rating = 1, Members = 2, MyGuild = 3, Chat = 4 };
    static constexpr int InitialTab = 5;  // the entry tab, last of `tabs`

    std::vector<engine::ui::ObjectRef<engine::GameObject>> tabs;     // by index; each carries a GuildTab
    std::vector<engine::ui::ObjectRef<engine::GameObject>> buttons;  // 0..4, named by their index
    engine::ui::ObjectRef<engine::GameObject> selector;              // sits under the current tab's button
    engine::ui::ObjectRef<engine::GameObject> joinTab;
    engine::ui::ObjectRef<engine::ui::UIGrid> buttonsGrid;
    engine::ui::ObjectRef<GuildsTutorial> guildsTutorial;

    int CurTab() const { return curTab; }

    void Init() override;
    void Show() override;
    void OnShown() override;

    // Activates tab n and fills it; the current tab stays.
    void ShowTab(int n);
    // Hides the current tab and shows tab n; a current tab that is hidden is shown again.
    void TabSwitch(int n);
    // Tweens the selector under button n in 0.25 s; a tab without a button leaves it.
    void MoveSelector(int n);
    void OnTabClick(engine::GameObject* button);
    void HideButtons();
    void ShowAllButtons();
    void OnTutorialClick();
    void ShowInitialTab() { ShowTab(InitialTab); }
    // After a leave: the entry tab becomes current and is shown.
    void ShowEntryTab();

    static void Describe(engine::Schema<GuildView>& s);

private:
    engine::GameObject* TabObject(int n) const;
    GuildTab* TabOf(int n) const;
    engine::GameObject* Button(int n) const;
    int curTab = InitialTab;
    int selectorTween_ = -1;
};
