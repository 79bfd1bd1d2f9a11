#pragma once
// The room scene's loader: it loads the current room's own content ("<room node name>_scene") the way a
// location's scene is loaded, with its failure message and the way back to the map. Entering a room takes no
// energy, so going back gives none.
#include "ho/launch/LocationLoader.h"

class PlayerRoomLoader : public LocationLoader {
public:
    static inline const std::string AssetSuffix = "_scene";

    // "" without a current room.
    std::string GetAssetName() const override;

    static void Describe(engine::Schema<PlayerRoomLoader>& s) { s.Base<LocationLoader>(); }

protected:
    void ReturnToMap() override;
};
