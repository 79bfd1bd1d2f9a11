#include "town/npc/NPCModel.h"

#include "core/state/CurrentGameState.h"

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
