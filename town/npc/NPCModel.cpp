#include "town/npc/NPCModel.h"

#include "core/state/CurrentGameState.h"
#include "quests/ui/QuestWindowHooks.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    QuestWindowHooks::npcAt = [](const std::string& path) -> std::optional<QuestNPC> {
        const auto npc = CurrentGameState::IsExist() ? CurrentGameState::Instance()->GetModel<NPCModel>(path) : nullptr;
        if (!npc) return std::nullopt;
        return QuestNPC{npc->Name(), npc->AssetNameGUI(), npc->HelloTextID};
    };
    return true;
}();
}  // namespace

std::vector<NPCModel::ItemPtr> NPCModel::GetAllRewards(const NPCData::NPCState* state) const {
    std::vector<ItemPtr> out(ItemsReward.begin(), ItemsReward.end());
    if (state) out.insert(out.end(), state->ItemsReward.begin(), state->ItemsReward.end());
    out.insert(out.end(), AdditionalItemsReward.begin(), AdditionalItemsReward.end());
    if (state) out.insert(out.end(), state->AdditionalItemsReward.begin(), state->AdditionalItemsReward.end());
    return out;
}

ModelLinks NPCModel::GetLinks() {
    ModelLinks links;
    for (const auto* list : {&ItemsNeeded, &ItemsReward, &AdditionalItemsReward})
        for (const auto& item : *list)
            if (item) links.push_back(item);
    return links;
}

std::shared_ptr<NPCModel> NPCData::NPCState::Model() const {
    if (NPCPath.empty() || !CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<NPCModel>(NPCPath);
}
