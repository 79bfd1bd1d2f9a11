#include "tutorial/TutorialStageModel.h"

QM_SERIALIZABLE(TutorialStageModel, "TutorialStageModel, Quillmere");
