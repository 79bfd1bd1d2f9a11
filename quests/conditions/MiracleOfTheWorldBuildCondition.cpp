/*
 * Judges the miracle by one record in the dynamic data attached to its model, not by a state of
 * its own. Init looks the model up by path in the game state, and OnNotify can adopt it from a
 * build event; both then run Check, which turns the record's presence and Inverted into Completed.
 */
#include "quests/conditions/MiracleOfTheWorldBuildCondition.h"

#include "core/state/CurrentGameState.h"
#include "core/state/DataNode.h"
#include "platform/base/Strings.h"
#include "quests/QuestTaskHooks.h"

namespace {
bool PathContains(const std::string& path, const std::string& text) {
    return engine::str::ToLower(path).find(engine::str::ToLower(text)) != std::string::npos;
}
}  // namespace

void MiracleOfTheWorldBuildCondition::SetLinkedModel(const std::shared_ptr<DataNode>& model) {
    // The miracle's class lives in the town, above the quests: it is known here by its type tag.
    const engine::serial::TypeEntry* type = model ? engine::serial::FindType(typeid(*model)) : nullptr;
    // A model with another type tag, or none, leaves miracle null, just as a null model does.
    miracle = type && type->tag == MiracleTypeTag ? model : nullptr;
}

void MiracleOfTheWorldBuildCondition::Check() {
    const auto& data = miracle ? miracle->AttachedDynamicData() : nullptr;
    const bool built = data && data->ContainsDataType(MiracleRecordName);
    // With no miracle linked, built is false, so a plain condition is unmet and an inverted one is
    // met.
    Completed = Inverted ? !built : built;
}

bool MiracleOfTheWorldBuildCondition::Init() {
    BasicQuestCondition::Init();
    // A simulation looks the model up again even when one is linked; otherwise a link that came
    // from a clone or an earlier call is kept.
    if ((QuestTaskHooks::Simulation() || !miracle) && CurrentGameState::IsExist())
        SetLinkedModel(CurrentGameState::Instance()->GetModel(MiraclePath));
    Check();
    return Completed;
}

bool MiracleOfTheWorldBuildCondition::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    if (etype == GameEventType::MiracleOfTheWorldBuild)
        if (const auto model = source.As<DataNode>(); model && model->GetFullPath() == MiraclePath) {
            // A model already linked is kept, and Check reads that one rather than the event's
            // source.
            if (!miracle) miracle = model;
            Check();
        }
    return Completed;
}

bool MiracleOfTheWorldBuildCondition::ContainsText(const std::string& text) const {
    return BasicQuestCondition::ContainsText(text) || PathContains(MiraclePath, text);
}

std::shared_ptr<BasicQuestCondition> MiracleOfTheWorldBuildCondition::Clone() const {
    return InitClone(std::make_shared<MiracleOfTheWorldBuildCondition>());
}

std::shared_ptr<BasicQuestCondition> MiracleOfTheWorldBuildCondition::InitClone(
    std::shared_ptr<BasicQuestCondition> clone) const {
    BasicQuestCondition::InitClone(clone);
    // A clone of another type gets the base part only. The model itself is shared with the clone,
    // not duplicated.
    if (auto* c = dynamic_cast<MiracleOfTheWorldBuildCondition*>(clone.get())) {
        c->MiraclePath = MiraclePath;
        c->miracle = miracle;
        c->Inverted = Inverted;
    }
    return clone;
}

QM_SERIALIZABLE(MiracleOfTheWorldBuildCondition, "MiracleOfTheWorldBuildCondition, Quillmere");

void MiracleOfTheWorldBuildCondition::Describe(engine::Schema<MiracleOfTheWorldBuildCondition>& s) {
    // The linked model is not among the described fields, so a freshly loaded condition depends on
    // Init or SetLinkedModel to find it.
    s.Base<BasicQuestCondition>()
        .Field("MiraclePath", &MiracleOfTheWorldBuildCondition::MiraclePath)
        .Field("Inverted", &MiracleOfTheWorldBuildCondition::Inverted);
}
