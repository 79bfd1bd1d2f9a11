#pragma once
// The main interface's column of quests: the visible quests in progress and the completed ones, in the
// game controller's order. A quest's window opens from its entry.
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/town/TownColumns.h"

class QuestsList : public SceneBehaviourEx, public IQuestColumn {
public:
    void Init() override {}
    void Show() override;
    void ShowQuestWindows() override {}
    std::vector<std::string> QuestNames() const override { return names_; }
    bool ShowQuestWindowImmediate(const std::string& questName) override;
    bool ShowQuestWindowWaitOneFrame(const std::string& questName) override;

private:
    bool Has(const std::string& questName) const;
    static void OpenQuestWindow(const std::string& questName);
    std::vector<std::string> names_;
};

// Hides its object until the player reaches MinLevel; shows it (and re-lays its grid) once reached.
class LevelLock : public SceneBehaviourEx, public ILevelLock {
public:
    int MinLevel = 0;

    void SetMinLevel(int level) override { MinLevel = level; }
    void Init() override;

    static void Describe(engine::Schema<LevelLock>& s) { s.Field("MinLevel", &LevelLock::MinLevel); }

protected:
    void OnEnable() override { Init(); }
    void OnDestroyed() override;

private:
    void OnLevelChanged();
    engine::Connection level_{};
    bool listening_ = false;
};
