#pragma once
// Opens the time-out window ("Quests"/"QuestEndWindow", a QuestEndViewController) of a quest that ran out.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "quests/QuestModel.h"

class QuestEndWindowStarter : public IWindowStarter {
public:
    QuestEndWindowStarter(std::string titleId, std::shared_ptr<QuestModel::QuestData> record)
        : name(std::move(titleId)), questData(std::move(record)) {}
    std::string GetGroup() const override { return "Quests"; }
    std::string GetName() const override { return "QuestEndWindow"; }
    void SetupModels(ViewController* window) override;

    std::string name;  // the text id of the quest's title
    std::shared_ptr<QuestModel::QuestData> questData;
};
