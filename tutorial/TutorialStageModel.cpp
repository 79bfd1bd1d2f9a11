/*
 * Maps the quoted data names to the members of a stage and of a saved location. A member missing
 * from these lists is unknown to the schema, and a member can be renamed freely as long as its
 * quoted name stays.
 */
#include "tutorial/TutorialStageModel.h"

QM_SERIALIZABLE(TutorialStageModel, "TutorialStageModel, Quillmere");

void TutorialStageModel::Describe(engine::Schema<TutorialStageModel>& s) {
    // DataNode describes its own fields through Base, so only the stage's additions are listed
    // here.
    s.Base<DataNode>()
        .Field("UseArrow", &TutorialStageModel::UseArrow)
        .Field("Direction", &TutorialStageModel::Direction)
        .Field("NonBlocking", &TutorialStageModel::NonBlocking)
        .Field("UseDarkHole", &TutorialStageModel::UseDarkHole)
        .Field("HoleSizeCoeff", &TutorialStageModel::HoleSizeCoeff)
        .Field("UseMessageWindow", &TutorialStageModel::UseMessageWindow)
        .Field("MessageWindow", &TutorialStageModel::MessageWindow)
        .Field("MessageID", &TutorialStageModel::MessageID)
        .Field("Complete", &TutorialStageModel::Complete)
        .Field("Children", &TutorialStageModel::Children);
}

void TutorialSave::Describe(engine::Schema<TutorialSave>& s) {
    s.Field("locationModel", &TutorialSave::locationModel).Field("sectorModel", &TutorialSave::sectorModel);
}
