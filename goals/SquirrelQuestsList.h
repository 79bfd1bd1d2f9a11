#pragma once
// The timed column's event part: the event pad while the squirrel event runs; it follows the event's
// start and end.
#include "gui/town/SinglePadColumnPart.h"

class SquirrelQuestsList : public SinglePadColumnPart {
public:
    static void Describe(engine::Schema<SquirrelQuestsList>& s);
    static inline const std::string PadName = "SquirrelQuest";
    static inline const std::string PadTextId = "ID_Text_SquirrelQuest";

protected:
    void Listen() override;
    void Unlisten() override;
    void Refresh() override;

private:
    engine::Connection started_{}, ended_{};
};
