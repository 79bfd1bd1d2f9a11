#pragma once
// The window telling that a quest ran out of time: "ID_Text_QuestTimerEnd_Message" with the quest's title.
// Closing it takes the quest off the time-out controller's list.
#include <memory>
#include <string>

#include "gui/windows/QMViewController.h"
#include "platform/ui/UIFields.h"
#include "quests/QuestModel.h"

namespace engine::ui {
class UILabel;
}

class QuestEndViewController : public QMViewController {
public:
    static inline const std::string MessageId = "ID_Text_QuestTimerEnd_Message";

    std::string Name;  // the text id of the quest's title
    engine::ui::ObjectRef<engine::ui::UILabel> messageLabel;
    std::shared_ptr<QuestModel::QuestData> QuestData;

    void Init() override;
    void Close() override;

    static void Describe(engine::Schema<QuestEndViewController>& s);
};
