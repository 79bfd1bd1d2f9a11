#pragma once
// What the player has of one location's games: the objects found before, the mastery points, the saved
// play mode and how many mode steps it still lives, and the mahjong layout. Attached to the location's node
// as "HOData" and saved with the attachments.
#include <memory>
#include <string>
#include <vector>

#include "SceneAndGUIModifier.h"
#include "core/state/ICloneable.h"
#include "platform/serial/Serial.h"

class LocationModel;

class HOData : public ICloneable {
public:
    static inline const std::string DataTypeName = "HOData";

    std::vector<std::string> UsedObject;               // visual objects found in earlier plays, each once
    int HowMuchSceneWasFinished = 0;                   // kept and copied only
    int Points = 0;                                    // mastery points
    int ModeLifeTime = 1;                              // mode steps the current mode still lives
    bool GenerateHO = false;                           // every mode step draws a new mode while the life time lasts
    std::shared_ptr<SceneAndGUIModifier> CurrentMode;  // null: none
    int InActiveObjectsInScene = -1;                   // -1: the settings' value
    std::string Layout;                                // mahjong layout name
    bool IsMahjongNightMode = false;

    // Starts with the mahjong layout that is drawn from the master levels.
    HOData();

    // Whether the location's game must be set up again before it is played.
    bool IsInitializationNeeded(const LocationModel& location) const;
    // Unknown modifier numbers and duplicates of a saved mode are dropped, logged with the location's name.
    void Repair(const std::string& locationName);

    std::shared_ptr<ICloneable> Clone() override;

    static void Describe(engine::Schema<HOData>& s);
};
