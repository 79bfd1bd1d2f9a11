#pragma once
// A chapter of the diary: quests grouped under the static group "QuestsChains", how far they are done, and
// the item given when they are.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "player/InventoryModel.h"

class LocalizedAtlasSprite;
namespace engine {
class AtlasSpriteCollectionData;
namespace ui {
class UIAtlas;
}
}  // namespace engine

class QuestsChainModel : public DataNode {
public:
    static inline const std::string RootNodePath = "QuestsChains";

    bool IsInDiary = true;
    std::vector<std::string> QuestsNames;
    std::vector<std::string> SortedQuestsNames;  // not in the data: the diary's reading order
    std::string SpriteCollectionName, SpriteName;
    std::shared_ptr<InventoryModel::Item> ItemReward = std::make_shared<InventoryModel::Item>();

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    bool Contains(const std::string& questName) const;
    // The share of its quests with a record that are Completed or Dismissed; 0 when none has a record.
    float GetProgress() const;
    float GetProgress(int& dismissedCount) const;
    // The share of all its names, met or not, that were Completed or Dismissed one quest ago: the count less
    // one (not below 0) over the number of names; 0 for a chain without names.
    float GetPrevProgress() const;
    // "ID_Text_" + the chain's path.
    std::string DescriptionID() const { return TextIdPrefix + GetFullPath(); }
    // The atlas of the chain's picture, loaded by name on first use; null when it does not load.
    std::shared_ptr<engine::AtlasSpriteCollectionData> SpriteCollection();
    // The widget atlas over SpriteCollection, or null.
    engine::ui::UIAtlas* Atlas();
    ModelLinks GetLinks() override;

    static void Describe(engine::Schema<QuestsChainModel>& s);

private:
    std::shared_ptr<LocalizedAtlasSprite> picture_;  // the atlas loader, made on first use
};
