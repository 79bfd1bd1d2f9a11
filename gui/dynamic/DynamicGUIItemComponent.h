#pragma once
// A component of a data-driven interface piece as a record: what a scan learnt of it, and how to add it
// again. Records of the concrete kinds live in DynamicGUIItemComponents.h.
#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/serial/Serial.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class DynamicGUIItemComponent : public std::enable_shared_from_this<DynamicGUIItemComponent> {
public:
    virtual ~DynamicGUIItemComponent() = default;

    engine::Event<> OnReady;
    std::string LocationPath;  // remote base folder, "" for pictures from the resources
    std::string CachePath;     // local cache folder
    bool UseCache = false;
    bool AsyncDownload = true;

    bool Ready() const { return ready; }
    // Raises OnReady only when the value turns from false to true.
    void SetReady(bool value);

    virtual bool IsCacheAvailable() const { return false; }
    // Stores the two flags and returns Init(Add(parent)).
    virtual engine::Component* Create(engine::GameObject* parent, bool useCache, bool asyncDownload);
    // Adds the component to the object; none in the base.
    virtual engine::Component* Add(engine::GameObject* parent) { return nullptr; }
    // Applies the record to the added component; null when it is not of the record's kind.
    virtual engine::Component* Init(engine::Component* component) { return component; }
    // Records the component; false when it is not of the record's kind.
    virtual bool Scan(engine::Component* component) { return true; }
    // Drops every OnReady listener.
    virtual void Dispose() { OnReady.Clear(); }
    // Empty when the written values are usable; else why not (a bad enumeration value, say).
    virtual std::string Validate() const { return {}; }

    static void Describe(engine::Schema<DynamicGUIItemComponent>&) {}

protected:
    bool ready = true;
};
