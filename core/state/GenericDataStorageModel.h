#pragma once
// The save-wide named records (the saved timer list "TimersList", camera states, the app versions, ...).
// Held by the game state, added to the dynamic root only while a save is written.
#include <functional>
#include <memory>
#include <string>

#include "core/state/DataNode.h"

class GenericDataStorageModel : public DataNode {
public:
    static inline const std::string ModelName = "GenericDataStorage";
    using Container = GenericDataContainer<engine::serial::Any>;

    GenericDataStorageModel() : DataNode(ModelName) {}

    Container& Storage() { return *storage; }
    // Adds under the name unless it is taken (never replaces).
    void AddData(const std::string& typeName, engine::serial::Any data);
    // Null when absent.
    engine::serial::Any GetData(const std::string& typeName) const;
    template <class T>
    std::shared_ptr<T> GetData(const std::string& typeName) const {
        return GetData(typeName).template As<T>();
    }
    // The datum, made by the allocator when missing.
    engine::serial::Any GetSafeData(const std::string& typeName, const std::function<engine::serial::Any()>& allocator);
    // The datum as a T; the allocator's result is stored when it is missing or of another type. Null
    // without an allocator when there is no T.
    template <class T>
    std::shared_ptr<T> GetSafeData(const std::string& typeName,
                                   const std::function<std::shared_ptr<T>()>& allocator = nullptr) {
        const engine::serial::Any current = GetData(typeName);
        if (allocator) {
            if (!current) AddData(typeName, engine::serial::Any(allocator()));
            else if (!current.Is<T>()) Set(typeName, engine::serial::Any(allocator()));
        }
        return GetData<T>(typeName);
    }
    void RemoveData(const std::string& typeName);
    engine::serial::Any operator[](const std::string& typeName) const { return GetData(typeName); }
    // Adds or replaces.
    void Set(const std::string& typeName, engine::serial::Any data);

    // Written at every save; never snapshotted.
    bool Compare() override { return false; }
    void Deserialized() override {}

    static void Describe(engine::Schema<GenericDataStorageModel>& s);

private:
    std::shared_ptr<Container> storage = std::make_shared<Container>();
};
