#pragma once
// The battle level's scene loader: the scene asset is the battle's own, whatever location is mounted.
#include "ho/launch/LocationLoader.h"

namespace MiniGames::MemoryCards {

class MemoryCardsSceneLoader : public LocationLoader {
public:
    static inline const std::string SceneAsset = "MemoryCardsGame_scene";
    std::string GetAssetName() const override { return SceneAsset; }
    static void Describe(engine::Schema<MemoryCardsSceneLoader>& s);
};

}  // namespace MiniGames::MemoryCards
