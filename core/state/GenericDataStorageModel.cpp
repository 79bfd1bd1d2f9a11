/*
 * Stores named values of mixed types in one container saved with the node; reads of an absent name
 * give an empty Any, and the two writers differ in whether they replace.
 */
#include "core/state/GenericDataStorageModel.h"

void GenericDataStorageModel::AddData(const std::string& typeName, engine::serial::Any data) {
    if (!storage) storage = std::make_shared<Container>();
    // The first value wins: adding 1 and then 2 under the same name leaves 1, where Set would
    // leave 2.
    storage->Data().try_emplace(typeName, std::move(data));
}

engine::serial::Any GenericDataStorageModel::GetData(const std::string& typeName) const {
    if (!storage) return {};
    const engine::serial::Any* v = storage->Data().Find(typeName);
    return v ? *v : engine::serial::Any();
}

engine::serial::Any GenericDataStorageModel::GetSafeData(const std::string& typeName,
                                                         const std::function<engine::serial::Any()>& allocator) {
    // The allocator runs only when the lookup comes back empty, so an existing datum costs no
    // construction. Without an allocator an absent name stays absent.
    if (allocator && !GetData(typeName)) AddData(typeName, allocator());
    return GetData(typeName);
}

void GenericDataStorageModel::RemoveData(const std::string& typeName) {
    if (storage) storage->Remove(typeName);
}

void GenericDataStorageModel::Set(const std::string& typeName, engine::serial::Any data) {
    if (!storage) storage = std::make_shared<Container>();
    // The typed GetSafeData relies on this replacement to swap out a datum of another type, which
    // AddData would keep.
    storage->Set(typeName, std::move(data));
}

QM_SERIALIZABLE(GenericDataStorageModel, "GenericDataStorageModel, Quillmere");

void GenericDataStorageModel::Describe(engine::Schema<GenericDataStorageModel>& s) {
    // Without it a save would read as one with no generic data at all (no completions, no drops).
    s.Base<DataNode>().Field("storage", &GenericDataStorageModel::storage).Required();
}
