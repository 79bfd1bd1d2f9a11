#pragma once
// Opens a quest's window ("Quests"/"QuestWindow", a QuestViewController) for its record.
#include <memory>
#include <string>

#include "QuestModel.h"
#include "gui/windows/IWindowStarter.h"

class ViewController;

class QuestWindowStarter : public IWindowStarter {
public:
    explicit QuestWindowStarter(std::shared_ptr<QuestModel::QuestData> record) : Data(std::move(record)) {}
    std::string GetGroup() const override { return "Quests"; }
    std::string GetName() const override { return "QuestWindow"; }
    void SetupModels(ViewController* window) override;

    // The record of the quest a window shows; null when the window is not a quest window.
    static std::shared_ptr<QuestModel::QuestData> RecordOf(const ViewController* window);

    std::shared_ptr<QuestModel::QuestData> Data;
};
