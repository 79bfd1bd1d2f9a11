#pragma once
// Conditions that show a picture in the quest window. OpenWebLinkCondition asks the player to open a web
// page from its pad; that the page was opened is saved in the generic data under the quest's name +
// "_WebLinkCondition" (one record for every link condition of the quest), so it stays met across runs.
// ShowImageCondition is always met: an illustration among the conditions.
#include <memory>
#include <string>

#include "core/save/SaveFlag.h"
#include "quests/BasicQuestCondition.h"

class OpenWebLinkCondition : public BasicQuestCondition {
public:
    static inline const std::string SaveSuffix = "_WebLinkCondition";

    std::string SpriteCollectionName;  // the pad picture's atlas
    std::string SpriteName;
    std::string Link;                         // the web address to open
    std::shared_ptr<SaveFlag> completedData;  // the saved record; shared by clones, not data

    bool HasImage() const { return !SpriteCollectionName.empty() && !SpriteName.empty(); }
    // Met from the saved flag.
    bool Init() override;
    // WebLinkOpened with this Link meets it and saves the flag.
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    std::string GetGUIType() const override { return "OpenWebLink"; }
    std::string ClassName() const override { return "OpenWebLinkCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    // Only absolute http and https addresses are opened.
    static bool IsOpenableLink(const std::string& link);

    static void Describe(engine::Schema<OpenWebLinkCondition>& s);
};

class ShowImageCondition : public BasicQuestCondition {
public:
    std::string SpriteCollectionName;
    std::string SpriteName;

    bool Init() override;
    bool OnNotify(const engine::serial::Any&, GameEventType) override { return Completed; }
    std::string GetGUIType() const override { return "ShowImage"; }
    std::string ClassName() const override { return "ShowImageCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override;

    static void Describe(engine::Schema<ShowImageCondition>& s);
};
