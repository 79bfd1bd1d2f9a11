#pragma once
// Met once the miracle at MiraclePath is built (it carries its per-player record), or, inverted, while it is
// not. Like every condition it hears events only while unmet: an inverted one stays met after the build
// until the quest's next registration.
#include <memory>
#include <string>

#include "core/state/IModelLink.h"
#include "quests/BasicQuestCondition.h"

class DataNode;

class MiracleOfTheWorldBuildCondition : public BasicQuestCondition, public IModelLink {
public:
    // The key of the record a built miracle carries.
    static inline const std::string MiracleRecordName = "MiracleOfTheWorldData";
    static inline const std::string MiracleTypeTag = "MiracleOfTheWorldModel, Quillmere";

    std::string MiraclePath;
    bool Inverted = false;

    std::shared_ptr<DataNode> Miracle() const { return miracle; }
    bool Init() override;
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    std::string GetGUIType() const override { return "MiracleOfTheWorldBuild"; }
    std::string ClassName() const override { return "MiracleOfTheWorldBuildCondition"; }
    bool ContainsText(const std::string& text) const override;
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    std::shared_ptr<BasicQuestCondition> InitClone(std::shared_ptr<BasicQuestCondition> clone) const override;
    std::string GetLinkPath() const override { return MiraclePath; }
    void SetLinkedModel(const std::shared_ptr<DataNode>& model) override;
    // Completed := built, or not built when Inverted; an unresolved miracle counts as not built.
    void Check();

    // Finds the needed items, spends them and marks the miracle built.
    bool Simulate(SimulationContext& context) override;

    static void Describe(engine::Schema<MiracleOfTheWorldBuildCondition>& s);

private:
    std::shared_ptr<DataNode> miracle;
};
