#pragma once
// The shipped list of game windows that open one at a time, by priority number (lower first): the static
// node "Settings.WindowPrioritySettingsModel".
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"

class ViewController;

class WindowPrioritySettingsModel : public DataNode {
public:
    static inline const std::string Path = "Settings.WindowPrioritySettingsModel";
    static inline const int LowestPriority = 10000;
    static inline const int HighestPriority = 0;

    class PriorityInfo : public ICloneable {
    public:
        std::string name;  // the window's class name, e.g. "MessageBoxViewController"
        int priority = 0;
        static std::shared_ptr<PriorityInfo> CreatePriorityInfo(std::string n, int p);
        std::shared_ptr<ICloneable> Clone() override;
        static void Describe(engine::Schema<PriorityInfo>& s);
    };

    WindowPrioritySettingsModel() : DataNode("WindowPrioritySettingsModel") {}
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    std::vector<std::shared_ptr<PriorityInfo>> Priority;

    bool IsWindowInclude(const std::string& className) const;
    bool IsWindowInclude(const ViewController* window) const;
    // LowestPriority for a class the list does not name.
    int GetPriority(const ViewController* window) const;
    // The class name a window is listed under (its registered component name).
    static std::string ClassNameOf(const ViewController* window);

    static void Describe(engine::Schema<WindowPrioritySettingsModel>& s);
};
