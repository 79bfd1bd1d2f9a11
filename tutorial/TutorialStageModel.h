#pragma once
// One tutorial stage: a node under "Tutorials" saying how the stage is shown (arrow, dark hole, message) and
// whether the player has done it, with the names of the stages that follow it in its branch. Only
// `Complete` changes in play; the rest is static data.
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "gui/tutorial/TutorialArrow.h"

class TutorialStageModel : public DataNode {
public:
    static inline const std::string GroupPath = "Tutorials";
    static inline const std::string MessagesGroup = "Tutorial/Messages";

    TutorialStageModel() : DataNode("TutorialStage") {}
    explicit TutorialStageModel(std::string name) : DataNode(std::move(name)) {}

    bool UseArrow = false;
    TutorialArrow::TypeOfDirection Direction = TutorialArrow::TypeOfDirection::ToBottom;
    bool NonBlocking = false;  // the overlay lets every touch through
    bool UseDarkHole = true;
    float HoleSizeCoeff = 1.4f;  // the hole's size over the target's larger side
    bool UseMessageWindow = false;
    std::string MessageWindow;  // a template of the group "Tutorial/Messages"
    std::string MessageID;      // localisation id of the message text
    bool Complete = false;
    std::vector<std::string> Children;  // the stages that follow this one in its branch, in order

    static void Describe(engine::Schema<TutorialStageModel>& s);
};

// A location and a map sector by their data paths, kept under "TutorialSave".
struct TutorialSave {
    static inline const std::string TutorialSaveName = "TutorialSave";
    std::string locationModel;
    std::string sectorModel;

    TutorialSave() = default;
    TutorialSave(std::string location, std::string sector)
        : locationModel(std::move(location)), sectorModel(std::move(sector)) {}
    TutorialSave Clone() const { return *this; }

    static void Describe(engine::Schema<TutorialSave>& s);
};
