#pragma once
// The save-wide store of per-model records: model full path -> data name -> datum. Held by the game state,
// added to the dynamic root only while a save is written.
#include <memory>
#include <string>

#include "core/state/DataNode.h"

class DynamicAttachmentsStorageModel : public DataNode {
public:
    static inline const std::string ModelName = "DynamicAttachmentsStorage";
    using Container = GenericDataContainer<engine::serial::Any>;
    using Attachments = GenericDataContainer<std::shared_ptr<Container>>;

    DynamicAttachmentsStorageModel() : DataNode(ModelName) {}

    Attachments& DynamicAttachments() { return *dynamicAttachments; }
    // The container of that full path, or null.
    std::shared_ptr<Container> GetAttachmentForModel(const std::string& modelPath) const;
    std::shared_ptr<Container> GetAttachmentForModel(const DataNode& model) const {
        return GetAttachmentForModel(model.GetFullPath());
    }
    // The model's container: the existing one, or a new empty one stored under its full path.
    std::shared_ptr<Container> AddAttachmentToModel(const DataNode& model);
    void RemoveAttachmentToModel(const std::string& modelPath);

    // Written at every save; never snapshotted.
    bool Compare() override { return false; }
    void Deserialized() override {}

    static void Describe(engine::Schema<DynamicAttachmentsStorageModel>& s);

private:
    std::shared_ptr<Attachments> dynamicAttachments = std::make_shared<Attachments>();
};
