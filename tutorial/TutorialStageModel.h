#pragma once
// One tutorial stage: a node under "Tutorials" with its saved completion and the names of its child stages.
#include <string>
#include <vector>

#include "core/state/DataNode.h"

class TutorialStageModel : public DataNode {
public:
    static inline const std::string GroupPath = "Tutorials";

    bool Complete = false;
    std::vector<std::string> Children;

    static void Describe(engine::Schema<TutorialStageModel>& s) {
        s.Base<DataNode>()
            .Field("Complete", &TutorialStageModel::Complete)
            .Field("Children", &TutorialStageModel::Children);
    }
};

QM_SERIALIZABLE(TutorialStageModel, "TutorialStageModel, Quillmere");
