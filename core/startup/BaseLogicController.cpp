/*
 * Keeps a registry of controllers so that one quit disposes them together. A controller enters the
 * list in its base constructor and leaves it in Dispose or its destructor; the first entry also
 * hooks the quit event. The quit then drains the list and unloads resources.
 */
#include "core/startup/BaseLogicController.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"

BaseLogicController::BaseLogicController() { LogicControllersList::Add(this); }

BaseLogicController::~BaseLogicController() { LogicControllersList::Remove(this); }

void BaseLogicController::Dispose() {
    LogicControllersList::Remove(this);
    InternalDispose();
}

void LogicControllersList::Add(BaseLogicController* inst) {
    if (!initialized) {
        InstancesManager::OnQuit.Add(&LogicControllersList::OnQuit);
        initialized = true;
    }
    if (std::find(instances.begin(), instances.end(), inst) == instances.end()) instances.push_back(inst);
}

void LogicControllersList::Remove(BaseLogicController* inst) { std::erase(instances, inst); }

void LogicControllersList::Rehook() {
    // Removing first keeps the handler from being hooked twice.
    InstancesManager::OnQuit.Remove(&LogicControllersList::OnQuit);
    initialized = !instances.empty();
    if (initialized) InstancesManager::OnQuit.Add(&LogicControllersList::OnQuit);
}

void LogicControllersList::OnQuit() {
    InstancesManager::OnQuit.Remove(&LogicControllersList::OnQuit);
    // The flag stays set while disposing, so a controller made meanwhile joins the list without
    // hooking the quit again, and the loop reaches it.
    DisposeAll();
    initialized = false;
}

void LogicControllersList::DisposeAll() {
    while (!instances.empty()) {
        BaseLogicController* first = instances.front();
        first->Dispose();
        // A controller that forgot to leave the registry must not loop forever.
        if (!instances.empty() && instances.front() == first) instances.erase(instances.begin());
    }
    InstancesManager::UnloadResources();
}
