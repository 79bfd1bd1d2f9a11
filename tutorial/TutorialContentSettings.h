#pragma once
// The content the first session's tutorial leads through, the static node "Settings.TutorialContent": the
// sector the tutorial play's drops land at, the item the play prioritises, the quests whose windows the
// opening opens, the town sector whose menu is the play's second entry, and the location whose hint the
// opening's last step clears. The location played is the game settings' TutorialLocation.
#include <memory>
#include <string>

#include "core/state/DataNode.h"

class TutorialContentSettings : public DataNode {
public:
    static inline const std::string Path = "Settings.TutorialContent";

    std::string Sector = "Map.Waterfront";                // a sector node's full path
    std::string PrioritisedItem = "Items.Keys.BrassKey";  // an item's full path
    std::string FirstQuest = "ArriveAtHarbour";
    std::string NextQuest = "LanternsLit";
    std::string MenuSector = "Waterfront";                // a town map sector's name
    std::string HintedLocation = "Locations.Greenhouse";  // a location's full path

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    // The loaded game's node; without one (no game, or static data lacking it) the defaults above, logged once
    // per miss.
    static std::shared_ptr<const TutorialContentSettings> Get();

    static void Describe(engine::Schema<TutorialContentSettings>& s);
};
