#pragma once
// The developer host's quest balance simulation (--simulate-quests): every quest of the shipped storyline,
// in file order, played without scenes on a copy of the save in memory. Per quest it prints what the quest
// cost and yielded and the simulation's log; the data folder is never written. Returns the exit code: 0,
// or 1 when the shipped quest data cannot be read.
// Included by the host's main only.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/save/PlayersManager.h"
#include "core/startup/BaseLogicController.h"
#include "core/state/QuillmereCGS.h"
#include "core/timers/BaseGameController.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "quests/FindItemCondition.h"
#include "quests/QuestsStorage.h"
#include "quests/simulation/SimulationContext.h"

namespace questsim {
namespace detail {

inline std::string Signed(long long v) { return (v > 0 ? "+" : "") + std::to_string(v); }

inline void PrintEntries(const char* title, const SimulationDiff::Entries& entries) {
    std::string line;
    for (const auto& [name, diff] : entries)
        if (diff.WasAdded || diff.Count != 0)
            line += "  " + name + " " + Signed(diff.Count) + (diff.WasAdded ? " (new)" : "") + "\n";
    if (!line.empty()) std::printf("%s:\n%s", title, line.c_str());
}

inline void PrintBlock(const std::string& name, bool met, const SimulationContext& context) {
    const auto& d = context.Diff;
    std::printf("== Quest %s: %s\n", name.c_str(), met ? "met" : "NOT met");
    std::printf("Level %s, Experience %s, Coins %s, Crystals %s, Coupons %s, Energy spent %d, recovery %.1f min\n",
                Signed(d.Level).c_str(), Signed(d.Experience).c_str(), Signed(d.Coins).c_str(),
                Signed(d.Crystals).c_str(), Signed(d.Coupons).c_str(), d.Energy, d.EnergyRecoveryTimeMin());
    PrintEntries("Inventory", d.Inventory);
    PrintEntries("NPCKills", d.NPCKills);
    PrintEntries("HOCompletes", d.HOCompletes);
    if (!context.DebugLog.empty()) std::printf("Log:%s\n", context.DebugLog.c_str());
}

// The quest's rewards as its dismissal pays them.
inline void PayRewards(const QuestModel& quest) {
    auto* player = PlayerController::Instance();
    player->AddResourceByItem(InventoryModel::Item(PlayerController::CoinsResource, quest.CoinsReward));
    player->AddResourceByItem(InventoryModel::Item(PlayerController::XPResource, quest.ExperienceReward));
    player->AddResourceByItem(InventoryModel::Item(PlayerController::GetResourceItemName(ItemModel::PriceType::Coupons),
                                                   quest.CouponsReward));
    for (const auto& item : quest.ItemsReward)
        if (item && item->Model && player->Inventory())
            player->Inventory()->AddInventoryItem(item->Model, item->Count, false);
}

// One quest, its block printed; the state it leaves is the next quest's start.
inline void Simulate(QuestsStorage& storage, const std::string& name) {
    SimulationContext context(name);
    context.TakeSnapshotBefore();
    const auto quest = storage.GetQuest(name, true);
    bool met = false;
    if (!quest) {
        context.DebugLog += "\nThe quest's definition cannot be read; skipped";
    } else {
        for (const auto& task : quest->StartTasks)
            if (task) task->Simulate(context);
        // As a quest's start does: the locations offer the items it wants.
        for (const auto& condition : quest->CompleteConditions)
            if (const auto* find = dynamic_cast<const FindItemCondition*>(condition.get()); find && find->ItemToFind)
                GameController::Instance()->AddItemToHistory(*find->ItemToFind);
        met = true;
        for (const auto& condition : quest->CompleteConditions) {
            if (!condition) {
                context.DebugLog += "\nA condition of the quest cannot be read";
                met = false;
                continue;
            }
            condition->LinkWithHost(quest.get());
            condition->Register();
            condition->Init();
            if (typeid(*condition) == typeid(BasicQuestCondition))
                context.DebugLog += "\nThe condition kind " + condition->ClassName() + " has no simulation";
            met = condition->Simulate(context) && met;
        }
        if (met) {
            for (const auto& task : quest->CompleteTasks)
                if (task) task->Simulate(context);
            PayRewards(*quest);
        }
        for (const auto& condition : quest->CompleteConditions)
            if (condition) condition->OnQuestCompleted(met);
    }
    context.TakeSnapshotAfter();
    context.TakeDiff();
    PrintBlock(name, met, context);
    context.InvalidateAll();
}

}  // namespace detail

inline int Run(const std::string& resourcesDir) {
    if (!resourcesDir.empty()) engine::Paths::SetResourcesPath(resourcesDir);
    GameController::SetSimulation(true);
    auto state = std::make_shared<QuillmereCGS>();
    // The save is read, never written: the simulation plays on the copy in memory.
    const std::string save = PlayersManager::SaveDirectory() + "game.sav";
    bool loaded = false;
    std::error_code ec;
    if (std::filesystem::exists(save, ec)) {
        try {
            loaded = state->LoadFromFile(save, false);
        } catch (const std::exception& e) {
            std::fprintf(stderr,
                         "quillmere: --simulate-quests: the save %s cannot be read (%s); a new game is "
                         "simulated\n",
                         save.c_str(), e.what());
        }
    }
    if (!loaded) {
        state = std::make_shared<QuillmereCGS>();
        state->Init(false);
    }
    GameController::Instance()->Init();
    PlayerController::Instance()->Init();

    const auto root = state->StaticDataRoot();
    QuestsStorage storage(root ? root->GetNode(QuillmereCGS::StorylineNodeName) : nullptr);
    int code = 0;
    if (!storage.Load(QuestsStorage::AssetPath) || storage.Count() == 0) {
        std::fprintf(stderr, "quillmere: --simulate-quests: the quest data %s cannot be read\n",
                     QuestsStorage::AssetPath.c_str());
        code = 1;
    } else {
        std::printf("Simulating %d quests%s\n", storage.Count(), loaded ? " from the save" : " of a new game");
        for (const auto& name : storage.GetNames()) detail::Simulate(storage, name);
    }
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    BaseGameController::Dispose();
    GameController::SetSimulation(false);
    std::fflush(stdout);
    return code;
}

}  // namespace questsim
