#include "TargetTutorial2_0.h"

#include "gui/town/MainInterfaceViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "scene/InputHelper.h"
#include "tutorial/TutorialContentSettings.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorial2_0, "TargetTutorial2_0");
QM_COMPONENT(TargetTutorial11_0, "TargetTutorial11_0");

namespace {
// The window holds the next stage's step; a window that does not open leaves that stage to the quest's pad.
void OpenQuestWindowForTutorialStep(const std::string& step, const std::string& quest) {
    if (MainInterfaceViewController::ShowQuestWindow(quest, false)) return;
    engine::Debug::LogError("Tutorial: " + step + " cannot open the window of quest |" + quest +
                            "|; the next step waits until the player opens it");
}
}  // namespace

void TargetTutorial2_0::Launch(const Stage&) {
    const std::string name = Name;  // finishing may take the step away
    TutorialController::Finish(name);
    InputHelper::SwitchOFF();
    TutorialController::ExecuteCurrent();
    OpenQuestWindowForTutorialStep(name, TutorialContentSettings::Get()->FirstQuest);
}

void TargetTutorial11_0::Launch(const Stage&) {
    const std::string name = Name;
    TutorialController::Finish(name);
    TutorialController::ExecuteCurrent();
    OpenQuestWindowForTutorialStep(name, TutorialContentSettings::Get()->NextQuest);
}
