/*
 * Maps a window to the number that orders its opening, by looking its class name up in a list
 * filled through the schema. Both lookups, membership and priority, turn a window into its
 * registered component name first and then scan the list from the front, skipping null entries.
 */
#include "gui/windows/WindowPrioritySettingsModel.h"

#include <algorithm>

#include "gui/windows/ViewController.h"
#include "platform/engine/objects/ComponentRegistry.h"

std::shared_ptr<WindowPrioritySettingsModel::PriorityInfo> WindowPrioritySettingsModel::PriorityInfo::CreatePriorityInfo(
    std::string n, int p) {
    auto info = std::make_shared<PriorityInfo>();
    info->name = std::move(n);
    info->priority = p;
    return info;
}

std::shared_ptr<ICloneable> WindowPrioritySettingsModel::PriorityInfo::Clone() { return CreatePriorityInfo(name, priority); }

std::string WindowPrioritySettingsModel::ClassNameOf(const ViewController* window) {
    // Dereferencing inside typeid gives the run-time class, so a derived window is looked up under
    // its own name and not as ViewController.
    return window ? engine::ComponentRegistry::NameOf(typeid(*window)) : std::string();
}

bool WindowPrioritySettingsModel::IsWindowInclude(const std::string& className) const {
    return std::any_of(Priority.begin(), Priority.end(), [&](auto& p) { return p && p->name == className; });
}

bool WindowPrioritySettingsModel::IsWindowInclude(const ViewController* window) const {
    return window && IsWindowInclude(ClassNameOf(window));
}

int WindowPrioritySettingsModel::GetPriority(const ViewController* window) const {
    const std::string name = ClassNameOf(window);
    // The first match wins, so with two entries of one name the later number is not reached.
    for (auto& p : Priority)
        if (p && p->name == name) return p->priority;
    return LowestPriority;
}

QM_SERIALIZABLE(WindowPrioritySettingsModel::PriorityInfo, "WindowPrioritySettingsModel+PriorityInfo, Quillmere");
QM_SERIALIZABLE(WindowPrioritySettingsModel, "WindowPrioritySettingsModel, Quillmere");

void WindowPrioritySettingsModel::PriorityInfo::Describe(engine::Schema<PriorityInfo>& s) {
    s.Field("name", &PriorityInfo::name).Field("priority", &PriorityInfo::priority);
}

// These field names are the keys of the stored data.
void WindowPrioritySettingsModel::Describe(engine::Schema<WindowPrioritySettingsModel>& s) {
    s.Base<DataNode>().Field("Priority", &WindowPrioritySettingsModel::Priority);
}
