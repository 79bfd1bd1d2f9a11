#pragma once
// What the complete and the fail windows of a play show; the launcher fills it, the windows read it.
#include <memory>
#include <string>
#include <vector>

#include "player/InventoryModel.h"

class HOData;

struct HOCompleteWindowData {
    std::string SectorName;
    std::string LocationName;
    int ObjCount = 0;
    std::string TimeStr = "00:00";
    std::string PicturePath;  // resources path of the picture shown, empty for the location's
    int Points = 0;           // this play's score
    int Level = 1;            // stars reached with the new points
    int Skill = 1;            // mastery points with this play's
    int NextSkill = 2;
    int Coins = 1;
    int XP = 1;
    std::shared_ptr<::HOData> CopyHOData;  // before this play's points
    std::vector<std::shared_ptr<InventoryModel::Item>> Rewards;
    std::vector<std::shared_ptr<InventoryModel::Item>> AdditionalRewards;
};

struct HOFailWindowData {
    std::string SectorName;
    std::string LocationFullName;
    std::string LocationName;
    int ObjCount = 0;  // objects found
    int Skill = 1;
    int NextSkill = 2;
};
