#pragma once
// Conditions without a line in the quest window that gate a quest: it may complete only for some locales
// (BlockByLocaleCondition), only for players with or without a real-money purchase (BlockByPurchaseCondition),
// only while another quest is still open (BlockByQuestCondition) or once it is finished
// (CompleteQuestCondition). The locale and quest gates are judged at registration and stand for that run.
#include <memory>
#include <string>

#include "platform/base/Strings.h"
#include "quests/BasicQuestCondition.h"

class BlockByLocaleCondition : public BasicQuestCondition {
public:
    BlockByLocaleCondition();
    // Locale name ("Chinese") → whether the quest may complete there; a locale the data leaves out is allowed.
    engine::OrderedMap<std::string, bool> availableLocales;

    bool Init() override;
    bool OnNotify(const engine::serial::Any&, GameEventType) override { return Completed; }
    std::string ClassName() const override { return "BlockByLocaleCondition"; }
    // Any locale's name, allowed or not.
    bool ContainsText(const std::string& text) const override;
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    void CreateLocalization(const std::string&, int) override {}
    void RemoveLocalization() override {}
    void OnQuestNameChanged(const std::string&, const std::string&, int) override {}

    static void Describe(engine::Schema<BlockByLocaleCondition>& s);
};

class BlockByPurchaseCondition : public BasicQuestCondition {
public:
    bool Inverted = false;  // false: holds without a real-money purchase; true: holds once there is one

    bool Init() override;
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    std::string ClassName() const override { return "BlockByPurchaseCondition"; }
    // A simulated player never has to pay.
    bool Simulate(SimulationContext&) override { return true; }
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    void CreateLocalization(const std::string&, int) override {}
    void RemoveLocalization() override {}
    void OnQuestNameChanged(const std::string&, const std::string&, int) override {}
    // Whether the player's purchase history holds a completed transaction.
    static bool HasPurchases();

    static void Describe(engine::Schema<BlockByPurchaseCondition>& s);
};

class BlockByQuestCondition : public BasicQuestCondition {
public:
    std::string QuestName;  // another quest's node name

    // Met while that quest is neither completed nor dismissed; a missing record leaves it unmet.
    bool Init() override;
    bool OnNotify(const engine::serial::Any&, GameEventType) override { return Completed; }
    std::string ClassName() const override { return "BlockByQuestCondition"; }
    bool ContainsText(const std::string& text) const override {
        return BasicQuestCondition::ContainsText(text) ||
               engine::str::ToLower(QuestName).find(engine::str::ToLower(text)) != std::string::npos;
    }
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    void CreateLocalization(const std::string&, int) override {}
    void RemoveLocalization() override {}
    void OnQuestNameChanged(const std::string&, const std::string&, int) override {}

    static void Describe(engine::Schema<BlockByQuestCondition>& s);
};

class CompleteQuestCondition : public BlockByQuestCondition {
public:
    // Met once that quest is completed or dismissed; a missing record leaves it unmet.
    bool Init() override;
    // The dismissal of that quest (completed or timed out) meets it.
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    std::string ClassName() const override { return "CompleteQuestCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override;

    static void Describe(engine::Schema<CompleteQuestCondition>& s);
};
