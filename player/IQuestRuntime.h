#pragma once
// The quest side of the game controller: the storyline, its records and their life, built by the quests
// library above this layer (PlayerHooks::makeQuestRuntime). Without it the controller has no quests.
#include <memory>
#include <string>

#include "IQuestRecord.h"

class DataNode;
class GameController;

class IQuestRuntime {
public:
    virtual ~IQuestRuntime() = default;
    // Binds the quest handlers to the records' static events; Unbind lets go of them.
    virtual void Bind() = 0;
    virtual void Unbind() = 0;
    virtual void InitStoryline() = 0;
    virtual void InitQuests() = 0;
    virtual std::shared_ptr<IQuestRecord> GetQuest(const std::string& questName) const = 0;
    // The first chain that lists the quest, or null.
    virtual std::shared_ptr<DataNode> GetChainWithQuest(const std::string& questName) const = 0;
};
